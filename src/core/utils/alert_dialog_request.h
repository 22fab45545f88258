#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QVariant>

// One modal dialog asked for through Alerts.dialog. The dialog host draws it; the request is
// what the caller keeps to learn when the dialog is gone: `closed(result)` fires once, when
// the dialog has closed (barrier click, Escape, or close() from its content), and the request
// deletes itself right after.
//
// QML:  const d = Alerts.dialog(myContent, AppColors.background)
//       d.closed.connect(result => ...)
//       d.close(result)              // from the content; a content item that declares
//                                    // `property var dialog` is handed its request
// C++:  co_await qCoro(request, &AlertDialogRequest::closed);
class AlertDialogRequest : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened through Alerts.dialog")
    Q_PROPERTY(QQmlComponent *content READ content CONSTANT)
    Q_PROPERTY(bool hasBackgroundColor READ hasBackgroundColor CONSTANT)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor CONSTANT)
    Q_PROPERTY(bool isClosed READ isClosed NOTIFY closed)

public:
    AlertDialogRequest(QQmlComponent *content, const QVariant &backgroundColor, QObject *parent);

    QQmlComponent *content() const { return m_content; }
    bool hasBackgroundColor() const { return m_backgroundColor.isValid(); }
    QColor backgroundColor() const { return m_backgroundColor; }
    bool isClosed() const { return m_closed; }

    // Asks the host to close the dialog; `result` is what `closed` then carries.
    Q_INVOKABLE void close(const QVariant &result = {});
    // Called by the host once its dialog has closed, whatever closed it.
    Q_INVOKABLE void finish();

signals:
    void closeRequested();
    void closed(const QVariant &result);

private:
    QPointer<QQmlComponent> m_content;
    QColor m_backgroundColor;
    QVariant m_result;
    bool m_closed = false;
};
