/*
 * Turns message requests, the loading overlay coming up and direct announce() calls into the one
 * announced signal. The connections are made when instance() first builds the object, so nothing
 * before that is picked up.
 */
#include "core/utils/announcer.h"

#include "core/utils/alerts.h"
#include "core/utils/my_loading.h"

Announcer::Announcer(QObject *parent) : QObject(parent)
{
    // The message as the card shows it, cut to its bounded length.
    connect(Alerts::instance(), &Alerts::snackRequested, this,
            [] { announce(Alerts::instance()->snackMessage()); });
    // The signal also fires when the overlay goes away, which stays silent.
    connect(MyLoading::instance(), &MyLoading::isLoadingShownChanged, this, [] {
        if (MyLoading::instance()->isLoadingShown())
            announce(QStringLiteral("Loading"));
    });
}

Announcer *Announcer::instance()
{
    static auto *announcer = new Announcer;
    return announcer;
}

Announcer *Announcer::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void Announcer::announce(const QString &text)
{
    if (!text.isEmpty())
        emit instance()->announced(text);
}
