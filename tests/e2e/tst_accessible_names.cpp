// What a screen reader finds on every screen and dialog of the real window: the accessibility
// tree that Qt hands to the platform's bridge (AT-SPI on Linux) is walked on each one, and every
// control shown must have a name and a control's role; the controls each screen is known to hold
// must be there by role and name, with their states (checked, selected) and values.
#include "accessibility_tree.h"
#include "core/media/player/media_player.h"
#include "core/routes/navigator.h"
#include "core/update/update_checker.h"
#include "core/utils/alerts.h"
#include "core/utils/my_loading.h"
#include "core/utils/utils.h"
#include "domain/repository/auth_repo.h"
#include "reference_accounts.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QCoro/QCoroTask>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

namespace {

// The longest wait, in milliseconds, for what has to load; a wait ends as soon as its condition
// holds.
constexpr int loadMs = 20000;
// The player counts in microseconds, so 83 * second is the place shown as 01:23.
constexpr qint64 second = 1'000'000;

// The names of the alerts sent while a test listens, in place of the platform's bridge.
QStringList *heardAlerts = nullptr;

// Qt takes a plain function as its update handler, with no room for an object, so the listener's
// list is reached through heardAlerts.
void hearAlert(QAccessibleEvent *event)
{
    // The handler receives every accessibility event, such as focus and value changes; only alerts
    // are kept.
    if (!heardAlerts || event->type() != QAccessible::Alert)
        return;
    if (QAccessibleInterface *alert = event->accessibleInterface())
        heardAlerts->append(alert->text(QAccessible::Name));
}

// Listens to the alerts sent while it lives.
struct AlertListener
{
    // The names in the order they were sent, repeats included; the tests compare the whole list,
    // so an extra alert fails them too.
    QStringList alerts;
    AlertListener()
    {
        // The list is set before the handler is installed, and the destructor undoes the two in
        // reverse, so the handler never writes to a list that is gone. Only one listener may live
        // at a time: a second would take over the pointer, and its end would silence the first.
        heardAlerts = &alerts;
        QAccessible::installUpdateHandler(&hearAlert);
    }
    ~AlertListener()
    {
        // Without a handler Qt sends its events to the platform's bridge again.
        QAccessible::installUpdateHandler(nullptr);
        heardAlerts = nullptr;
    }
};

// A control the screen must show: its role and name (a pattern, matched whole), and what it
// must say of itself.
struct Expected
{
    QAccessible::Role role;
    // An empty name is not a wildcard: it matches only a node without a name, which is how
    // password fields are expected.
    QString name;
    enum Check { Nothing, Checked, Unchecked, Selected, NotSelected };
    Check check = Nothing;
    // Patterns the value, the description and a slider's numbers ("83 from 0 to 110") must match
    // whole, when given.
    QString value = {};
    QString description = {};
    QString numbers = {};
};

// An empty pattern matches only empty text. Otherwise the pattern must cover all of it: "Login"
// does not accept "Login Account", while "Resend.*" accepts whatever follows the word.
bool matchesWhole(const QString &pattern, const QString &text)
{
    if (pattern.isEmpty())
        return text.isEmpty();
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

// Compares one node, whose role and name already fit, with what is expected of it. Returns the
// first thing that differs, or an empty string when all fits, which checkScreen takes as found.
QString checkProblem(const Expected &expected, const AccessibleNode &node)
{
    const QAccessible::State &state = node.state;
    switch (expected.check) {
    case Expected::Nothing:
        break;
    case Expected::Checked:
    case Expected::Unchecked:
        // An element that cannot be checked fails both cases; without that test a plain button
        // would pass as Unchecked.
        if (!state.checkable || bool(state.checked) != (expected.check == Expected::Checked))
            return QStringLiteral("checked state");
        break;
    case Expected::Selected:
    case Expected::NotSelected:
        if (bool(state.selected) != (expected.check == Expected::Selected))
            return QStringLiteral("selected state");
        break;
    }
    // Here an empty pattern means that nothing was asked, so matchesWhole, which would demand an
    // empty text, is not called. The same holds for the description and the numbers.
    if (!expected.value.isEmpty() && !matchesWhole(expected.value, node.value))
        return QStringLiteral("value");
    if (!expected.description.isEmpty() && !matchesWhole(expected.description, node.description))
        return QStringLiteral("description");
    if (!expected.numbers.isEmpty() && !matchesWhole(expected.numbers, node.numbers))
        return QStringLiteral("numbers");
    return {};
}

} // namespace

// One window serves the whole run, and Qt Test calls the slots in the order they are declared.
// Most of them start where the one before stopped: theHomeTabs signs in and ends on the settings
// tab, theSettingsDialogs opens its rows, theCatalogueDown ends on the lessons grid, and thePlayer
// opens a lesson from it. Moving a slot, or running one alone, breaks that chain.
class TestAccessibleNames : public QObject
{
    Q_OBJECT

