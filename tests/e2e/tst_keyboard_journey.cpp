// The whole program with the keyboard alone, in the real window against the reference
// back-end: register up to the code screen and type the e-mailed code, sign in, walk the
// catalogue to a lesson and play it (pause, seek, volume, quality, fullscreen), change the
// appearance, open About and the keyboard map, and sign out. No mouse event reaches the program
// on the way: one would fail the test. Every stop of the Tab key belongs to what is shown on
// top, stands in the order written out for its screen and wears the focus ring.
#include "core/media/player/media_player.h"
#include "core/routes/navigator.h"
#include "core/themes/colors.h"
#include "keyboard_walk.h"
#include "manual_timer.h"
#include "presentation/downloads/download_queue.h"
#include "presentation/screens/videos/player/video_player_two_state.h"
#include "reference_accounts.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

namespace {

constexpr qint64 second = 1'000'000;

// Counts the mouse's own events (not those made from touch) that reach the program.
class MouseWatch : public QObject
{
public:
    int count = 0;
    QStringList seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        bool fromMouse = false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            fromMouse = static_cast<QMouseEvent *>(event)->source() == Qt::MouseEventNotSynthesized;
            break;
        case QEvent::Wheel:
            fromMouse = static_cast<QWheelEvent *>(event)->source() == Qt::MouseEventNotSynthesized;
            break;
        default:
            break;
        }
        // Each event travels through several receivers; the window is where it enters.
        if (fromMouse && watched->isWindowType()) {
            ++count;
            seen << QStringLiteral("%1 on %2").arg(event->type()).arg(watched->objectName());
        }
        return false;
    }
};

} // namespace

class TestKeyboardJourney : public QObject
{
    Q_OBJECT

    ManualTimers m_timers;
    UiFixture ui;
    MouseWatch m_mouse;
    Navigator *navigator = Navigator::instance();
    QString m_email;

    KeyboardWalk keys{ui};

