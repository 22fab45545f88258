#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <chrono>

class AppTimer;

// The playback speed of lessons: steps of 0.25 between 0.5 and 2.0, held across lessons for the
// run and back at 1.0 at every start. Each change shows a short badge with the new speed.
class PlaybackSpeed : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double rate READ rate NOTIFY rateChanged)
    // What the badge says: "1.25×", "2×".
    Q_PROPERTY(QString text READ text NOTIFY rateChanged)
    Q_PROPERTY(bool badgeShown READ badgeShown NOTIFY badgeShownChanged)

public:
    static constexpr double step = 0.25;
    static constexpr double slowest = 0.5;
    static constexpr double fastest = 2.0;
    static constexpr double normal = 1.0;
    static constexpr std::chrono::milliseconds badgeFor{1200};

    static PlaybackSpeed *instance();
    static PlaybackSpeed *create(QQmlEngine *, QJSEngine *);

    double rate() const { return m_rate; }
    QString text() const { return QString::number(m_rate) + u'×'; }
    bool badgeShown() const { return m_badgeShown; }

    Q_INVOKABLE void faster() { change(m_rate + step); }
    Q_INVOKABLE void slower() { change(m_rate - step); }
    Q_INVOKABLE void reset() { change(normal); }

signals:
    void rateChanged();
    void badgeShownChanged();

private:
    explicit PlaybackSpeed(QObject *parent = nullptr);
    void change(double rate);
    void setBadgeShown(bool shown);

    AppTimer *m_badgeTimer = nullptr;
    double m_rate = normal;
    bool m_badgeShown = false;
};
