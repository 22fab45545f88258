#include "core/utils/alert_dialog_request.h"

AlertDialogRequest::AlertDialogRequest(QQmlComponent *content, const QVariant &backgroundColor,
                                       QObject *parent)
    : QObject(parent), m_content(content), m_backgroundColor(backgroundColor.value<QColor>())
{
    // The host and the caller share it; neither may let the JavaScript engine collect it.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

void AlertDialogRequest::close(const QVariant &result)
{
    if (m_closed)
        return;
    m_result = result;
    emit closeRequested();
}

void AlertDialogRequest::finish()
{
    if (m_closed)
        return;
    m_closed = true;
    emit closed(m_result);
    deleteLater();
}
