// The home layout, the profile tab and the settings tab in the real window against the reference
// back-end, driven with the mouse and keyboard.
//
// The settings box and the secret store are opened once per process, so every run of the
// program is a child process sharing the parent's private home: the first run signs in, changes
// the profile, the password and the appearance; the restart finds the choices applied before
// its first page, signs out from the settings tab and in again, and deletes the account; the
// last run checks, as an administrator, the rules of the deletion entry and its dialog.

#include "core/config/app_config.h"
#include "core/routes/navigator.h"
#include "core/themes/colors.h"
#include "core/utils/alerts.h"
#include "core/utils/my_loading.h"
#include "core/utils/utils.h"
#include "data/sources/local/box/box.h"
#include "data/sources/local/hive_helper.h"
#include "domain/repository/auth_repo.h"
#include "domain/repository/progress_repo.h"
#include "presentation/layout/cubit/home_layout_cubit.h"
#include "presentation/screens/auth/cubit/auth_cubit.h"
#include "presentation/screens/setting/color_picker/color_picker_controller.h"
#include "presentation/screens/setting/cubit/settings_cubit.h"
#include "presentation/screens/videos/progress/lesson_progress_book.h"
#include "reference_accounts.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QCoro/QCoroTask>
#include <QDesktopServices>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const char *const testName = "TestHomeProfileSettings";
constexpr qint64 second = 1'000'000;
// A lesson of the reference catalogue, as the student's progress names it.
const QString watchedLesson = QStringLiteral("https://vimeo.com/824000101");
// Set for a child run: the parent's private home, and the student's account.
const char *const sessionHomeVariable = "QUORVEL_E2E_SESSION_HOME";
const char *const emailVariable = "QUORVEL_E2E_EMAIL";

const QString firstPassword = QStringLiteral("first-pass-1");
const QString secondPassword = QStringLiteral("second-pass-2");
const QString newName = QStringLiteral("Salma Nour");
const QString newPhone = QStringLiteral("01098765432");

QString studentEmail()
{
    return qEnvironmentVariable(emailVariable);
}

QRgb accent()
{
    return AppColors::scheme().primary().rgba();
}

QVariant stored(const QString &key)
{
    return HiveHelper::settingBox()->get(key);
}

// Catches what the program hands to the system's URL opener.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

// The steps of one run of the program in the real window.
class Session
{
public:
    UiFixture ui;

    QQuickItem *item(const QString &objectName, int timeoutMs = 10000)
    {
        QQuickItem *found = ui.waitFor(objectName, timeoutMs);
        if (!found)
            qWarning() << "not shown:" << objectName;
        return found;
    }

    // The text input of a DefaultTextField.
    QQuickItem *input(const QString &field)
    {
        QQuickItem *found = item(field);
        return found ? found->property("input").value<QQuickItem *>() : nullptr;
    }

    QString text(const QString &field) { return input(field)->property("text").toString(); }

    // Clicks into the field, replaces its text by typing.
    void typeInto(const QString &field, const QString &text)
    {
        QQuickItem *target = input(field);
        reveal(target);
        QVERIFY(ui.click(target));
        QTest::keyClick(ui.window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(ui.window(), Qt::Key_Delete);
        ui.typeText(text);
    }

    // Waits until page transitions and entrance animations have put the item in its place.
    bool settled(QQuickItem *target) { return ui.waitUntilStill(target, 10000); }

    void clickRevealed(const QString &objectName)
    {
        QQuickItem *target = item(objectName);
        reveal(target);
        QVERIFY(ui.click(target));
    }

    void clickAt(QQuickItem *item, QPointF local)
    {
        QVERIFY(ui.waitUntilInPlace(item));
        QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(local).toPoint());
    }

    // A click on the dimmed page outside any dialog.
    void clickOutsideDialogs() { QTest::mouseClick(ui.window(), Qt::LeftButton, {}, {4, 4}); }