    UiFixture ui;
    // Totals over all calls of checkScreen, for the line printed at the end; a control standing on
    // two screens is counted on both.
    int screens = 0;
    int controlCount = 0;
    int namedCount = 0;

    // Fails on a shown control without a name or without a control's role, and on a missing
    // or misdescribed expected element (a control, or the dialog or text around them); lists
    // the screen's controls in the message.
    void checkScreen(const QString &screen, const QList<Expected> &expected)
    {
        // Two lists with two uses: every control must have a name and a fitting role, while the
        // expected elements are looked for among all shown nodes, because a dialog or a text is
        // not a control.
        const QList<AccessibleNode> controls = AccessibilityTree::interactive(ui.window());
        QList<AccessibleNode> shown;
        for (const AccessibleNode &node : AccessibilityTree::walk(ui.window())) {
            if (node.isShown())
                shown << node;
        }
        ++screens;
        controlCount += int(controls.size());
        // Counts by the same rule as the check below: a name of more than spaces, or a password
        // field with a description.
        namedCount += int(std::count_if(controls.begin(), controls.end(), [](const auto &node) {
            return !node.name.trimmed().isEmpty() ||
                   (node.state.passwordEdit && !node.description.isEmpty());
        }));
        QStringList problems;
        for (const AccessibleNode &node : controls) {
            // Qt 6.4 withholds a password field's name; its description says it instead.
            const bool password = node.state.passwordEdit && !node.description.isEmpty();
            if (node.name.trimmed().isEmpty() && !password)
                problems << QStringLiteral("no name: ") + node.describe();
            if (!isControlRole(node.role))
                problems << QStringLiteral("not a control's role: ") + node.describe();
        }
        for (const Expected &wanted : expected) {
            // Stays "missing" unless some shown node has the role and the name.
            QString found = QStringLiteral("missing");
            for (const AccessibleNode &node : shown) {
                if (node.role != wanted.role || !matchesWhole(wanted.name, node.name))
                    continue;
                // Several nodes may fit the role and name, and one that passes is enough. With the
                // pattern ".+" and Selected, the tabs not selected are tried and passed over until
                // the selected one ends the loop. When none passes, the last one's problem is
                // reported.
                found = checkProblem(wanted, node);
                if (found.isEmpty())
                    break;
            }
            if (!found.isEmpty())
                problems << QStringLiteral("%1: %2 \"%3\"")
                                .arg(found, AccessibilityTree::roleName(wanted.role), wanted.name);
        }
        if (problems.isEmpty())
            return;
        QStringList lines;
        for (const AccessibleNode &node : shown)
            lines << QStringLiteral("  ") + node.describe();
        // QFAIL returns from this function only: the test is marked as failed, but the slot that
        // called checkScreen goes on with its next step.
        QFAIL(qPrintable(
            QStringLiteral("%1:\n%2\nits tree:\n%3")
                .arg(screen, problems.join(QLatin1Char('\n')), lines.join(QLatin1Char('\n')))));
    }

    // The shown control of this role and name, as a screen reader reaches it.
    QAccessibleInterface *control(QAccessible::Role role, const QString &name)
    {
        // The name is compared exactly here, not as a pattern, and the first match is taken. The
        // tree is walked anew on each call, so a button whose name has changed, as Mute to Unmute,
        // is found under its new name only.
        for (const AccessibleNode &node : AccessibilityTree::interactive(ui.window())) {
            if (node.role == role && node.name == name && node.object)
                return QAccessible::queryAccessibleInterface(node.object);
        }
        // Names the control in the log, since the QVERIFY around a failed press would show only
        // the expression.
        qWarning().noquote() << "no control" << AccessibilityTree::roleName(role) << name;
        return nullptr;
    }

