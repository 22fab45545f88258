#pragma once

#include "domain/models/user_model.h"
#include "domain/requests/register_request.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QString>

#include <optional>

// The account calls of the back-end. Stateless: the token sent is Utils' `authToken`; saving,
// clearing and navigating afterwards are the callers' business. None means the request failed
// and the user has already been told.
class AuthRepository
{
public:
    // POST auth/login without a token; the answer is the user, its "token" included.
    static QCoro::Task<std::optional<UserModel>> login(QString email, QString password);
    // GET auth/user-data with the token.
    static QCoro::Task<std::optional<UserModel>> getUserData();
    // POST auth/send-otp without a token; the text at "data" → "code".
    static QCoro::Task<std::optional<QString>> sendOtp(QString email);
    // POST auth/register as a multipart form, always with "mobile_token" (set to "" here).
    static QCoro::Task<std::optional<QJsonValue>> registerUser(RegisterRequest &request);
    // PUT auth/password with the token.
    static QCoro::Task<std::optional<QJsonValue>>
    changPassword(QString confirmation, QString current, QString newPassword);
    // PUT auth/profile with the token.
    static QCoro::Task<std::optional<QJsonValue>> updateUserData(QString email, QString name,
                                                                 QString phone);
    // POST auth/logout with the token, no body.
    static QCoro::Task<std::optional<QJsonValue>> logout();
    // POST auth/delete-account with the token, no body.
    static QCoro::Task<std::optional<QJsonValue>> deleteAccount();
};
