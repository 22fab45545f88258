#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>

// Decides where a run starts: the sign-in screen without a stored token, the home layout with
// one (after restoring the token and fetching the user's record).
class SplashCubit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(State state READ state NOTIFY stateChanged)

public:
    enum class State { SplashInitial };
    Q_ENUM(State)

    // Made on first use, kept for the run.
    static SplashCubit *instance();
    static SplashCubit *create(QQmlEngine *, QJSEngine *);

    State state() const { return m_state; }

    // "auth" or "home_layout". The home layout also when the user's record could not be
    // fetched: the token's validity shows in the back-end's answers, not here.
    QCoro::Task<QString> navigateDirction();

signals:
    void stateChanged(SplashCubit::State state);

private:
    explicit SplashCubit(QObject *parent = nullptr) : QObject(parent) {}

    State m_state = State::SplashInitial;
};