    void showTab(int index)
    {
        QVERIFY(ui.click(item(QStringLiteral("navItem%1").arg(index))));
        // The slide, so that the screenshot shows the page in place.
        QVERIFY(settled(item(QStringLiteral("homeTab%1").arg(index))));
    }

    bool signIn(const QString &email, const QString &password)
    {
        QQuickItem *emailField = item(QStringLiteral("loginEmail"), 20000);
        if (!emailField || !settled(emailField))
            return false;
        typeInto(QStringLiteral("loginEmail"), email);
        typeInto(QStringLiteral("loginPassword"), password);
        if (!ui.click(item(QStringLiteral("loginButton"))))
            return false;
        QQuickItem *home = item(QStringLiteral("HomeLayout"), 20000);
        return home && settled(home);
    }

    // The new home layout shows the catalogue and marks the middle item.
    void checkOpensOnTheCatalogue()
    {
        TabSwitcher *tabs = HomeLayoutCubit::instance()->tabController();
        QVERIFY(tabs);
        QCOMPARE(tabs->index(), 1);
        QVERIFY(item(QStringLiteral("VideoCategoryScreen")));
        QCOMPARE(iconColour(1), AppColors::scheme().primary());
        QCOMPARE(iconColour(0), brightnessColour());
        QCOMPARE(iconColour(2), brightnessColour());
    }

    // Scrolls the page that holds the item until the item is in view.
    void reveal(QQuickItem *target)
    {
        for (QQuickItem *it = target->parentItem(); it; it = it->parentItem()) {
            if (!it->inherits("QQuickFlickable"))
                continue;
            QQuickItem *content = it->property("contentItem").value<QQuickItem *>();
            const QRectF box = target->mapRectToItem(content, target->boundingRect());
            const qreal top = it->property("contentY").toReal();
            if (box.top() < top || box.bottom() > top + it->height()) {
                const qreal maximum = it->property("contentHeight").toReal() - it->height();
                it->setProperty("contentY",
                                qBound(0.0, box.center().y() - it->height() / 2, maximum));
                QVERIFY(ui.waitForFrame());
            }
            return;
        }
    }

    QColor iconColour(int index)
    {
        return item(QStringLiteral("navIcon%1").arg(index))->property("color").value<QColor>();
    }

    static QColor brightnessColour()
    {
        return AppColors::scheme().isDark() ? Qt::white : Qt::black;
    }

    // Waits until no request keeps the loading overlay up.
    void settle() { QTRY_VERIFY_WITH_TIMEOUT(!MyLoading::instance()->isLoadingShown(), 20000); }
};

} // namespace

// One run of the program; the parent picks its steps by name.
class HomeSession : public QObject
{
    Q_OBJECT

