// The signed-in user as Utils keeps it: the record for C++ and its QML form (a map of the JSON
// keys, or null), and when views are told of a change.
#include "core/utils/utils.h"
#include "test_environment.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

// The cases share the one Utils::instance(), so what one sets is still there in the next. The
// first case therefore has to run before any user is set.
class CurrentUserTest : public QObject
{
    Q_OBJECT

private slots:
    void startsWithoutUser();
    void showsTheRecordToQml();
    void tellsOnlyOfRealChanges();
};

void CurrentUserTest::startsWithoutUser()
{
    QCOMPARE(Utils::instance()->currentUser(), std::nullopt);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The strict comparison tells null from undefined, which a loose one would accept as well.
    component.setData(
        "import QtQml; import Quorvel; QtObject { property bool none: Utils.currentUser === null }",
        QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("none").toBool(), true);
}

void CurrentUserTest::showsTheRecordToQml()
{
    UserModel user;
    user.name = QStringLiteral("Nour");
    user.email = QStringLiteral("n@x.org");
    user.isAdmin = false;
    // Set before the component is created, because the phone and is_admin bindings read the user
    // without a null guard.
    Utils::instance()->setCurrentUser(user);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml; import Quorvel; QtObject {"
                      "  property string name: Utils.currentUser ? Utils.currentUser.name : ''\n"
                      "  property bool phoneIsNull: Utils.currentUser.phone === null\n"
                      "  property bool admin: Utils.currentUser.is_admin\n"
                      "}",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("name").toString(), QStringLiteral("Nour"));
    // The record's phone was never filled in, and QML sees that as null, not as empty text.
    QCOMPARE(object->property("phoneIsNull").toBool(), true);
    QCOMPARE(object->property("admin").toBool(), false);

    user.name = QStringLiteral("Nour A.");
    Utils::instance()->setCurrentUser(user);
    // The same object is read again: its binding has to follow the change without the component
    // being rebuilt.
    QCOMPARE(object->property("name").toString(), QStringLiteral("Nour A."));
}

void CurrentUserTest::tellsOnlyOfRealChanges()
{
    // Drops the user left by the previous case before the spy is attached, so the first assignment
    // below is a real change and the only one counted.
    Utils::instance()->setCurrentUser(std::nullopt);
    QSignalSpy changed(Utils::instance(), &Utils::currentUserChanged);
    UserModel user;
    user.id = QStringLiteral("1");
    Utils::instance()->setCurrentUser(user);
    Utils::instance()->setCurrentUser(user);
    // The second call passes an equal record and must not emit again.
    QCOMPARE(changed.size(), 1);
    // Signing out clears the token, not the record.
    Utils::removeToken();
    QCOMPARE(Utils::instance()->currentUser(), std::optional<UserModel>(user));
    QCOMPARE(changed.size(), 1);
}

QUORVEL_TEST_MAIN(CurrentUserTest)
#include "tst_current_user.moc"