    // Acts on the shown control of this role and name as a screen reader does, through its
    // accessible action, not the mouse.
    bool act(QAccessible::Role role, const QString &name, const QString &action)
    {
        QAccessibleInterface *target = control(role, name);
        QAccessibleActionInterface *actions = target ? target->actionInterface() : nullptr;
        // An action the control does not offer is a failure here, rather than a call without
        // effect that passes for a success.
        if (!actions || !actions->actionNames().contains(action))
            return false;
        actions->doAction(action);
        // True means the action was sent, not that it has had its effect; the callers wait for
        // that themselves.
        return true;
    }

    bool press(QAccessible::Role role, const QString &name)
    {
        // A check box is operated by its toggle action, everything else by press.
        return act(role, name,
                   role == QAccessible::CheckBox ? QAccessibleActionInterface::toggleAction()
                                                 : QAccessibleActionInterface::pressAction());
    }

    // Writes a slider's value as a screen reader does, through its value interface.
    bool setValue(const QString &name, double value)
    {
        // The value is in the slider's own unit: 30 on "Seek" is 30 seconds, 40 on "Volume" is 40
        // percent.
        QAccessibleInterface *slider = control(QAccessible::Slider, name);
        QAccessibleValueInterface *values = slider ? slider->valueInterface() : nullptr;
        if (!values)
            return false;
        values->setCurrentValue(value);
        return true;
    }

    QString numbersOf(const QString &name)
    {
        // Gives an empty string while the slider is not shown, so a QTRY_COMPARE on it simply
        // tries again.
        QAccessibleInterface *slider = control(QAccessible::Slider, name);
        QAccessibleValueInterface *values = slider ? slider->valueInterface() : nullptr;
        return values ? values->currentValue().toString() : QString();
    }

    static bool isControlRole(QAccessible::Role role)
    {
        // Only the role is filled in, so the answer rests on it alone and not on the states or the
        // name of a real node.
        AccessibleNode node;
        node.role = role;
        return node.isInteractive();
    }

    // Waits until the item shows and stands still.
    bool settled(const QString &objectName)
    {
        // The second wait matters after a page or pane change, when the item may already show but
        // still be moving.
        QQuickItem *item = ui.waitFor(objectName, loadMs);
        return item && ui.waitUntilStill(item, loadMs);
    }

