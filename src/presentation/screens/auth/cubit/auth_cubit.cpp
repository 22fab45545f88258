#include "presentation/screens/auth/cubit/auth_cubit.h"

#include "core/routes/navigator.h"
#include "core/utils/alerts.h"
#include "core/utils/utils.h"
#include "data/sources/local/cache_helper.h"
#include "domain/repository/auth_repo.h"
#include "presentation/downloads/download_queue.h"
#include "presentation/screens/videos/progress/lesson_progress_book.h"

#include <QJsonObject>
#include <QPointer>

namespace {

const QString homeRoute = QStringLiteral("home_layout");
const QString authRoute = QStringLiteral("auth");

// A success answer carries the text to show under "message"; an answer without one shows
// nothing, and the operation completes all the same.
void showSuccessMessage(const QJsonValue &answer)
{
    // An answer that is not an object turns into an empty one here, so the lookup yields undefined
    // and no message is shown.
    const QJsonValue message = answer.toObject().value(QStringLiteral("message"));
    if (message.isString())
        Alerts::snack(Alerts::SnakState::success, message.toString());
}

} // namespace

AuthCubit *AuthCubit::instance()
{
    // Created on first use and never deleted, so QML and C++ share one cubit for the whole run.
    static auto *cubit = new AuthCubit;
    return cubit;
}

AuthCubit *AuthCubit::create(QQmlEngine *, QJSEngine *)
{
    // Set before the object is handed over, otherwise the QML engine could take ownership and
    // delete the shared instance.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

AuthCubit::AuthCubit(QObject *parent)
    : QObject(parent), m_registerRequest(new RegisterRequestFields(this))
{
    // The notifiers are installed with the first instance(), so storage failures before that do
    // not reach these messages.
    CacheHelper::setNotRememberedNotifier([] {
        Alerts::snack(Alerts::SnakState::failed,
                      QStringLiteral("No secret store is available: you will have to sign in "
                                     "again the next time Quorvel starts."));
    });
    CacheHelper::setNotRemovedNotifier([] {
        Alerts::snack(Alerts::SnakState::failed,
                      QStringLiteral("The stored sign-in could not be removed: Quorvel may sign "
                                     "you in again the next time it starts."));
    });
}

void AuthCubit::emitState(State state)
{
    // Stored before the signal, so a listener that reads the state sees the new one. There is no
    // check for an equal state: two failed sign-ins in a row notify twice.
    m_state = state;
    emit stateChanged(state);
}

QCoro::QmlTask AuthCubit::login(const QString &email, const QString &password)
{
    return runLogin(email, password);
}

QCoro::QmlTask AuthCubit::sendOtp()
{
    return runSendOtp();
}

QCoro::QmlTask AuthCubit::registerUser()
{
    return runRegister();
}

QCoro::QmlTask AuthCubit::changePassword(const QString &confirmation, const QString &oldPassword,
                                         const QString &newPassword)
{
    return runChangePassword(confirmation, oldPassword, newPassword);
}

QCoro::QmlTask AuthCubit::updateUserData(const QString &email, const QString &name,
                                         const QString &phone)
{
    return runUpdateUserData(email, name, phone);
}

QCoro::QmlTask AuthCubit::logout()
{
    return runSignOut(false);
}

QCoro::QmlTask AuthCubit::deleteAccount()
{
    return runSignOut(true);
}

// The strings are taken by value because the coroutine outlives the call; references would dangle
// once it is suspended.
QCoro::Task<> AuthCubit::runLogin(QString email, QString password)
{
    // Becomes null if the cubit is destroyed while the request is under way.
    const QPointer<AuthCubit> self(this);
    const std::optional<UserModel> user = co_await AuthRepository::login(email.trimmed(), password);
    if (!self)
        co_return;
    if (!user) {
        emitState(State::LoginErrorState);
        co_return;
    }
    // Directly connected listeners run here, before the token and the current user are in place.
    emitState(State::LoginSuccessState);
    const QString token = user->token.value_or(QString());
    CacheHelper::saveData(token);
    Utils::instance()->setAuthToken(token);
    Utils::instance()->setCurrentUser(user);
    // Comes last, so the home page opens with the token and the user already set.
    Navigator::instance()->pushNamedAndRemoveAll(homeRoute);
}

QCoro::Task<> AuthCubit::runSendOtp()
{
    const QPointer<AuthCubit> self(this);
    // The address comes from the pending registration, so it has to be filled in before a code is
    // requested.
    const auto code = co_await AuthRepository::sendOtp(m_registerRequest->email());
    if (!self)
        co_return;
    emitState(code ? State::SendOtpSuccessState : State::SendOtpErrorState);
}

QCoro::Task<> AuthCubit::runRegister()
{
    const QPointer<AuthCubit> self(this);
    // The endpoint writes into the request it is given; the pending one changes only on success.
    RegisterRequest request = m_registerRequest->request();
    // The copy lives in the coroutine's frame and so stays valid while the endpoint writes to it.
    const auto answer = co_await AuthRepository::registerUser(request);
    if (!self)
        co_return;
    if (!answer) {
        emitState(State::RegisterErrorState);
        co_return;
    }
    emitState(State::RegisterSuccessState);
    showSuccessMessage(*answer);
    Navigator::instance()->popUntil(authRoute);
    // Reached only on success, so a failed attempt keeps the entered data for another try.
    m_registerRequest->renew();
}

// The result tells the caller whether the password was changed; it is also false when the cubit is
// gone by the time the answer arrives.
QCoro::Task<bool> AuthCubit::runChangePassword(QString confirmation, QString oldPassword,
                                               QString newPassword)
{
    const QPointer<AuthCubit> self(this);
    emitState(State::ChangePasswordLoadingState);
    const auto answer =
        co_await AuthRepository::changPassword(confirmation, oldPassword, newPassword);
    if (!self)
        co_return false;
    if (!answer) {
        emitState(State::ChangePasswordErrorState);
        co_return false;
    }
    emitState(State::ChangePasswordSuccessState);
    showSuccessMessage(*answer);
    co_return true;
}

QCoro::Task<> AuthCubit::runUpdateUserData(QString email, QString name, QString phone)
{
    const QPointer<AuthCubit> self(this);
    // Emitted before the await, so a page can show progress until the success or error state
    // replaces it.
    emitState(State::UpdateUserDataLoadingState);
    const auto answer = co_await AuthRepository::updateUserData(email, name, phone);
    if (!self)
        co_return;
    if (!answer) {
        emitState(State::UpdateUserDataErrorState);
        co_return;
    }
    emitState(State::UpdateUserDataSuccessState);
    showSuccessMessage(*answer);
}

QCoro::Task<> AuthCubit::runSignOut(bool deleteAccount)
{
    const QPointer<AuthCubit> self(this);
    std::optional<QJsonValue> answer;
    // Kept out of a conditional expression: g++ 12 miscompiles a co_await inside one.
    if (deleteAccount)
        answer = co_await AuthRepository::deleteAccount();
    else
        answer = co_await AuthRepository::logout();
    if (!self || !answer)
        co_return;
    // A deleted account takes its lesson progress with it; signing out keeps it for next time.
    const auto &user = Utils::instance()->currentUser();
    if (deleteAccount && user && user->id) {
        LessonProgressBook::instance()->forgetUser(*user->id);
        DownloadQueue::instance()->forgetStudent(*user->id);
    }
    Utils::removeToken();
}
