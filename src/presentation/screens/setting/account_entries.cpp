/*
 * Works the answer out on each read and passes on the user-change signal of Utils, so bindings ask
 * again.
 */
#include "presentation/screens/setting/account_entries.h"

#include "core/utils/utils.h"

AccountEntries::AccountEntries(QObject *parent) : QObject(parent)
{
    connect(Utils::instance(), &Utils::currentUserChanged, this,
            &AccountEntries::deleteAccountShownChanged);
}

bool AccountEntries::showsDeleteAccount(const std::optional<UserModel> &user)
{
    // An empty optional never equals false, so a missing flag hides the entry just as true does.
    return user && user->isAdmin == false;
}

bool AccountEntries::deleteAccountShown() const
{
    return showsDeleteAccount(Utils::instance()->currentUser());
}