    // Waits until the item of this name on the page on top (pages below keep theirs) shows and
    // stands still.
    bool settledOnPage(const QString &objectName)
    {
        QQuickItem *item = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                // Looked up afresh on each try, because the page on top may change or create its
                // items while the wait runs.
                item = ui.onPage(objectName);
                return item && UiFixture::isShown(item);
            },
            loadMs);
        return shown && ui.waitUntilStill(item, loadMs);
    }

    bool showPage(const QString &route, const QString &page, const QVariantMap &arguments = {})
    {
        Navigator::instance()->pushNamed(route, arguments);
        // The order matters: currentPage() is the new page only once waitForPage has succeeded.
        return ui.waitForPage(page, loadMs) && ui.waitUntilStill(ui.currentPage(), loadMs);
    }

    // Opens a dialog of the settings tab by its row's action and waits until it stands.
    bool openDialog(const QString &row, const QString &dialog)
    {
        // The rows of the settings tab are list items to a screen reader, so they are pressed in
        // that role.
        return press(QAccessible::ListItem, row) && settled(dialog);
    }

    void closeDialogs()
    {
        // Waits for the shared name "alertDialog" rather than the dialog's own, so one function
        // closes each of them. The wait keeps a dialog on its way out from being found by the next
        // check.
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(!ui.find(QStringLiteral("alertDialog")));
    }

    MediaPlayer *player()
    {
        // Fetched from the page on top at each use rather than kept, as the player belongs to the
        // page. Null when there is no such view, so thePlayer tests it before using it.
        QQuickItem *view = ui.onPage(QStringLiteral("VideoPlayerTwo"));
        return view ? view->property("player").value<MediaPlayer *>() : nullptr;
    }

    bool showControls()
    {
        QQuickItem *box = ui.onPage(QStringLiteral("videoBox"));
        // Points 60 pixels above the middle of the video. Without a video box it falls back to a
        // fixed point, halfway across the 1100 pixel wide window.
        ui.moveMouse(box ? UiFixture::centreOf(box) - QPoint(0, 60) : QPoint(550, 300));
        return QTest::qWaitFor([&] {
            QQuickItem *layer =
                ui.findIn(QStringLiteral("videoControls"), QStringLiteral("controlsLayer"));
            // Full opacity means the fade has ended. The tests call this before they reach for a
            // slider, because control() finds only what is shown.
            return ui.findIn(QStringLiteral("videoControls"), QStringLiteral("seekBar")) && layer &&
                   layer->opacity() == 1.0;
        });
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase makes Qt Test skip every slot of the class, so without the
        // back-end none of them fails.
        QUORVEL_SKIP_WITHOUT_REFERENCE_BACKEND();
        // As a screen reader's presence does, before any control is made.
        QVERIFY(AccessibilityTree::activate());
        QVERIFY(ui.start());
        // A fixed size keeps the layout the same on each run.
        ui.resize(1100, 760);
    }

    void cleanupTestCase()
    {
        qInfo("%d of %d controls named on %d screens and dialogs", namedCount, controlCount,
              screens);
    }

    void theSignInPane()
    {
        QVERIFY(ui.waitForPage(QStringLiteral("AuthScreen"), loadMs));
        QVERIFY(settled(QStringLiteral("tryCourseLink")));
        // The password field is expected with an empty name and with its label as the description,
        // since Qt 6.4 withholds the name. The empty braces between them leave the value
        // unchecked.
        checkScreen(QStringLiteral("sign-in"),
                    {{QAccessible::EditableText, QStringLiteral("Enter Your UserName")},
                     {QAccessible::EditableText,
                      QString(),
                      Expected::Nothing,
                      {},
                      QStringLiteral("Enter Your password")},
                     {QAccessible::Button, QStringLiteral("Show password")},
                     {QAccessible::Button, QStringLiteral("Login")},
                     {QAccessible::Link, QStringLiteral("Register")},
                     {QAccessible::Link, QStringLiteral("Try Our Course")},
                     {QAccessible::PageTab, QStringLiteral("Login Account")}});
    }

    void theRegistrationPane()
    {
        QQuickItem *screen = ui.find(QStringLiteral("AuthScreen"));
        QVERIFY(screen);
        QVERIFY(press(QAccessible::Link, QStringLiteral("Register")));
        // Both panes belong to one AuthScreen, so no new page is waited for: currentPane tells
        // which one is chosen, and the wait for the link below lets the pane come to rest.
        QTRY_COMPARE(screen->property("currentPane").toInt(), 1);
        QVERIFY(settled(QStringLiteral("loginLink")));
        checkScreen(QStringLiteral("registration"),
                    {{QAccessible::EditableText, QStringLiteral("Enter Your User Name")},
                     {QAccessible::EditableText, QStringLiteral("Enter Your Email")},
                     {QAccessible::EditableText, QStringLiteral("Enter Your Phone")},
                     {QAccessible::EditableText,
                      QString(),
                      Expected::Nothing,
                      {},
                      QStringLiteral("Confirm Your password")},
                     {QAccessible::Button, QStringLiteral("National ID")},
                     {QAccessible::Button, QStringLiteral("Money Receipt")},
                     {QAccessible::Button, QStringLiteral("Register")},
                     {QAccessible::Link, QStringLiteral("Login")},
                     {QAccessible::PageTab, QStringLiteral("Create Account")}});
        // Goes back through the link, which tests it as well and leaves the sign-in pane for the
        // slots that follow.
        QVERIFY(press(QAccessible::Link, QStringLiteral("Login")));
        QTRY_COMPARE(screen->property("currentPane").toInt(), 0);
    }

    void theCodeScreen()
    {
        // Opened by its route, without registering an account first. It lies on top of the sign-in
        // page, which the pop at the end uncovers again.
        QVERIFY(showPage(QStringLiteral("otp"), QStringLiteral("OtpScreen")));
        // The countdown runs: "Resend" waits and says so (Qt 6.4 passes no disabled state on).
        checkScreen(QStringLiteral("code"),
                    {{QAccessible::EditableText, QStringLiteral("Enter OTP")},
                     {QAccessible::Button,
                      QStringLiteral("Resend.*"),
                      Expected::Nothing,
                      {},
                      QStringLiteral("Available when the countdown ends")},
                     {QAccessible::Button, QStringLiteral("Verify")},
                     {QAccessible::Button, QStringLiteral("Back")}});
        Navigator::instance()->pop();
        QVERIFY(ui.waitForPage(QStringLiteral("AuthScreen")));
    }

    void theHomeTabs()
    {
        QVERIFY(ReferenceAccounts::signInAsStudent());
        // Removes the pages below too, so the sign-in screen does not remain under the home page.
        Navigator::instance()->pushNamedAndRemoveAll(QStringLiteral("home_layout"));
        QVERIFY(ui.waitForPage(QStringLiteral("HomeLayout"), loadMs));
        QVERIFY(settled(QStringLiteral("categoryTile0")));
        // The bottom bar's items, one of them the tab shown.
        const Expected tabs[] = {
            {QAccessible::ListItem, QStringLiteral(".+"), Expected::NotSelected},
            {QAccessible::ListItem, QStringLiteral(".+"), Expected::Selected}};
        // The two tab patterns together demand at least one selected list item and one that is
        // not, whichever tab is open.
        checkScreen(QStringLiteral("catalogue tab"),
                    {tabs[0], tabs[1], {QAccessible::Button, QStringLiteral("Mathematics")}});

        QVERIFY(press(QAccessible::ListItem, QStringLiteral("Profile")));
        QVERIFY(settled(QStringLiteral("changePasswordButton")));
        // The profile tab has three password fields, told apart by their descriptions alone, as
        // their names are all empty.
        checkScreen(QStringLiteral("profile tab"),
                    {tabs[0],
                     tabs[1],
                     {QAccessible::EditableText, QStringLiteral("Name")},
                     {QAccessible::EditableText, QStringLiteral("Email")},
                     {QAccessible::EditableText, QStringLiteral("Phone")},
                     {QAccessible::Button, QStringLiteral("Update")},
                     {QAccessible::EditableText,
                      QString(),
                      Expected::Nothing,
                      {},
                      QStringLiteral("Old Password")},
                     {QAccessible::EditableText,
                      QString(),
                      Expected::Nothing,
                      {},
                      QStringLiteral("New Password")},
                     {QAccessible::EditableText,
                      QString(),
                      Expected::Nothing,
                      {},
                      QStringLiteral("Confirm Password")},
                     {QAccessible::Button, QStringLiteral("Show password")}});

        QVERIFY(press(QAccessible::ListItem, QStringLiteral("Settings")));
        QVERIFY(settled(QStringLiteral("versionRow")));
        // Read from the program rather than assumed, so the test holds in either mode and still
        // catches a box that shows the wrong one.
        const bool dark = Utils::instance()->appMode() == Utils::AppMode::Dark;
        // Here the selected tab is also asked for by name, which the general patterns cannot do.
        checkScreen(QStringLiteral("settings tab"),
                    {tabs[0],
                     tabs[1],
                     {QAccessible::CheckBox, QStringLiteral("Dark Mode"),
                      dark ? Expected::Checked : Expected::Unchecked},
                     {QAccessible::ListItem, QStringLiteral("App Theme")},
                     {QAccessible::ListItem, QStringLiteral("Logout")},
                     {QAccessible::ListItem, QStringLiteral("Delete Account")},
                     {QAccessible::ListItem, QStringLiteral("App Version")},
                     {QAccessible::ListItem, QStringLiteral("Settings"), Expected::Selected}});
    }

    void theSettingsDialogs()
    {
        // The settings tab is still open from theHomeTabs. Each dialog is closed before the next
        // one opens.
        QVERIFY(openDialog(QStringLiteral("App Version"), QStringLiteral("aboutDialog")));
        checkScreen(QStringLiteral("About dialog"),
                    {{QAccessible::Dialog, QStringLiteral("App Version")},
                     {QAccessible::Link, QStringLiteral("https:.+")}});
        closeDialogs();

        QVERIFY(
            openDialog(QStringLiteral("Delete Account"), QStringLiteral("deleteAccountDialog")));
        // Names are patterns, so the question mark is escaped. Unescaped it would make the last
        // "t" optional and the real title, which ends in "?", would not match.
        checkScreen(QStringLiteral("delete-account dialog"),
                    {{QAccessible::Dialog,
                      QStringLiteral("Are you sure you want to delete your account\\?")},
                     {QAccessible::Button, QStringLiteral("Cancel")},
                     {QAccessible::Button, QStringLiteral("Delete")}});
        // Cancel and not Delete: the account is needed by the tests that follow.
        QVERIFY(press(QAccessible::Button, QStringLiteral("Cancel")));
        QTRY_VERIFY(!ui.find(QStringLiteral("alertDialog")));

        QVERIFY(openDialog(QStringLiteral("App Theme"), QStringLiteral("colorPickerDialog")));
        // The two Arabic button labels read "the default colour" and "choosing the colour".
        checkScreen(QStringLiteral("accent colour dialog"),
                    {{QAccessible::Dialog, QStringLiteral("App Theme")},
                     {QAccessible::Button, QStringLiteral("اللون الافتراضي")},
                     {QAccessible::Button, QStringLiteral("اختيار اللون")}});
        closeDialogs();
    }

    void theUpdateDialog()
    {
        // The signal is emitted by hand, so the dialog appears without asking any server. The
        // version given here must turn up in the dialog's title.
        emit UpdateChecker::instance()->updateAvailable(
            QStringLiteral("9.9.9"), QUrl(QStringLiteral("https://example.com/download")));
        QVERIFY(settled(QStringLiteral("updateDownloadButton")));
        checkScreen(QStringLiteral("update dialog"),
                    {{QAccessible::Dialog, QStringLiteral("Quorvel 9.9.9 is available")},
                     {QAccessible::Button, QStringLiteral("Download")},
                     {QAccessible::Button, QStringLiteral("Close")}});
        // This dialog is waited for under its own name, so closeDialogs, which looks for
        // "alertDialog", does not serve here.
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(!ui.find(QStringLiteral("updateAvailableDialog")));
    }

    // What comes by itself, a message and the loading overlay, reaches the reader as an alert
    // named by what it says.
    void changesByThemselvesAreAnnounced()
    {
        AlertListener listener;
        Alerts::snack(Alerts::SnakState::failed, QStringLiteral("No connection"));
        MyLoading::show();
        MyLoading::dismis();
        Alerts::snack(Alerts::SnakState::failed, QStringLiteral("No connection"));
        // Compared at once, with no event loop run between: each alert must be sent during its
        // call. Three are expected from four calls, as hiding the overlay announces nothing, and
        // the same message sent twice must be heard twice.
        QCOMPARE(listener.alerts,
                 (QStringList{QStringLiteral("No connection"), QStringLiteral("Loading"),
                              QStringLiteral("No connection")}));
        // The message must be gone before the next test walks the window, or it would be part of
        // that screen.
        QVERIFY(ui.waitUntilNoMessage());
    }

    void theCatalogueDown()
    {
        // The home page still shows the settings tab, so the way down starts by going back to the
        // courses.
        QVERIFY(press(QAccessible::ListItem, QStringLiteral("Courses")));
        QVERIFY(settled(QStringLiteral("categoryTile0")));
        QVERIFY(press(QAccessible::Button, QStringLiteral("Mathematics")));
        QVERIFY(ui.waitForPage(QStringLiteral("ChildCategory"), loadMs));
        // The home page below has a "categoryTile0" of its own, so the tile is looked for on the
        // page on top only.
        QVERIFY(settledOnPage(QStringLiteral("categoryTile0")));
        checkScreen(QStringLiteral("a category"),
                    {{QAccessible::Button, QStringLiteral("Algebra")},
                     {QAccessible::Button, QStringLiteral("Back")},
                     {QAccessible::PageTab, QStringLiteral("Videos")}});

        QVERIFY(press(QAccessible::Button, QStringLiteral("Algebra")));
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen"), loadMs));
        QVERIFY(settledOnPage(QStringLiteral("lessonTile0")));
        // Lesson titles come from the back-end, so no title is written into the expectation.
        checkScreen(QStringLiteral("a lessons grid"),
                    {{QAccessible::Button, QStringLiteral(".+")},
                     {QAccessible::Button, QStringLiteral("Back")}});
    }

    void thePlayer()
    {
        QQuickItem *tile = ui.onPage(QStringLiteral("lessonTile0"));
        QVERIFY(tile);
        // The title is read from the tile itself, so the test opens whichever lesson comes first.
        QVERIFY(press(QAccessible::Button, tile->property("title").toString()));
        QVERIFY(ui.waitForPage(QStringLiteral("PlayingVideo"), loadMs));
        // The engine counts as playing before the file is in; the bar's numbers need its length.
        QTRY_VERIFY_WITH_TIMEOUT(player() && player()->playing() && player()->duration() > 0,
                                 loadMs);
        QVERIFY(showControls());
        // The sliders' values as words in their descriptions (Qt 6.4 passes no value text on),
        // their numbers in seconds and in percent; the clip is 110 s long.
        const QString volume = QString::number(qRound(player()->volume()));
        // The lesson is playing, so the seek bar's place is left open as digits, while its length
        // is fixed: 110 s is 01:50. The volume is read from the player just before; at 70 the
        // slider must say "70 %" and "70 from 0 to 100".
        checkScreen(QStringLiteral("the player"),
                    {{QAccessible::Button, QStringLiteral("Pause")},
                     {QAccessible::Button, QStringLiteral("Mute")},
                     {QAccessible::Slider,
                      QStringLiteral("Volume"),
                      Expected::Nothing,
                      {},
                      volume + QStringLiteral(" %"),
                      volume + QStringLiteral(" from 0 to 100")},
                     {QAccessible::Slider,
                      QStringLiteral("Seek"),
                      Expected::Nothing,
                      {},
                      QStringLiteral("\\d\\d:\\d\\d of 01:50"),
                      QStringLiteral("\\d+ from 0 to 110")},
                     {QAccessible::Button, QStringLiteral("Full screen")},
                     {QAccessible::Button, QStringLiteral("Quality")},
                     {QAccessible::Button, QStringLiteral("Back")}});
        // The time is readable text, though not a control.
        const QList<AccessibleNode> nodes = AccessibilityTree::walk(ui.window());
        // Matches a text such as "00:03 / 01:50". The whole tree is walked because static text is
        // not among the interactive nodes.
        QVERIFY(std::any_of(nodes.begin(), nodes.end(), [&](const AccessibleNode &node) {
            return node.role == QAccessible::StaticText &&
                   matchesWhole(QStringLiteral("[\\d:]+ / [\\d:]+"), node.name);
        }));
    }

    // The sliders' values follow the player: a paused seek to 01:23, a mute and an unmute.
    void theSlidersFollowThePlayer()
    {
        // Paused first, or the position would run on from 83 s while the screen is being checked.
        QVERIFY(press(QAccessible::Button, QStringLiteral("Pause")));
        QTRY_VERIFY(!player()->playing());
        // Runs the event loop until the seek has finished. 83 s is 1 × 60 + 23, hence "01:23" in
        // the description and 83 in the numbers.
        QVERIFY(QCoro::waitFor(player()->seekAndWait(83 * second)));
        QVERIFY(showControls());
        checkScreen(QStringLiteral("the player paused at 01:23"),
                    {{QAccessible::Button, QStringLiteral("Play")},
                     {QAccessible::Slider,
                      QStringLiteral("Seek"),
                      Expected::Nothing,
                      {},
                      QStringLiteral("01:23 of 01:50"),
                      QStringLiteral("83 from 0 to 110")}});

        QVERIFY(press(QAccessible::Button, QStringLiteral("Mute")));
        // Muting shows as volume 0 in the player, and the slider must say "Muted" in place of "0
        // %".
        QTRY_COMPARE(player()->volume(), 0.0);
        QVERIFY(showControls());
        checkScreen(QStringLiteral("the player muted"),
                    {{QAccessible::Button, QStringLiteral("Unmute")},
                     {QAccessible::Slider,
                      QStringLiteral("Volume"),
                      Expected::Nothing,
                      {},
                      QStringLiteral("Muted"),
                      QStringLiteral("0 from 0 to 100")}});
        QVERIFY(press(QAccessible::Button, QStringLiteral("Unmute")));
        // Only asks for sound again, not for a certain level.
        QTRY_VERIFY(player()->volume() > 0);
        // The next test begins by pressing "Pause", a name the button has only while playing.
        QVERIFY(press(QAccessible::Button, QStringLiteral("Play")));
        QTRY_VERIFY(player()->playing());
    }

    // A screen reader sets the sliders and steps them by their actions; afterwards they
    // follow the player again.
    void aReaderSetsTheSliders()
    {
        // The division drops the fraction: 30.9 s counts as 30, but 29.9 s counts as 29, so a seek
        // may land up to a second late and not early.
        const auto playerSeconds = [this] { return player()->position() / second; };
        QVERIFY(press(QAccessible::Button, QStringLiteral("Pause")));
        QTRY_VERIFY(!player()->playing());
        QVERIFY(showControls());

        QVERIFY(setValue(QStringLiteral("Seek"), 30));
        QTRY_COMPARE(playerSeconds(), 30);
        QVERIFY(showControls());
        // One step of the seek slider is 10 s: from 30 to 40, and back to 30 with the decrease
        // below.
        QVERIFY(act(QAccessible::Slider, QStringLiteral("Seek"),
                    QAccessibleActionInterface::increaseAction()));
        QTRY_COMPARE(playerSeconds(), 40);
        QVERIFY(showControls());
        QVERIFY(act(QAccessible::Slider, QStringLiteral("Seek"),
                    QAccessibleActionInterface::decreaseAction()));
        QTRY_COMPARE(playerSeconds(), 30);
        // Now the player moves without the slider: after the reader's writes and steps, the slider
        // must still show where the player is.
        QVERIFY(QCoro::waitFor(player()->seekAndWait(50 * second)));
        QVERIFY(showControls());
        QTRY_COMPARE(numbersOf(QStringLiteral("Seek")), QStringLiteral("50"));

        QVERIFY(setValue(QStringLiteral("Volume"), 40));
        QTRY_COMPARE(player()->volume(), 40.0);
        QVERIFY(showControls());
        // One step of the volume is 5: from 40 to 45, and back to 40 below.
        QVERIFY(act(QAccessible::Slider, QStringLiteral("Volume"),
                    QAccessibleActionInterface::increaseAction()));
        QTRY_COMPARE(player()->volume(), 45.0);
        QVERIFY(act(QAccessible::Slider, QStringLiteral("Volume"),
                    QAccessibleActionInterface::decreaseAction()));
        QTRY_COMPARE(player()->volume(), 40.0);
        // Set on the player directly, to see that the volume slider too still follows after being
        // written to.
        player()->setVolume(70);
        QVERIFY(showControls());
        QTRY_COMPARE(numbersOf(QStringLiteral("Volume")), QStringLiteral("70"));

        QVERIFY(press(QAccessible::Button, QStringLiteral("Play")));
        QTRY_VERIFY(player()->playing());
    }

    void theQualitySheet()
    {
        QQuickItem *view = ui.onPage(QStringLiteral("VideoPlayerTwo"));
        QVERIFY(view);
        // Opens the sheet by calling the view's method by name, so the controls need not be on
        // screen. A failed call shows in the wait below, as the sheet would not open.
        QMetaObject::invokeMethod(view, "openQualitySheet");
        QObject *sheet = view->findChild<QObject *>(QStringLiteral("qualitySheet"));
        QVERIFY(sheet);
        // 1.0 is the sheet fully open; before that its rows are still sliding in.
        QTRY_COMPARE(sheet->property("position").toReal(), 1.0);
        // The lesson plays in 360 at this point. For the others, "(?!Playing).*" accepts any
        // description that does not begin with "Playing", an empty one included.
        checkScreen(QStringLiteral("quality sheet"), {{QAccessible::ListItem,
                                                       QStringLiteral("360"),
                                                       Expected::Nothing,
                                                       {},
                                                       QStringLiteral("Playing")},
                                                      {QAccessible::ListItem,
                                                       QStringLiteral("720"),
                                                       Expected::Nothing,
                                                       {},
                                                       QStringLiteral("(?!Playing).*")},
                                                      {QAccessible::ListItem,
                                                       QStringLiteral("1080"),
                                                       Expected::Nothing,
                                                       {},
                                                       QStringLiteral("(?!Playing).*")}});
        // The reader's choice switches the quality, and the switch is announced.
        AlertListener listener;
        QVERIFY(press(QAccessible::ListItem, QStringLiteral("720")));
        QTRY_VERIFY(!sheet->property("visible").toBool());
        // Exactly one alert, already there when the sheet has closed: the switch may not be
        // announced twice or together with something else.
        QCOMPARE(listener.alerts, QStringList{QStringLiteral("Quality 720")});
    }

    // The end of the lesson reaches the reader, played there by the real player.
    void aFinishedLessonIsAnnounced()
    {
        // The switch above plays on from where it was once the new file has loaded; a seek
        // before that fails or is undone.
        const qint64 switchedAt = player()->position();
        // Half a second beyond the old place proves that the new file is really running: switched
        // at 20 s, the wait ends after 20.5 s.
        QTRY_VERIFY_WITH_TIMEOUT(
            player()->playing() && player()->position() > switchedAt + second / 2, loadMs);
        // Made only after the switch has settled, so the list starts empty and holds what the end
        // of the lesson sends.
        AlertListener listener;
        // Goes to 2 s before the end, 108 s of 110, and lets the rest play, so that completion
        // comes from playing and not from the seek.
        QVERIFY(QCoro::waitFor(player()->seekAndWait(player()->duration() - 2 * second)));
        QTRY_VERIFY_WITH_TIMEOUT(player()->completed(), loadMs);
        // Tried repeatedly, since the alert may come a little after the player reports completion.
        QTRY_COMPARE(listener.alerts, QStringList{QStringLiteral("Lesson finished")});
    }
};

QUORVEL_TEST_MAIN(TestAccessibleNames)
#include "tst_accessible_names.moc"
