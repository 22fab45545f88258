/*
 * Keeps the state of the one visible message and passes dialog requests to whoever draws them. The
 * static calls go through the shared instance: snack() fills the properties, starts a timer and
 * signals, and hideSnack() runs when that timer fires. Dialogs keep no state here beyond the
 * parent link.
 */
#include "core/utils/alerts.h"

#include "domain/models/shown_text.h"

Alerts::Alerts(QObject *parent) : QObject(parent) {}

Alerts *Alerts::instance()
{
    static auto *alerts = new Alerts;
    return alerts;
}

Alerts *Alerts::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void Alerts::snack(SnakState kind, const QString &message)
{
    instance()->showSnack(kind, message);
}

void Alerts::showSnack(SnakState kind, const QString &message)
{
    m_snackKind = kind;
    m_snackMessage = ShownText::capped(message);
    m_snackShown = true;
    // Changes even when the same text is shown twice, so a view can tell the two apart.
    ++m_snackSerial;
    // A new timer gives the new message its full time, whatever was left of the old one's.
    delete m_snackTimer;
    m_snackTimer = AppTimer::create(this);
    connect(m_snackTimer, &AppTimer::timeout, this, &Alerts::hideSnack);
    // The duration is read here, so a later setSnackDuration applies from the next message on.
    m_snackTimer->start(std::chrono::milliseconds(m_snackDuration), false);
    emit snackChanged();
    emit snackRequested(kind, message);
}

void Alerts::hideSnack()
{
    // Kind and text stay set, so a view still has them to draw while it fades out.
    m_snackShown = false;
    emit snackChanged();
}

void Alerts::setSnackDuration(int milliseconds)
{
    if (m_snackDuration == milliseconds)
        return;
    m_snackDuration = milliseconds;
    emit snackDurationChanged();
}

AlertDialogRequest *Alerts::dialog(QQmlComponent *content, const QVariant &backgroundColor)
{
    // Parented to the singleton, but normally gone earlier: the request deletes itself once
    // finish() has run.
    auto *request = new AlertDialogRequest(content, backgroundColor, instance());
    emit instance()->dialogRequested(request);
    return request;
}

QUrl Alerts::animationFor(SnakState kind)
{
    return QUrl(kind == SnakState::success ? QStringLiteral("qrc:/Quorvel/assets/json/success.json")
                                           : QStringLiteral("qrc:/Quorvel/assets/json/error.json"));
}
