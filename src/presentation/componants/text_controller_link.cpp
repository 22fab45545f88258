/*
 * Passes text both ways between an input and the controller in use. Typing goes from the input's
 * notify signal to the controller, whose textChanged then updates `text`; a change made in the
 * controller is written into the input instead. Comparing both sides before each write, together
 * with m_showing, keeps a change from echoing back. Nothing is written to the input before the
 * component is complete.
 */
#include "presentation/componants/text_controller_link.h"

#include <QLoggingCategory>
#include <QMetaMethod>

namespace {
Q_LOGGING_CATEGORY(lcTextLink, "quorvel.ui.form")
} // namespace

TextControllerLink::TextControllerLink(QObject *parent)
    : QObject(parent), m_own(new TextController(this))
{
    // This connection lasts as long as the link, so the check mutes the own controller while a
    // given one is in use.
    connect(m_own, &TextController::textChanged, this, [this] {
        if (!m_given)
            controllerTextChanged();
    });
}

TextController *TextControllerLink::controller() const
{
    // m_given turns null when its controller is destroyed, which brings the own one back.
    return m_given ? m_given.data() : m_own;
}

void TextControllerLink::setController(TextController *controller)
{
    if (m_given == controller)
        return;
    if (m_given)
        disconnect(m_given, nullptr, this, nullptr);
    m_given = controller;
    if (m_given)
        connect(m_given, &TextController::textChanged, this,
                &TextControllerLink::controllerTextChanged);
    emit controllerChanged();
    controllerTextChanged();
}

void TextControllerLink::setInput(QObject *input)
{
    if (m_input == input)
        return;
    if (m_input)
        disconnect(m_input, nullptr, this, nullptr);
    m_input = input;
    m_inputText = QMetaProperty();
    if (m_input) {
        const QMetaObject *meta = m_input->metaObject();
        const QMetaProperty text = meta->property(meta->indexOfProperty("text"));
        if (text.isValid() && text.hasNotifySignal()) {
            m_inputText = text;
            // The notify signal is known only at run time, so it is connected by QMetaMethod;
            // inputTextChanged() must therefore stay a declared slot.
            const QMetaMethod slot =
                staticMetaObject.method(staticMetaObject.indexOfSlot("inputTextChanged()"));
            connect(m_input, text.notifySignal(), this, slot);
        } else {
            qCWarning(lcTextLink) << "a text link needs an input with a notifying text property";
        }
    }
    emit inputChanged();
    showControllerText();
}

void TextControllerLink::componentComplete()
{
    m_complete = true;
    showControllerText();
    setText(controller()->text());
}

void TextControllerLink::inputTextChanged()
{
    if (m_showing || !m_inputText.isValid())
        return;
    const QString typed = m_inputText.read(m_input).toString();
    if (typed == controller()->text())
        return;
    // The controller learns the text first; `edited` and `text` follow from its change.
    controller()->setText(typed);
}

void TextControllerLink::controllerTextChanged()
{
    const QString current = controller()->text();
    // Equal texts mean the input had the change first. Typing "ab" after "a" emits edited("ab")
    // while m_text is still "a"; setting "x" on the controller finds "ab" in the input, so "x" is
    // shown without `edited`.
    const bool typed = m_inputText.isValid() && m_inputText.read(m_input).toString() == current;
    if (!typed)
        showControllerText();
    else if (m_complete && current != m_text)
        emit edited(current);
    if (m_complete)
        setText(current);
}

void TextControllerLink::showControllerText()
{
    if (!m_complete || !m_inputText.isValid())
        return;
    const QString current = controller()->text();
    if (m_inputText.read(m_input).toString() == current)
        return;
    // The write fires the input's notify signal at once; the flag makes inputTextChanged() ignore
    // it.
    m_showing = true;
    m_inputText.write(m_input, current);
    m_showing = false;
}

void TextControllerLink::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
}
