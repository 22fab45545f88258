#pragma once

#include "presentation/screens/auth/cubit/register_request_fields.h"

#include <QCoro/QCoroQml>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>

// The one state holder of the student's account: sign-in, registration with the e-mailed code,
// password and profile changes, sign-out and account deletion. It calls the account endpoints,
// emits a state for each outcome, shows the success messages and moves the navigation where an
// operation ends a flow. The failure messages are the REST client's.
//
// Every operation returns at once with a task that completes when the operation has ended;
// callers that need the end (or changePassword's result) chain `.then` on it.
class AuthCubit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(RegisterRequestFields *registerRequest READ registerRequest CONSTANT)

public:
    enum class State {
        AuthInitial,
        LoginSuccessState,
        LoginErrorState,
        RegisterSuccessState,
        RegisterErrorState,
        SendOtpSuccessState,
        SendOtpErrorState,
        ChangePasswordLoadingState,
        ChangePasswordSuccessState,
        ChangePasswordErrorState,
        UpdateUserDataLoadingState,
        UpdateUserDataSuccessState,
        UpdateUserDataErrorState,
    };
    Q_ENUM(State)

    // Made on first use, kept for the run.
    static AuthCubit *instance();
    static AuthCubit *create(QQmlEngine *, QJSEngine *);

    State state() const { return m_state; }
    RegisterRequestFields *registerRequest() const { return m_registerRequest; }

    // Signs in with the e-mail stripped of surrounding blanks and the password as typed; on
    // success keeps the token and opens the home layout with nothing to go back to.
    Q_INVOKABLE QCoro::QmlTask login(const QString &email, const QString &password);
    // Asks for a code to the pending registration's e-mail.
    Q_INVOKABLE QCoro::QmlTask sendOtp();
    // Sends the pending registration; on success shows the back-end's message, returns to the
    // sign-in screen and starts a new request. A failure keeps the request for another try.
    Q_INVOKABLE QCoro::QmlTask registerUser();
    // Resolves to true once the password was changed, false otherwise.
    Q_INVOKABLE QCoro::QmlTask changePassword(const QString &confirmation,
                                              const QString &oldPassword,
                                              const QString &newPassword);
    Q_INVOKABLE QCoro::QmlTask updateUserData(const QString &email, const QString &name,
                                              const QString &phone);
    // Both sign out only when the back-end agreed.
    Q_INVOKABLE QCoro::QmlTask logout();
    Q_INVOKABLE QCoro::QmlTask deleteAccount();

signals:
    // Every emission, also the same state twice in a row.
    void stateChanged(AuthCubit::State state);

private:
    explicit AuthCubit(QObject *parent = nullptr);
    void emitState(State state);

    QCoro::Task<> runLogin(QString email, QString password);
    QCoro::Task<> runSendOtp();
    QCoro::Task<> runRegister();
    QCoro::Task<bool> runChangePassword(QString confirmation, QString oldPassword,
                                        QString newPassword);
    QCoro::Task<> runUpdateUserData(QString email, QString name, QString phone);
    QCoro::Task<> runSignOut(bool deleteAccount);

    State m_state = State::AuthInitial;
    RegisterRequestFields *m_registerRequest;
};
