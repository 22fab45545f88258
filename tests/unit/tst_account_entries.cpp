/*
 * Checks when the delete-account entry is offered, first as a plain rule over an optional user
 * record, then as a property that must follow the current user. The second test drives the Utils
 * singleton, so it clears the user before it builds the entries.
 */
#include "core/utils/utils.h"
#include "presentation/screens/setting/account_entries.h"
#include "test_environment.h"

#include <QSignalSpy>
#include <QTest>

// The settings screen offers "Delete Account" only to a loaded, non-administrator record.
class TestAccountEntries : public QObject
{
    Q_OBJECT

    static UserModel userWithFlag(std::optional<bool> isAdmin)
    {
        UserModel user;
        user.name = QStringLiteral("Mona");
        user.isAdmin = isAdmin;
        return user;
    }

private slots:
    void deleteAccountEntry_data()
    {
        QTest::addColumn<std::optional<UserModel>>("user");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no user record") << std::optional<UserModel>() << false;
        QTest::newRow("administrator") << std::optional(userWithFlag(true)) << false;
        // An unset flag hides the entry just as true does; only an explicit false shows it.
        QTest::newRow("flag missing") << std::optional(userWithFlag(std::nullopt)) << false;
        QTest::newRow("student") << std::optional(userWithFlag(false)) << true;
    }
    void deleteAccountEntry()
    {
        QFETCH(std::optional<UserModel>, user);
        QFETCH(bool, shown);
        QCOMPARE(AccountEntries::showsDeleteAccount(user), shown);
    }

    void theEntryFollowsTheSignedInUser()
    {
        // The singleton outlives a test, so the start state is set here instead of assumed.
        Utils::instance()->setCurrentUser(std::nullopt);
        AccountEntries entries;
        QSignalSpy changes(&entries, &AccountEntries::deleteAccountShownChanged);
        QVERIFY(!entries.deleteAccountShown());
        Utils::instance()->setCurrentUser(userWithFlag(false));
        QVERIFY(entries.deleteAccountShown());
        Utils::instance()->setCurrentUser(userWithFlag(true));
        QVERIFY(!entries.deleteAccountShown());
        // Two flips, hidden to shown and back to hidden, give two signals.
        QCOMPARE(changes.size(), 2);
    }
};

QUORVEL_TEST_MAIN(TestAccountEntries)
#include "tst_account_entries.moc"