    QString focusPath() const { return keys.focusPath(); }
    QString focusName() const { return keys.focusName(); }
    QQuickItem *focused() const { return keys.focused(); }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        keys.key(key, modifiers);
    }
    bool ringShownOn(QQuickItem *item) const { return keys.ringShownOn(item); }

    void typeText(const QString &text) { ui.typeText(text); }

    MediaPlayer *player() const
    {
        QQuickItem *view = ui.onPage(QStringLiteral("VideoPlayerTwo"));
        return view ? view->property("player").value<MediaPlayer *>() : nullptr;
    }
    VideoPlayerTwoState *viewState() const
    {
        QQuickItem *view = ui.onPage(QStringLiteral("VideoPlayerTwo"));
        return view ? view->property("viewState").value<VideoPlayerTwoState *>() : nullptr;
    }
    bool isFullscreen() const
    {
        QQuickItem *view = ui.onPage(QStringLiteral("desktopVideoView"));
        return view && view->property("isFullscreen").toBool();
    }
    // What would happen in the time the one-shot timers wait for (the controls' 3 s).
    void letTimersRun()
    {
        const QList<ManualTimer *> timers = m_timers.made();
        for (ManualTimer *timer : timers) {
            if (!timer->repeating())
                timer->elapse();
        }
    }

    QString chosenFile(const char *picker) const
    {
        return ui.onPage(QLatin1String(picker))->property("currentFile").toString();
    }

    // Lets the messages go (they live on one-shot timers of ours) and waits until none shows.
    void dismissMessages()
    {
        letTimersRun();
        QVERIFY(ui.waitUntilNoMessage());
    }

    // In the file chooser a camera button opens (Space): the row'th file of the Pictures folder,
    // by the arrows and Enter.
    bool chooseInFileChooser(int row)
    {
        key(Qt::Key_Space);
        // The listing fills in the background; its rows take the keys once it stands still.
        QQuickItem *list = nullptr;
        const bool listed = QTest::qWaitFor([&] {
            list = focused();
            while (list && list->objectName() != QLatin1String("fileDialogListView"))
                list = list->parentItem();
            return list && list->property("count").toInt() > row &&
                   focusName().startsWith(QStringLiteral("fileDialogDelegate"));
        });
        if (!listed || !ui.waitUntilStill(list)) {
            qWarning() << "the file chooser shows no listing:" << focusPath();
            return false;
        }
        for (int i = 0; i < row; ++i)
            key(Qt::Key_Down);
        if (!QTest::qWaitFor(
                [&] { return focusName() == QStringLiteral("fileDialogDelegate%1").arg(row); })) {
            qWarning() << "the chooser's keys stayed on" << focusPath();
            return false;
        }
        key(Qt::Key_Return);
        return QTest::qWaitFor(
            [this] { return !focusPath().contains(QStringLiteral("fileDialog")); });
    }

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(TestEnvironment::useReferenceBackend(&why), qPrintable(why));
        QDir home(TestEnvironment::homePath());
        QVERIFY(home.mkpath(QStringLiteral("Pictures")));
        ReferenceAccounts::imageFile(home.filePath(QStringLiteral("Pictures")),
                                     QStringLiteral("card.png"), Qt::darkCyan);
        ReferenceAccounts::imageFile(home.filePath(QStringLiteral("Pictures")),
                                     QStringLiteral("receipt.jpg"), Qt::darkYellow);
        QVERIFY(ui.start());
        ui.resize(1100, 760);
        // The pointer rests outside the window: resting over the lesson's picture, it would
        // show the controls by itself (the window reports hover under a still pointer).
        QCursor::setPos(ui.window()->screen(), ui.window()->screen()->geometry().bottomRight());
        QTRY_VERIFY(!ui.window()->frameGeometry().contains(QCursor::pos()));
        qApp->installEventFilter(&m_mouse);
    }

    // Each step is done without the mouse.
    void cleanup()
    {
        QVERIFY2(m_mouse.count == 0, qPrintable(m_mouse.seen.join(QStringLiteral(", "))));
    }

    void cleanupTestCase() { qApp->removeEventFilter(&m_mouse); }

    // From the splash to the code screen: Tab stays in the pane in view, the registration pane
    // is filled and sent by keys, the images are chosen in the file chooser by keys.
    void registerUpToTheCode()
    {
        navigator->pushNamedAndRemoveAll(QStringLiteral("/"));
        QVERIFY(ui.waitForPage(QStringLiteral("SplashScreen")));
        ManualTimer *wait = m_timers.waitForRunning(15000);
        QVERIFY(wait);
        wait->elapse();
        QVERIFY(ui.waitForPage(QStringLiteral("AuthScreen")));
        QVERIFY(ui.waitUntilStill(ui.currentPage()));
        // Round the sign-in pane and back to its start, never into the other pane.
        QVERIFY(keys.walks({"fieldInput/loginEmail", "fieldInput/loginPassword",
                            "passwordToggle/fieldInput/loginPassword", "loginButton",
                            "registerLink", "tryCourseLink", "fieldInput/loginEmail"}));

        QVERIFY(keys.tabTo(QStringLiteral("registerLink")));
        key(Qt::Key_Return);
        QQuickItem *panes = ui.onPage(QStringLiteral("authPanes"));
        QTRY_COMPARE(panes->x(), -ui.currentPage()->width());
        QVERIFY(ui.waitUntilStill(ui.currentPage()));
        QVERIFY(keys.walks(
            {"fieldInput/registerName", "fieldInput/registerEmail", "fieldInput/registerPhone",
             "fieldInput/registerPassword", "passwordToggle/fieldInput/registerPassword",
             "fieldInput/registerConfirmation", "passwordToggle/fieldInput/registerConfirmation",
             "cameraButton/imageCard/nationalIdPicker", "cameraButton/imageCard/moneyReceiptPicker",
             "registerButton", "loginLink", "fieldInput/registerName"}));

        m_email = ReferenceAccounts::newEmail(QStringLiteral("keys"));
        typeText(QStringLiteral("Keyboard Student"));
        QVERIFY(keys.tabTo(QStringLiteral("fieldInput/registerEmail")));
        typeText(m_email);
        QVERIFY(keys.tabTo(QStringLiteral("fieldInput/registerPhone")));
        typeText(QStringLiteral("01000000000"));
        QVERIFY(keys.tabTo(QStringLiteral("fieldInput/registerPassword")));
        typeText(QStringLiteral("secret-keys"));
        QVERIFY(keys.tabTo(QStringLiteral("fieldInput/registerConfirmation")));
        typeText(QStringLiteral("secret-keys"));
        QVERIFY(keys.tabTo(QStringLiteral("cameraButton/imageCard/nationalIdPicker")));
        QVERIFY(chooseInFileChooser(0));
        QTRY_VERIFY(chosenFile("nationalIdPicker").endsWith(QStringLiteral("/card.png")));
        QVERIFY(keys.tabTo(QStringLiteral("cameraButton/imageCard/moneyReceiptPicker")));
        QVERIFY(chooseInFileChooser(1));
        QTRY_VERIFY(chosenFile("moneyReceiptPicker").endsWith(QStringLiteral("/receipt.jpg")));
        QVERIFY(keys.tabTo(QStringLiteral("registerButton")));
        // The pane scrolls down to the button the keyboard is on.
        QQuickItem *scroller = ui.onPage(QStringLiteral("registerScroller"));
        const QRectF button = focused()->mapRectToItem(scroller, focused()->boundingRect());
        QVERIFY2(button.top() >= 0 && button.bottom() <= scroller->height(),
                 qPrintable(QStringLiteral("%1..%2 of %3")
                                .arg(button.top())
                                .arg(button.bottom())
                                .arg(scroller->height())));
        key(Qt::Key_Return);
        QVERIFY(ui.waitForPage(QStringLiteral("OtpScreen")));
    }

    // The e-mailed code typed into the code field completes the registration, which leads
    // back to the registration pane.
    void typeTheCode()
    {
        QString code;
        QTRY_VERIFY_WITH_TIMEOUT(!(code = ReferenceAccounts::codeFromOutbox(m_email)).isEmpty(),
                                 20000);
        // The page takes the keyboard when its entrance ends.
        QVERIFY(ui.waitUntilStill(ui.currentPage()));
        // The resend button is a stop only once the countdown lets it be pressed.
        QVERIFY(keys.walks(
            {"appBarBackButton", "codeInput", "verifyButton", "appBarBackButton", "codeInput"}));
        typeText(code);
        QVERIFY(ui.waitForPage(QStringLiteral("AuthScreen"), 20000));
        dismissMessages();
    }

    // The sign-in pane by its link, the fields by Tab, and Enter from the password field.
    void signIn()
    {
        QVERIFY(ui.waitUntilStill(ui.currentPage()));
        QVERIFY(keys.tabTo(QStringLiteral("loginLink")));
        key(Qt::Key_Return);
        QQuickItem *panes = ui.onPage(QStringLiteral("authPanes"));
        QTRY_COMPARE(panes->x(), 0.0);
        const auto [email, password] = ReferenceAccounts::student();
        QVERIFY(keys.tabTo(QStringLiteral("fieldInput/loginEmail")));
        // A "?" typed into a field is text, not the keyboard map's shortcut.
        QTest::keyClick(ui.window(), '?');
        QCOMPARE(focused()->property("text").toString(), QStringLiteral("?"));
        QVERIFY(!ui.find(QStringLiteral("keyboardMapDialog")));
        key(Qt::Key_Backspace);
        typeText(email);
        QVERIFY(keys.walks({"fieldInput/loginPassword"}));
        typeText(password);
        key(Qt::Key_Return);
        QVERIFY(ui.waitForPage(QStringLiteral("HomeLayout"), 20000));
        dismissMessages();
    }

    // A category, its sub-category and a lesson: Tab into each grid, the arrows to a tile,
    // Enter to open it; the lessons grid scrolls to the tile the arrows reach.
    void openALesson()
    {
        QVERIFY(ui.waitFor(QStringLiteral("categoryTile1"), 20000));
        // The way to the downloads shows once the student's downloads are known.
        QTRY_VERIFY_WITH_TIMEOUT(DownloadQueue::instance()->available(), 10000);
        // The downloads and notes buttons on the app bar, the grid as one stop, then the bottom
        // bar's tabs.
        QVERIFY(keys.walks({"downloadsEntryButton", "notesListButton", "categoryTile0", "navItem0",
                            "navItem1", "navItem2", "downloadsEntryButton", "notesListButton",
                            "categoryTile0"}));
        key(Qt::Key_Right);
        QTRY_COMPARE(focusName(), QStringLiteral("categoryTile1"));
        key(Qt::Key_Left);
        QTRY_COMPARE(focusName(), QStringLiteral("categoryTile0"));
        key(Qt::Key_Return);
        QVERIFY(ui.waitForPage(QStringLiteral("ChildCategory"), 20000));
        QTRY_VERIFY_WITH_TIMEOUT(ui.onPage(QStringLiteral("categoryTile0")), 20000);
        QVERIFY(keys.walks({"appBarBackButton", "categoryTile0"}));
        key(Qt::Key_Return);
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen"), 20000));
        QTRY_VERIFY_WITH_TIMEOUT(ui.onPage(QStringLiteral("lessonTile0")), 20000);
        QVERIFY(keys.walks({"appBarBackButton", "lessonTile0"}));

        QQuickItem *grid = ui.onPage(QStringLiteral("lessonGrid"));
        // Down the grid, which scrolls to each tile the focus reaches (pages load on the way).
        for (int row = 1; row <= 8; ++row) {
            // The next page comes as the grid nears its end; below its last tile the arrow waits.
            QTRY_VERIFY_WITH_TIMEOUT(grid->property("count").toInt() > row * 3, 20000);
            key(Qt::Key_Down);
            QTRY_COMPARE(focusName(), QStringLiteral("lessonTile%1").arg(row * 3));
            QVERIFY(ringShownOn(focused()));
            const QRectF tile = focused()->mapRectToItem(grid, focused()->boundingRect());
            QVERIFY2(tile.top() >= 0 && tile.bottom() <= grid->height(),
                     qPrintable(QStringLiteral("tile %1 at %2..%3 of %4")
                                    .arg(row * 3)
                                    .arg(tile.top())
                                    .arg(tile.bottom())
                                    .arg(grid->height())));
        }
        key(Qt::Key_Right);
        QTRY_COMPARE(focusName(), QStringLiteral("lessonTile25"));
        for (int row = 0; row < 8; ++row)
            key(Qt::Key_Up);
        QTRY_COMPARE(focusName(), QStringLiteral("lessonTile1"));
        key(Qt::Key_Left);
        QTRY_COMPARE(focusName(), QStringLiteral("lessonTile0"));
        QCOMPARE(grid->property("contentY").toReal(), -grid->property("topMargin").toReal());
        // Tab leaves the grid: one stop for all its tiles.
        QVERIFY(keys.walks({"appBarBackButton", "lessonTile0"}));
        key(Qt::Key_Return);
        QVERIFY(ui.waitForPage(QStringLiteral("PlayingVideo"), 20000));
    }

    // The lesson by keys from the moment its page opens: a key shows the controls as the mouse
    // does, Space pauses and plays, the arrows seek and change the volume, Tab walks the bars,
    // which stay while the keyboard is in them, the quality sheet answers the arrows and
    // Enter, F and Escape enter and leave fullscreen.
    void playTheLesson()
    {
        QTRY_VERIFY_WITH_TIMEOUT(player() && player()->playing(), 20000);
        QQuickItem *layer = ui.onPage(QStringLiteral("controlsLayer"));
        QVERIFY(layer);
        QCOMPARE(layer->opacity(), 0.0);

        key(Qt::Key_Space);
        QTRY_VERIFY(!player()->playing());
        QTRY_COMPARE(layer->opacity(), 1.0);
        const qint64 paused = player()->position();
        key(Qt::Key_Right);
        QTRY_VERIFY2(qAbs(player()->position() - (paused + 2 * second)) < second / 2,
                     qPrintable(QString::number(player()->position())));
        const double volume = player()->volume();
        key(Qt::Key_Down);
        QTRY_COMPARE(player()->volume(), std::max(0.0, volume - 5));
        key(Qt::Key_Space);
        QTRY_VERIFY(player()->playing());

        // Into the bars and along them, left to right under the seek bar (the clips carry a
        // subtitle track, so the captions button stands before the quality one).
        QVERIFY(keys.walks({"seekBar", "playOrPauseButton", "volumeIcon", "fullscreenButton",
                            "captionsButton", "qualityButton"}));
        letTimersRun();
        QCOMPARE(layer->opacity(), 1.0);
        key(Qt::Key_Return);
        QTRY_VERIFY(focusName().startsWith(QStringLiteral("qualityRow")));
        QCOMPARE(focusName(), QStringLiteral("qualityRow360"));
        QVERIFY(ringShownOn(focused()));
        key(Qt::Key_Down);
        QTRY_COMPARE(focusName(), QStringLiteral("qualityRow720"));
        key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(
            viewState()->currentUrl().endsWith(QStringLiteral("/clip-720.mp4")), 20000);
        // Playing the new rendition: until the engine reports the old one stopped, it still
        // counts as playing, and a key pressed before the new file is in means something else.
        QTRY_VERIFY_WITH_TIMEOUT(player()->playing() && player()->videoSize().height() == 720,
                                 20000);
        // The sheet gave the keyboard back to its button.
        QCOMPARE(focusName(), QStringLiteral("qualityButton"));
        // Its slide out has ended before the next key.
        QObject *sheet = ui.onPage(QStringLiteral("VideoPlayerTwo"))
                             ->findChild<QObject *>(QStringLiteral("qualitySheet"));
        QVERIFY(sheet);
        QTRY_VERIFY(!sheet->property("visible").toBool());

        key(Qt::Key_F);
        QTRY_VERIFY(isFullscreen());
        // The fullscreen page's own controls take the keys once the page is up.
        QTRY_COMPARE(focusName(), QStringLiteral("fullscreenControls"));
        key(Qt::Key_Space);
        QTRY_VERIFY2(
            !player()->playing(),
            qPrintable(QStringLiteral("still playing, the keys on %1").arg(keys.focusPath())));
        key(Qt::Key_Escape);
        QTRY_VERIFY(!isFullscreen());
        QCOMPARE(ui.currentPage()->objectName(), QStringLiteral("PlayingVideo"));
        // Back on the page the keyboard is where it was; Space presses the focused button, and
        // Escape closes the sheet it opened.
        QCOMPARE(focusName(), QStringLiteral("qualityButton"));
        key(Qt::Key_Space);
        QTRY_VERIFY(focusName().startsWith(QStringLiteral("qualityRow")));
        key(Qt::Key_Escape);
        QTRY_COMPARE(focusName(), QStringLiteral("qualityButton"));
        // A media key carries no text, which QTest::keyClick would make up.
        QTest::sendKeyEvent(QTest::Click, ui.window(), Qt::Key_MediaTogglePlayPause, QString(),
                            Qt::NoModifier);
        QTRY_VERIFY(player()->playing());
        // Out of fullscreen, Escape leaves the lesson page where it is.
        key(Qt::Key_Escape);
        QCOMPARE(navigator->routeNames().last(), QStringLiteral("playVideo"));
    }

    // Out of the lesson and back up the catalogue with Escape.
    void leaveTheLesson()
    {
        QVERIFY(keys.tabTo(QStringLiteral("appBarBackButton")));
        key(Qt::Key_Return);
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
        QCOMPARE(focusName(), QStringLiteral("lessonTile0"));
        key(Qt::Key_Escape);
        QVERIFY(ui.waitForPage(QStringLiteral("ChildCategory")));
        key(Qt::Key_Escape);
        QVERIFY(ui.waitForPage(QStringLiteral("HomeLayout")));
        // The focus is back where it left the page.
        QCOMPARE(focusName(), QStringLiteral("categoryTile0"));
    }

    // The profile tab's two forms, in the order they stand.
    void profile()
    {
        QVERIFY(keys.tabTo(QStringLiteral("navItem0")));
        key(Qt::Key_Return);
        QTRY_VERIFY(ui.find(QStringLiteral("ProfileScreen")) &&
                    UiFixture::isShown(ui.find(QStringLiteral("ProfileScreen"))));
        QVERIFY(ui.waitUntilStill(ui.currentPage()));
        // The focus stays on the tab; on from there, round the bar and into the page.
        QVERIFY(keys.walks(
            {"navItem1", "navItem2", "fieldInput/profileName", "fieldInput/profileEmail",
             "fieldInput/profilePhone", "profileUpdateButton", "fieldInput/oldPassword",
             "passwordToggle/fieldInput/oldPassword", "fieldInput/newPassword",
             "passwordToggle/fieldInput/newPassword", "fieldInput/confirmPassword",
             "passwordToggle/fieldInput/confirmPassword", "changePasswordButton", "navItem0"}));
    }

    // Dark mode by its switch, the accent by the picker's keys, the About dialog and the
    // keyboard map by Enter, F1 and Escape (the focus returns to the row), and the sign-out.
    void settings()
    {
        QVERIFY(keys.tabTo(QStringLiteral("navItem2")));
        key(Qt::Key_Return);
        QTRY_VERIFY(ui.find(QStringLiteral("SettingScreen")) &&
                    UiFixture::isShown(ui.find(QStringLiteral("SettingScreen"))));
        QVERIFY(ui.waitUntilStill(ui.currentPage()));
        // "Share App" does nothing, so it is no stop.
        QVERIFY(keys.walks({"darkModeSwitch", "appThemeRow", "logoutRow", "deleteAccountRow",
                            "versionRow", "upNextSwitch", "navItem0", "navItem1", "navItem2",
                            "darkModeSwitch"}));
        const bool wasDark = AppColors::scheme().isDark();
        key(Qt::Key_Space);
        QTRY_COMPARE(AppColors::scheme().isDark(), !wasDark);
        QVERIFY(ui.waitForSchemeColours());

        QVERIFY(keys.walks({"appThemeRow"}));
        key(Qt::Key_Return);
        QQuickItem *dialog = ui.waitFor(QStringLiteral("colorPickerDialog"));
        QVERIFY(dialog);
        QVERIFY(ui.waitUntilStill(dialog));
        // Tab stays in the dialog.
        QVERIFY(keys.walks({"saturationValueArea", "hueTrack", "defaultColorButton",
                            "chooseColorButton", "saturationValueArea", "hueTrack"}));
        const QColor accent = AppColors::scheme().primary();
        for (int i = 0; i < 12; ++i)
            key(Qt::Key_Right);
        QVERIFY(keys.tabTo(QStringLiteral("chooseColorButton")));
        key(Qt::Key_Return);
        QTRY_VERIFY(AppColors::scheme().primary() != accent);
        QTRY_VERIFY(!ui.find(QStringLiteral("colorPickerDialog")));
        QCOMPARE(focusName(), QStringLiteral("appThemeRow"));

        QVERIFY(keys.tabTo(QStringLiteral("versionRow")));
        key(Qt::Key_Return);
        QVERIFY(ui.waitFor(QStringLiteral("aboutDialog")));
        QVERIFY(keys.walks({"makerCredit", "makerCredit"}));
        key(Qt::Key_Escape);
        QTRY_VERIFY(!ui.find(QStringLiteral("aboutDialog")));
        QCOMPARE(focusName(), QStringLiteral("versionRow"));
        QVERIFY(ringShownOn(focused()));

        key(Qt::Key_F1);
        QQuickItem *map = ui.waitFor(QStringLiteral("keyboardMapDialog"));
        QVERIFY(map);
        QVERIFY(ui.waitUntilStill(map));
        ui.screenshot(QStringLiteral("keyboard-map-") + (AppColors::scheme().isDark()
                                                             ? QStringLiteral("dark")
                                                             : QStringLiteral("light")));
        key(Qt::Key_Escape);
        QTRY_VERIFY(!ui.find(QStringLiteral("keyboardMapDialog")));
        QCOMPARE(focusName(), QStringLiteral("versionRow"));

        QVERIFY(keys.tabTo(QStringLiteral("logoutRow")));
        key(Qt::Key_Return);
        QVERIFY(ui.waitForPage(QStringLiteral("AuthScreen"), 20000));
    }
};

QUORVEL_TEST_MAIN(TestKeyboardJourney)
#include "tst_keyboard_journey.moc"
