/*
 * Cuts the text to the cell count and emits completed() only on the step from not full to full, so
 * replacing one full code by another does not repeat it.
 */
#include "presentation/shared/code_field_state.h"

void CodeFieldState::setLength(int length)
{
    if (length < 1 || length == m_length)
        return;
    m_length = length;
    emit lengthChanged();
    setText(m_text);
}

void CodeFieldState::setText(const QString &text)
{
    const QString fitting = text.left(m_length);
    if (fitting == m_text)
        return;
    const bool wasFull = m_text.size() == m_length;
    m_text = fitting;
    emit textChanged();
    if (!wasFull && m_text.size() == m_length)
        emit completed(m_text);
}
