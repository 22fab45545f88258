#pragma once

#include "core/utils/alert_dialog_request.h"
#include "core/utils/app_timer.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

// Short messages and modal dialogs that any code on the UI thread can ask for, view or not.
// The toast host and the dialog host of the root window draw what this object asks for.
//
// C++:  Alerts::snack(Alerts::SnakState::failed, message);
// QML:  Alerts.snack(Alerts.success, "Saved")
//       Alerts.dialog(component[, backgroundColor]) -> AlertDialogRequest (see its header)
//
// Only the newest message is on screen: a new one replaces the shown one and lives its own
// `snackDuration` from its own start (the host fades it in and out over `fadeDuration`).
class Alerts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool snackShown READ snackShown NOTIFY snackChanged)
    Q_PROPERTY(SnakState snackKind READ snackKind NOTIFY snackChanged)
    Q_PROPERTY(QString snackMessage READ snackMessage NOTIFY snackChanged)
    // Counts the messages shown so far, so a view can restart its entrance for each new one.
    Q_PROPERTY(int snackSerial READ snackSerial NOTIFY snackChanged)
    Q_PROPERTY(
        int snackDuration READ snackDuration WRITE setSnackDuration NOTIFY snackDurationChanged)
    Q_PROPERTY(int fadeDuration READ fadeDuration CONSTANT)
    // `Alerts.success` / `Alerts.failed` in QML, which looks up only capitalised enum names.
    Q_PROPERTY(SnakState success READ successKind CONSTANT)
    Q_PROPERTY(SnakState failed READ failedKind CONSTANT)

public:
    enum class SnakState { success, failed };
    Q_ENUM(SnakState)

    static constexpr int defaultSnackDuration = 2000;

    static Alerts *instance();
    static Alerts *create(QQmlEngine *, QJSEngine *);

    // Returns at once; the message goes by itself.
    Q_INVOKABLE static void snack(Alerts::SnakState kind, const QString &message);
    // Opens a modal dialog around `content`; `backgroundColor` (a colour, or nothing for the
    // style's dialog colour) paints its card.
    Q_INVOKABLE static AlertDialogRequest *dialog(QQmlComponent *content,
                                                  const QVariant &backgroundColor = {});
    Q_INVOKABLE static QUrl animationFor(Alerts::SnakState kind);

    bool snackShown() const { return m_snackShown; }
    SnakState snackKind() const { return m_snackKind; }
    QString snackMessage() const { return m_snackMessage; }
    int snackSerial() const { return m_snackSerial; }
    int snackDuration() const { return m_snackDuration; }
    void setSnackDuration(int milliseconds);
    int fadeDuration() const { return 256; }
    static SnakState successKind() { return SnakState::success; }
    static SnakState failedKind() { return SnakState::failed; }

signals:
    void snackRequested(Alerts::SnakState kind, const QString &message);
    void snackChanged();
    void snackDurationChanged();
    void dialogRequested(AlertDialogRequest *request);

private:
    explicit Alerts(QObject *parent = nullptr);
    void showSnack(SnakState kind, const QString &message);
    void hideSnack();

    // Made afresh for every message, so a test's timers take over from the next one on.
    QPointer<AppTimer> m_snackTimer;
    bool m_snackShown = false;
    SnakState m_snackKind = SnakState::success;
    QString m_snackMessage;
    int m_snackSerial = 0;
    int m_snackDuration = defaultSnackDuration;
};