    Session s;
    UrlCatcher urls;
    QRgb firstPageAccent = 0;
    bool firstPageDark = true;

private slots:
    void initTestCase()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &urls, "open");
        // What the first page is drawn with, read when the navigator shows it.
        QObject::connect(Navigator::instance(), &Navigator::stackChanged, this, [this] {
            if (Navigator::instance()->depth() == 1 && firstPageAccent == 0) {
                firstPageAccent = accent();
                firstPageDark = AppColors::scheme().isDark();
            }
        });
        QVERIFY(s.ui.start());
        s.ui.resize(1100, 760);
    }

    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    // First run.

    void signInOpensTheCatalogue()
    {
        QVERIFY(s.signIn(studentEmail(), firstPassword));
        s.checkOpensOnTheCatalogue();
        if (QTest::currentTestFailed())
            return;
        // The profile page is made only when its tab is first shown.
        QCOMPARE(s.ui.find(QStringLiteral("homeTab0"))->property("active").toBool(), false);
        QSignalSpy states(HomeLayoutCubit::instance(), &HomeLayoutCubit::stateChanged);
        QVERIFY(s.ui.click(s.item(QStringLiteral("navItem1"))));
        QCOMPARE(states.size(), 1);
        QCOMPARE(HomeLayoutCubit::instance()->tabController()->index(), 1);
        QVERIFY(s.settled(s.item(QStringLiteral("homeTab1"))));
        s.ui.screenshot(QStringLiteral("home-tab1-catalogue-dark"));
    }

    void profileIsFilledFromTheRecordAndChanged()
    {
        s.showTab(0);
        QVERIFY(s.item(QStringLiteral("ProfileScreen")));
        QCOMPARE(s.text(QStringLiteral("profileName")), QStringLiteral("Profile Tester"));
        QCOMPARE(s.text(QStringLiteral("profileEmail")), studentEmail());
        QCOMPARE(s.text(QStringLiteral("profilePhone")), QStringLiteral("01012345678"));
        s.ui.screenshot(QStringLiteral("home-tab0-profile-dark"));

        s.typeInto(QStringLiteral("profileName"), newName);
        s.typeInto(QStringLiteral("profilePhone"), newPhone);
        QSignalSpy states(AuthCubit::instance(), &AuthCubit::stateChanged);
        s.clickRevealed(QStringLiteral("profileUpdateButton"));
        QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty() &&
                                     states.last().at(0).value<AuthCubit::State>() ==
                                         AuthCubit::State::UpdateUserDataSuccessState,
                                 20000);
        s.settle();

        const std::optional<UserModel> record = QCoro::waitFor(AuthRepository::getUserData());
        QVERIFY(record);
        QCOMPARE(record->name, newName);
        QCOMPARE(record->phone, newPhone);
    }

    void anInvalidProfileSendsNothing()
    {
        QSignalSpy states(AuthCubit::instance(), &AuthCubit::stateChanged);
        s.typeInto(QStringLiteral("profileEmail"), QStringLiteral("salma@nowhere"));
        s.clickRevealed(QStringLiteral("profileUpdateButton"));
        QCOMPARE(s.item(QStringLiteral("profileEmail"))->property("errorMessage").toString(),
                 QStringLiteral("enter valid mail"));
        QTest::qWait(100); // a short chance for a wrongly sent update to show itself
        QCOMPARE(states.size(), 0);
        s.typeInto(QStringLiteral("profileEmail"), studentEmail());
    }

    void theProfileKeepsItsTextsAcrossTabs()
    {
        // The record in memory still has the old name: a card filled again would show it.
        s.typeInto(QStringLiteral("profilePhone"), QStringLiteral("0111 typed, not sent"));
        s.showTab(2);
        s.showTab(1);
        s.showTab(0);
        QCOMPARE(s.text(QStringLiteral("profileName")), newName);
        QCOMPARE(s.text(QStringLiteral("profilePhone")), QStringLiteral("0111 typed, not sent"));
        s.typeInto(QStringLiteral("profilePhone"), newPhone);
    }

    void aClickOnThePageEndsEditing()
    {
        QQuickItem *name = s.input(QStringLiteral("profileName"));
        s.reveal(name);
        QVERIFY(s.ui.click(name));
        QVERIFY(name->hasActiveFocus());
        // The gap between the two cards.
        QQuickItem *passwordCard = s.item(QStringLiteral("changePassword"));
        s.clickAt(passwordCard, {passwordCard->width() / 2, -10});
        QVERIFY(!name->hasActiveFocus());

        QVERIFY(s.ui.click(name));
        QVERIFY(name->hasActiveFocus());
        // The padding of the profile card takes no click either.
        QQuickItem *profileCard = s.item(QStringLiteral("profileUpdate"));
        s.clickAt(profileCard, {4, profileCard->height() / 2});
        QVERIFY(!name->hasActiveFocus());
    }

    void aFailedPasswordChangeKeepsTheFields()
    {
        s.typeInto(QStringLiteral("oldPassword"), QStringLiteral("not-my-password"));
        s.typeInto(QStringLiteral("newPassword"), secondPassword);
        s.typeInto(QStringLiteral("confirmPassword"), secondPassword);
        QSignalSpy states(AuthCubit::instance(), &AuthCubit::stateChanged);
        s.clickRevealed(QStringLiteral("changePasswordButton"));
        QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty() &&
                                     states.last().at(0).value<AuthCubit::State>() ==
                                         AuthCubit::State::ChangePasswordErrorState,
                                 20000);
        s.settle();
        QCOMPARE(s.text(QStringLiteral("oldPassword")), QStringLiteral("not-my-password"));
        QCOMPARE(s.text(QStringLiteral("newPassword")), secondPassword);
        QCOMPARE(s.text(QStringLiteral("confirmPassword")), secondPassword);
    }

    void aPasswordChangeEmptiesTheFields()
    {
        s.typeInto(QStringLiteral("oldPassword"), firstPassword);
        QSignalSpy states(AuthCubit::instance(), &AuthCubit::stateChanged);
        s.clickRevealed(QStringLiteral("changePasswordButton"));
        QTRY_VERIFY_WITH_TIMEOUT(s.text(QStringLiteral("oldPassword")).isEmpty(), 20000);
        QCOMPARE(s.text(QStringLiteral("newPassword")), QString());
        QCOMPARE(s.text(QStringLiteral("confirmPassword")), QString());
        QCOMPARE(states.last().at(0).value<AuthCubit::State>(),
                 AuthCubit::State::ChangePasswordSuccessState);
        s.settle();
        QVERIFY(Alerts::instance()->snackShown());
        QCOMPARE(Alerts::instance()->snackKind(), Alerts::SnakState::success);
        // The next pictures show the settings, not this message on top of them.
        QTRY_VERIFY_WITH_TIMEOUT(!Alerts::instance()->snackShown(), 10000);
    }

    void settingsOfAStudentInDarkMode()
    {
        s.showTab(2);
        QVERIFY(s.item(QStringLiteral("SettingScreen")));
        QVERIFY(s.item(QStringLiteral("deleteAccountRow")));
        QCOMPARE(s.item(QStringLiteral("darkModeSwitch"))->property("checked").toBool(), true);
        QCOMPARE(s.item(QStringLiteral("accentCircle"))->property("color").value<QColor>().rgba(),
                 accent());
        s.ui.screenshot(QStringLiteral("home-tab2-settings-dark"));

        // "Share App" does nothing.
        const QStringList routes = Navigator::instance()->routeNames();
        QVERIFY(s.ui.click(s.item(QStringLiteral("shareRow"))));
        QTest::qWait(100); // a short chance for a wrong page or dialog to show itself
        QCOMPARE(Navigator::instance()->routeNames(), routes);
        QVERIFY(!s.ui.find(QStringLiteral("alertDialog")));
    }

    void aboutDialogInDarkMode() { checkAboutDialog(QStringLiteral("dialog-about-dark"), true); }

    void deletionDialogCancelSendsNothing()
    {
        openDeletionDialog(QStringLiteral("dialog-delete-account-dark"));
        const std::optional<UserModel> before = Utils::instance()->currentUser();
        QVERIFY(s.ui.click(s.item(QStringLiteral("cancelDeleteButton"))));
        QTRY_VERIFY(!s.ui.find(QStringLiteral("deleteAccountDialog")));
        // Still signed in: the back-end knows the token.
        QVERIFY(QCoro::waitFor(AuthRepository::getUserData()));
        QCOMPARE(Navigator::instance()->routeNames().last(), QStringLiteral("home_layout"));
    }

    void colourDialogInDarkMode()
    {
        openColourDialog();
        QVERIFY(s.item(QStringLiteral("defaultColorButton"))
                    ->findChild<QQuickItem *>(QStringLiteral("buttonOutline"))
                    ->property("border")
                    .value<QObject *>()
                    ->property("color")
                    .value<QColor>() == QColor(Qt::white));
        s.ui.screenshot(QStringLiteral("dialog-colour-dark"));
        s.clickOutsideDialogs();
        QTRY_VERIFY(!s.ui.find(QStringLiteral("colorPickerDialog")));
    }

    void switchingToLightMode()
    {
        QVERIFY(s.ui.click(s.item(QStringLiteral("darkModeSwitch"))));
        QVERIFY(!AppColors::scheme().isDark());
        QCOMPARE(Utils::instance()->appMode(), Utils::AppMode::Light);
        QCOMPARE(stored(QStringLiteral("isDark")), QVariant(false));
        QCOMPARE(s.item(QStringLiteral("darkModeSwitch"))->property("checked").toBool(), false);
        QVERIFY(s.ui.waitForSchemeColours());
        s.ui.screenshot(QStringLiteral("home-tab2-settings-light"));
        s.showTab(0);
        s.ui.screenshot(QStringLiteral("home-tab0-profile-light"));
        s.showTab(1);
        s.ui.screenshot(QStringLiteral("home-tab1-catalogue-light"));
        s.showTab(2);
    }

    void aboutDialogInLightMode() { checkAboutDialog(QStringLiteral("dialog-about-light"), false); }

    void deletionDialogInLightMode()
    {
        openDeletionDialog(QStringLiteral("dialog-delete-account-light"));
        QVERIFY(s.ui.click(s.item(QStringLiteral("cancelDeleteButton"))));
        QTRY_VERIFY(!s.ui.find(QStringLiteral("deleteAccountDialog")));
    }

    void pickingAnAccentColour()
    {
        // The colour in force before the dialog: the default of a first run.
        QCOMPARE(accent(), QRgb(0xFF907955));
        QCOMPARE(stored(QStringLiteral("color")), QVariant());
        openColourDialog();
        QQuickItem *area = s.item(QStringLiteral("saturationValueArea"));
        QQuickItem *swatch = s.item(QStringLiteral("pickedSwatch"));

        // Moving the picker changes the dialog only.
        QSignalSpy refreshes(SettingsCubit::instance(), &SettingsCubit::stateChanged);
        dragIn(area, {280, 20}, {60, 240});
        QVERIFY(swatch->property("color").value<QColor>().rgba() != QRgb(0xFF907955));
        QCOMPARE(accent(), QRgb(0xFF907955));
        QCOMPARE(s.item(QStringLiteral("accentCircle"))->property("color").value<QColor>().rgba(),
                 QRgb(0xFF907955));
        QCOMPARE(stored(QStringLiteral("color")), QVariant());
        QCOMPARE(refreshes.size(), 0);

        // The default colour: applied, stored, the dialog stays and shows it.
        QVERIFY(s.ui.click(s.item(QStringLiteral("defaultColorButton"))));
        QCOMPARE(accent(), QRgb(0xFFB99250));
        QCOMPARE(stored(QStringLiteral("color")), QVariant(QStringLiteral("ffb99250")));
        QCOMPARE(refreshes.size(), 1);
        QVERIFY(s.item(QStringLiteral("colorPickerDialog")));
        QCOMPARE(swatch->property("color").value<QColor>().rgba(), QRgb(0xFFB99250));
        // The accent circle behind the open dialog has the new colour already.
        QCOMPARE(s.item(QStringLiteral("accentCircle"))->property("color").value<QColor>().rgba(),
                 QRgb(0xFFB99250));
        QVERIFY(s.ui.waitForSchemeColours());
        s.ui.screenshot(QStringLiteral("dialog-colour-light"));

        // A hue and a shade, then "choose".
        QQuickItem *hue = s.item(QStringLiteral("hueTrack"));
        s.clickAt(hue, {hue->width() * 0.55, hue->height() / 2});
        s.clickAt(area, {230, 90});
        const QColor picked = swatch->property("color").value<QColor>();
        QVERIFY(picked.rgba() != QRgb(0xFFB99250));
        QVERIFY(s.ui.click(s.item(QStringLiteral("chooseColorButton"))));
        QTRY_VERIFY(!s.ui.find(QStringLiteral("colorPickerDialog")));
        QCOMPARE(accent(), picked.rgba());
        QCOMPARE(stored(QStringLiteral("color")),
                 QVariant(ColorPickerController::argbText(picked)));
        QVERIFY(QRegularExpression(QStringLiteral("^ff[0-9a-f]{6}$"))
                    .match(stored(QStringLiteral("color")).toString())
                    .hasMatch());
        QCOMPARE(stored(QStringLiteral("isDark")), QVariant(false));
        HiveHelper::flush();
        // For the restart.
        QFile chosen(qEnvironmentVariable(sessionHomeVariable) + QStringLiteral("/chosen-colour"));
        QVERIFY(chosen.open(QIODevice::WriteOnly));
        chosen.write(QByteArray::number(picked.rgba()));
    }

    // Restart.

    void choicesAppliedBeforeTheFirstPage()
    {
        QFile chosen(qEnvironmentVariable(sessionHomeVariable) + QStringLiteral("/chosen-colour"));
        QVERIFY(chosen.open(QIODevice::ReadOnly));
        QCOMPARE(firstPageAccent, QRgb(chosen.readAll().toUInt()));
        QCOMPARE(firstPageDark, false);
        // A stored token: straight to the home layout, on the catalogue.
        QQuickItem *home = s.item(QStringLiteral("HomeLayout"), 20000);
        QVERIFY(home && s.settled(home));
        s.checkOpensOnTheCatalogue();
    }

    // Signing out keeps the student's lesson progress for the next sign-in.
    void signingOutFromSettingsAndInAgainOpensTheCatalogue()
    {
        const QString student = LessonProgressBook::watcherKey();
        QVERIFY(student != LessonProgressBook::guestKey);
        LessonProgressBook::instance()->save(watchedLesson, {40 * second, 110 * second, false});
        s.showTab(2);
        QVERIFY(s.ui.click(s.item(QStringLiteral("logoutRow"))));
        QVERIFY(s.item(QStringLiteral("AuthScreen"), 20000));
        QCOMPARE(Navigator::instance()->routeNames(), QStringList{QStringLiteral("auth")});
        QVERIFY(s.signIn(studentEmail(), secondPassword));
        s.checkOpensOnTheCatalogue();
        if (QTest::currentTestFailed())
            return;
        // A new profile card: filled from the record the sign-in brought.
        s.showTab(0);
        QCOMPARE(s.text(QStringLiteral("profileName")), newName);
        QCOMPARE(s.text(QStringLiteral("profilePhone")), newPhone);
        QCOMPARE(LessonProgressBook::watcherKey(), student);
        QCOMPARE(LessonProgressBook::instance()->fraction(watchedLesson), 40.0 / 110.0);
    }

    // Deleting the account takes its lesson progress with it, and only its own.
    void deletingTheAccount()
    {
        const QString student = LessonProgressBook::watcherKey();
        LessonProgressBook::instance()->save(watchedLesson, {40 * second, 110 * second, false});
        const QString otherUser = QStringLiteral("another-student");
        ProgressRepository::save(otherUser, QStringLiteral("824000101"),
                                 {5 * second, 110 * second, false});
        QVERIFY(!ProgressRepository::lessonsOf(student).isEmpty());
        s.showTab(2);
        openDeletionDialog(QString());
        QVERIFY(s.ui.click(s.item(QStringLiteral("confirmDeleteButton"))));
        QVERIFY(s.item(QStringLiteral("AuthScreen"), 20000));
        QCOMPARE(Navigator::instance()->routeNames(), QStringList{QStringLiteral("auth")});
        QTRY_VERIFY(!s.ui.find(QStringLiteral("deleteAccountDialog")));
        QCOMPARE(Utils::instance()->authToken(), QString());
        QTRY_VERIFY(ProgressRepository::lessonsOf(student).isEmpty());
        QCOMPARE(ProgressRepository::lessonsOf(otherUser).size(), 1);
    }

    // Administrator.

    void anAdministratorHasNoDeletionEntry()
    {
        const auto [email, password] = ReferenceAccounts::administrator();
        QVERIFY(s.signIn(email, password));
        s.showTab(2);
        QVERIFY(s.item(QStringLiteral("logoutRow")));
        QVERIFY(!s.ui.find(QStringLiteral("deleteAccountRow"))->isVisible());
    }

    void aRefusedDeletionKeepsTheDialogOpen()
    {
        // The back-end refuses to delete an administrator. To reach its answer, the record in
        // memory is made to look like a student's, which brings the entry back.
        UserModel record = *Utils::instance()->currentUser();
        record.isAdmin = false;
        Utils::instance()->setCurrentUser(record);
        openDeletionDialog(QString());
        QSignalSpy snacks(Alerts::instance(), &Alerts::snackChanged);
        QVERIFY(s.ui.click(s.item(QStringLiteral("confirmDeleteButton"))));
        QTRY_VERIFY_WITH_TIMEOUT(Alerts::instance()->snackShown() &&
                                     Alerts::instance()->snackKind() == Alerts::SnakState::failed,
                                 20000);
        s.settle();
        QVERIFY(s.item(QStringLiteral("deleteAccountDialog")));
        QCOMPARE(Navigator::instance()->routeNames().last(), QStringLiteral("home_layout"));
        QVERIFY(!Utils::instance()->authToken().isEmpty());
        QVERIFY(s.ui.click(s.item(QStringLiteral("cancelDeleteButton"))));
        QTRY_VERIFY(!s.ui.find(QStringLiteral("deleteAccountDialog")));
        // Leave no token behind for later runs in this home.
        QVERIFY(s.ui.click(s.item(QStringLiteral("logoutRow"))));
        QVERIFY(s.item(QStringLiteral("AuthScreen"), 20000));
    }

