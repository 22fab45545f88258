/*
 * Copies the stored token into Utils and picks the first route: an empty token gives "auth"
 * without a request, any other waits for the user's record first.
 */
#include "presentation/screens/splash/cubit/splash_cubit.h"

#include "core/utils/utils.h"
#include "data/sources/local/cache_helper.h"
#include "domain/repository/auth_repo.h"

#include <QPointer>

SplashCubit *SplashCubit::instance()
{
    static auto *cubit = new SplashCubit;
    return cubit;
}

SplashCubit *SplashCubit::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QCoro::Task<QString> SplashCubit::navigateDirction()
{
    const QString token = CacheHelper::loadData().value_or(QString());
    Utils::instance()->setAuthToken(token);
    if (token.isEmpty())
        co_return QStringLiteral("auth");
    const QPointer<SplashCubit> self(this);
    const std::optional<UserModel> user = co_await AuthRepository::getUserData();
    // The object may have gone during the wait. A fetch without a record clears the current user,
    // and the route stays the same.
    if (self)
        Utils::instance()->setCurrentUser(user);
    co_return QStringLiteral("home_layout");
}
