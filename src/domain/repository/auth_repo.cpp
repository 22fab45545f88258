/*
 * Sends the account requests through ApiService and reduces each answer to a user, a code or the
 * bare body. Each method is a coroutine that prepares its arguments, suspends at co_await and
 * interprets the answer once resumed. A none response passes through as none; login, getUserData
 * and sendOtp also give none, with a logged warning, when the answer has the wrong shape. Calls
 * that need the token read it from Utils when they start, so a changed token takes effect with the
 * next call.
 */
#include "domain/repository/auth_repo.h"

#include "core/utils/utils.h"
#include "data/sources/api/api_logger.h"
#include "data/sources/api/api_service.h"
#include "domain/models/answers.h"

namespace {

// No shape is demanded of the body: a JSON null in data still comes back as a set optional, which
// a caller can tell from the none of a failed request.
std::optional<QJsonValue> bodyOf(const std::optional<ApiResponse> &response)
{
    if (!response)
        return std::nullopt;
    return response->data;
}

// The path serves only the warning. The answer itself is left out of that message, as it may hold
// a token or personal data.
std::optional<UserModel> userOf(const std::optional<ApiResponse> &response, const char *path)
{
    if (!response)
        return std::nullopt;
    std::optional<UserModel> user = Answers::user(response->data);
    if (!user)
        qCWarning(lcApi) << "answer of" << path << "holds no user object";
    return user;
}

QString bearerToken()
{
    return Utils::instance()->authToken();
}

} // namespace

// The strings are taken by value, so the coroutine frame owns them whatever the caller does with
// its own while the request is suspended.
QCoro::Task<std::optional<UserModel>> AuthRepository::login(QString email, QString password)
{
    const std::optional<QString> mobileToken = Utils::instance()->mobileToken();
    // The "mobile_token" key is present even without a token; its value is then null.
    RequestBody body{
        {QStringLiteral("email"), email},
        {QStringLiteral("password"), password},
        {QStringLiteral("mobile_token"),
         mobileToken ? QJsonValue(*mobileToken) : QJsonValue(QJsonValue::Null)},
    };
    const auto response =
        co_await ApiService::instance()->postData(QStringLiteral("auth/login"), std::move(body));
    co_return userOf(response, "auth/login");
}

QCoro::Task<std::optional<UserModel>> AuthRepository::getUserData()
{
    const auto response =
        co_await ApiService::instance()->getData(bearerToken(), QStringLiteral("auth/user-data"));
    co_return userOf(response, "auth/user-data");
}

QCoro::Task<std::optional<QString>> AuthRepository::sendOtp(QString email)
{
    RequestBody body{{QStringLiteral("email"), email}};
    const auto response =
        co_await ApiService::instance()->postData(QStringLiteral("auth/send-otp"), std::move(body));
    if (!response)
        co_return std::nullopt;
    std::optional<QString> code = Answers::otpCode(response->data);
    if (!code)
        qCWarning(lcApi) << "answer of auth/send-otp holds no data.code text";
    co_return code;
}

// The caller's request is modified: its mobileToken is "" afterwards. The form is built from it
// before the co_await suspends, and the reference is not used after that.
QCoro::Task<std::optional<QJsonValue>> AuthRepository::registerUser(RegisterRequest &request)
{
    // Assigning a QString makes the optional set, so toJson adds the key; none would leave it out
    // of the form.
    request.mobileToken = QString();
    const auto response = co_await ApiService::instance()->postData(QStringLiteral("auth/register"),
                                                                    request.toJson(), true);
    co_return bodyOf(response);
}

QCoro::Task<std::optional<QJsonValue>>
AuthRepository::changPassword(QString confirmation, QString current, QString newPassword)
{
    // The parameters arrive as confirmation, current, new, all of one type, so the compiler does
    // not notice swapped arguments. This body is where each one is tied to its key.
    RequestBody body{
        {QStringLiteral("old_password"), current},
        {QStringLiteral("password"), newPassword},
        {QStringLiteral("password_confirmation"), confirmation},
    };
    const auto response = co_await ApiService::instance()->putData(std::move(body), bearerToken(),
                                                                   QStringLiteral("auth/password"));
    co_return bodyOf(response);
}

QCoro::Task<std::optional<QJsonValue>> AuthRepository::updateUserData(QString email, QString name,
                                                                      QString phone)
{
    RequestBody body{
        {QStringLiteral("email"), email},
        {QStringLiteral("name"), name},
        {QStringLiteral("phone"), phone},
    };
    const auto response = co_await ApiService::instance()->putData(std::move(body), bearerToken(),
                                                                   QStringLiteral("auth/profile"));
    co_return bodyOf(response);
}

QCoro::Task<std::optional<QJsonValue>> AuthRepository::logout()
{
    const auto response = co_await ApiService::instance()->postData(
        QStringLiteral("auth/logout"), std::nullopt, false, bearerToken());
    co_return bodyOf(response);
}

QCoro::Task<std::optional<QJsonValue>> AuthRepository::deleteAccount()
{
    // Nothing stored locally is removed here; the student's progress, for example, goes only
    // through ProgressRepository::removeUser.
    const auto response = co_await ApiService::instance()->postData(
        QStringLiteral("auth/delete-account"), std::nullopt, false, bearerToken());
    co_return bodyOf(response);
}