private:
    void openColourDialog()
    {
        QVERIFY(s.ui.click(s.item(QStringLiteral("appThemeRow"))));
        QVERIFY(s.settled(s.item(QStringLiteral("colorPickerDialog"))));
    }

    void openDeletionDialog(const QString &screenshot)
    {
        QVERIFY(s.ui.click(s.item(QStringLiteral("deleteAccountRow"))));
        QVERIFY(s.settled(s.item(QStringLiteral("deleteAccountDialog"))));
        if (!screenshot.isEmpty())
            s.ui.screenshot(screenshot);
    }

    void dragIn(QQuickItem *area, QPointF from, QPointF to)
    {
        QVERIFY(s.ui.waitUntilInPlace(area));
        QQuickWindow *window = s.ui.window();
        QTest::mousePress(window, Qt::LeftButton, {}, area->mapToScene(from).toPoint());
        for (int step = 1; step <= 5; ++step) {
            const QPointF at = from + (to - from) * step / 5.0;
            QTest::mouseMove(window, area->mapToScene(at).toPoint());
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, area->mapToScene(to).toPoint());
    }

    void checkAboutDialog(const QString &screenshot, bool dark)
    {
        QVERIFY(s.ui.click(s.item(QStringLiteral("versionRow"))));
        QVERIFY(s.item(QStringLiteral("aboutDialog")));
        QCOMPARE(s.item(QStringLiteral("appVersionText"))->property("text").toString(),
                 QStringLiteral(QUORVEL_VERSION));
        QCOMPARE(s.ui.find(QStringLiteral("makerLogoWhite"))->isVisible(), dark);
        QCOMPARE(s.ui.find(QStringLiteral("makerLogo"))->isVisible(), !dark);
        QCOMPARE(s.item(QStringLiteral("makerPageText"))->property("color").value<QColor>(),
                 dark ? QColor(Qt::white) : QColor(Qt::black));
        QVERIFY(s.settled(s.item(QStringLiteral("aboutDialog"))));
        s.ui.screenshot(screenshot);

        urls.opened.clear();
        QVERIFY(s.ui.click(s.item(QStringLiteral("makerCredit"))));
        QCOMPARE(urls.opened, QList<QUrl>{AppConfig::instance().makerPage});
        QVERIFY(s.item(QStringLiteral("aboutDialog")));
        s.clickOutsideDialogs();
        QTRY_VERIFY(!s.ui.find(QStringLiteral("aboutDialog")));
    }
};

