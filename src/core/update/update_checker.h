#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QVersionNumber>

#include <optional>

// Our small desktop update service: fetches the appcast feed at start and on an interval,
// compares the announced versions with the running one and tells the user once per newer
// version. A failed check is only logged; it never disturbs the program.
class UpdateChecker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static UpdateChecker *instance();
    static UpdateChecker *create(QQmlEngine *, QJSEngine *);

    void setFeedUrl(const QUrl &feed) { m_feed = feed; }
    QUrl feedUrl() const { return m_feed; }
    void setRunningVersion(const QVersionNumber &version) { m_running = version; }
    void setCheckInterval(std::chrono::seconds interval);
    // The timer of scheduled checks; tests fire it instead of waiting an hour.
    QTimer &scheduleTimer() { return m_schedule; }

    // Starts one check in the background and returns as soon as the request is on its way.
    // While held, the check waits for releaseChecks() instead.
    void checkInBackground();
    // The start holds the checks until its first frame is on screen: the TLS set-up of the
    // request (the TLS library, the system's authorities) would otherwise delay that frame.
    void holdChecks() { m_checksHeld = true; }
    // Sends the check asked for while held, if any.
    void releaseChecks();
    // Reads the body of a fetched feed and tells the user about a newer version not yet told.
    void handleFeed(const QByteArray &document);
    // The first check can end before the window that tells the user exists: news found while
    // nothing listens is held, and told when the window, once it listens, calls this.
    Q_INVOKABLE void tellHeldNews();

signals:
    void updateAvailable(const QString &version, const QUrl &downloadUrl);
    void checkFinished(bool succeeded);

private:
    struct News
    {
        QString version;
        QUrl downloadUrl;
    };

    explicit UpdateChecker(QObject *parent = nullptr);

    QUrl m_feed;
    QVersionNumber m_running;
    QTimer m_schedule;
    QSet<QVersionNumber> m_told;
    std::optional<News> m_held;
    bool m_checksHeld = false;
    bool m_checkPending = false;
};
