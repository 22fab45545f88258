#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <chrono>

class AppTimer;

// The splash's run: once the screen has drawn its first frame, the start-route decision, then
// a wait counted from the moment the decision is known, then the chosen route in place of the
// splash. When the splash has already gone (a refused token moved the run to the sign-in
// screen), nothing more happens.
class SplashScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString decidedRoute READ decidedRoute NOTIFY decidedRouteChanged)

public:
    static constexpr std::chrono::milliseconds wait{3000};

    explicit SplashScreenState(QObject *parent = nullptr);

    QString decidedRoute() const { return m_decidedRoute; }

    Q_INVOKABLE void start();

signals:
    void decidedRouteChanged();

private:
    QCoro::Task<> decide();
    void navigateToHome();

    AppTimer *m_wait;
    QString m_decidedRoute;
    bool m_started = false;
};