// The parent: makes a student account, runs the program three times in its private home, and
// asks the back-end at the end whether the account is gone.
class TestHomeProfileSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_files;
    QString m_email;

    // Runs the named steps of HomeSession as one run of the program.
    void runProgram(const QStringList &steps)
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(sessionHomeVariable), TestEnvironment::homePath());
        environment.insert(QString::fromLatin1(emailVariable), m_email);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), steps);
        QVERIFY(child.waitForFinished(240000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }

private slots:
    void initTestCase()
    {
        QString why;
        if (!TestEnvironment::useReferenceBackend(&why))
            QFAIL(qPrintable(why));
        m_email = ReferenceAccounts::newEmail(QStringLiteral("profile"));
        QVERIFY(QCoro::waitFor(AuthRepository::sendOtp(m_email)));
        RegisterRequest request;
        request.name = QStringLiteral("Profile Tester");
        request.email = m_email;
        request.phone = QStringLiteral("01012345678");
        request.password = firstPassword;
        request.passwordConfirmation = firstPassword;
        request.code = ReferenceAccounts::codeFromOutbox(m_email);
        request.identificationCard =
            ReferenceAccounts::imageFile(m_files.path(), QStringLiteral("id.png"), Qt::darkCyan);
        request.moneyReceipt = ReferenceAccounts::imageFile(
            m_files.path(), QStringLiteral("receipt.png"), Qt::darkYellow);
        QVERIFY(QCoro::waitFor(AuthRepository::registerUser(request)));
    }

    void firstRun()
    {
        runProgram({"signInOpensTheCatalogue", "profileIsFilledFromTheRecordAndChanged",
                    "anInvalidProfileSendsNothing", "theProfileKeepsItsTextsAcrossTabs",
                    "aClickOnThePageEndsEditing", "aFailedPasswordChangeKeepsTheFields",
                    "aPasswordChangeEmptiesTheFields", "settingsOfAStudentInDarkMode",
                    "aboutDialogInDarkMode", "deletionDialogCancelSendsNothing",
                    "colourDialogInDarkMode", "switchingToLightMode", "aboutDialogInLightMode",
                    "deletionDialogInLightMode", "pickingAnAccentColour"});
    }

    void restart()
    {
        runProgram({"choicesAppliedBeforeTheFirstPage",
                    "signingOutFromSettingsAndInAgainOpensTheCatalogue", "deletingTheAccount"});
    }

    void theBackEndNoLongerKnowsTheAccount()
    {
        QCOMPARE(QCoro::waitFor(AuthRepository::login(m_email, secondPassword)), std::nullopt);
        // A refused sign-in could also be a wrong password; a code is only sent to an address
        // that has no account, so this one is free again.
        QVERIFY(QCoro::waitFor(AuthRepository::sendOtp(m_email)));
    }

    void administratorRun()
    {
        runProgram({"anAdministratorHasNoDeletionEntry", "aRefusedDeletionKeepsTheDialogOpen"});
    }
};

int main(int argc, char *argv[])
{
    TestEnvironment::prepare(testName);
    // A run of the program lives in the parent's home: its settings file, box and documents.
    const QByteArray sharedHome = qgetenv(sessionHomeVariable);
    if (!sharedHome.isEmpty()) {
        qputenv("HOME", sharedHome);
        qputenv("XDG_CONFIG_HOME", sharedHome + "/config");
        qputenv("XDG_CACHE_HOME", sharedHome + "/cache");
        qputenv("XDG_DATA_HOME", sharedHome + "/data");
    }
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    TestEnvironment::afterApplication(testName);
    if (!sharedHome.isEmpty()) {
        HomeSession session;
        return QTest::qExec(&session, argc, argv);
    }
    TestHomeProfileSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_home_profile_settings.moc"
