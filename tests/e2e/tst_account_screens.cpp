// The account screens in the real window: the splash, the two panes of the sign-in screen, the
// registration form refusing an untouched submit, and the code screen with its countdown and
// its six cells, in both appearances, with screenshots of each.
#include "core/routes/navigator.h"
#include "manual_timer.h"
#include "presentation/screens/auth/cubit/auth_cubit.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {

// The text shown by the item of this name inside `owner` (a field, a picker).
QString shownText(QQuickItem *owner, const char *objectName)
{
    auto *item = owner ? UiFixture::findBelow(owner, QLatin1String(objectName)) : nullptr;
    if (!item || !item->isVisible())
        return QString();
    return item->property("text").toString();
}

} // namespace

class TestAccountScreens : public QObject
{
    Q_OBJECT

    ManualTimers m_timers;
    UiFixture ui;
    Navigator *navigator = Navigator::instance();

    // The wait or countdown the current screen has started.
    ManualTimer *runningTimer() const { return m_timers.waitForRunning(15000); }

    // The splash of a new run, until it hands over to the sign-in screen.
    bool passTheSplash(const QString &mode)
    {
        // A message left by the previous test lives on a timer of ours: let it go first, so
        // that the splash is pictured alone.
        const QList<ManualTimer *> running = m_timers.made();
        for (ManualTimer *timer : running)
            timer->elapse();
        navigator->pushNamedAndRemoveAll(QStringLiteral("/"));
        if (!ui.waitForPage(QStringLiteral("SplashScreen")))
            return false;
        ManualTimer *wait = runningTimer();
        if (!wait)
            return false;
        if (!ui.waitUntilStill(ui.currentPage())) // the logo's fade-in
            return false;
        ui.screenshot(QStringLiteral("account-splash-") + mode);
        if (navigator->routeNames() != QStringList{QStringLiteral("/")})
            return false;
        wait->elapse();
        return ui.waitForPage(QStringLiteral("AuthScreen"));
    }

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(TestEnvironment::useReferenceBackend(&why), qPrintable(why));
        QVERIFY(ui.start());
        ui.resize(1100, 760);
    }

    void screens_data() { UiFixture::addBrightnessRows(); }

    void screens()
    {
        QFETCH(bool, dark);
        const QString mode = UiFixture::useBrightness(dark);
        QVERIFY(ui.waitForSchemeColours());
        QVERIFY(passTheSplash(mode));
        QCOMPARE(navigator->routeNames(), QStringList{QStringLiteral("auth")});

        QVERIFY(ui.waitFor(QStringLiteral("tryCourseLink")));
        QVERIFY(ui.waitUntilStill(ui.currentPage())); // the links rise into place
        ui.screenshot(QStringLiteral("account-login-") + mode);

        QVERIFY(ui.click(ui.onPage(QStringLiteral("registerLink"))));
        QVERIFY(ui.waitUntilStill(ui.currentPage())); // the slide and the delayed links
        ui.screenshot(QStringLiteral("account-register-") + mode);

        // Pressing "Register" on the untouched pane: every rule's message, nothing sent.
        QSignalSpy states(AuthCubit::instance(), &AuthCubit::stateChanged);
        QQuickItem *scroller = ui.onPage(QStringLiteral("registerScroller"));
        QVERIFY(scroller);
        scroller->setProperty("contentY",
                              scroller->property("contentHeight").toReal() - scroller->height());
        QVERIFY(ui.waitForFrame());
        QVERIFY(ui.click(ui.onPage(QStringLiteral("registerButton"))));
        QTRY_COMPARE(shownText(ui.onPage(QStringLiteral("registerName")), "fieldError"),
                     QStringLiteral("This field is required"));
        QCOMPARE(shownText(ui.onPage(QStringLiteral("registerEmail")), "fieldError"),
                 QStringLiteral("enter mail"));
        QCOMPARE(shownText(ui.onPage(QStringLiteral("registerPhone")), "fieldError"),
                 QStringLiteral("This field is required"));
        QCOMPARE(shownText(ui.onPage(QStringLiteral("registerPassword")), "fieldError"),
                 QStringLiteral("password lenght"));
        QCOMPARE(shownText(ui.onPage(QStringLiteral("registerConfirmation")), "fieldError"),
                 QStringLiteral("password lenght"));
        QCOMPARE(shownText(ui.onPage(QStringLiteral("nationalIdPicker")), "imageError"),
                 QStringLiteral("image is required"));
        QCOMPARE(shownText(ui.onPage(QStringLiteral("moneyReceiptPicker")), "imageError"),
                 QStringLiteral("image is required"));
        ui.screenshot(QStringLiteral("account-register-invalid-bottom-") + mode);
        scroller->setProperty("contentY", 0);
        QVERIFY(ui.waitForFrame());
        ui.screenshot(QStringLiteral("account-register-invalid-") + mode);
        QTest::qWait(100); // a short chance for a wrongly sent registration to show itself
        QCOMPARE(navigator->routeNames(), QStringList{QStringLiteral("auth")});
        QVERIFY(states.isEmpty());

        // The code screen, counting down, with three characters typed.
        navigator->pushNamed(QStringLiteral("otp"));
        QVERIFY(ui.waitForPage(QStringLiteral("OtpScreen")));
        ManualTimer *countdown = runningTimer();
        QVERIFY(countdown);
        QCOMPARE(shownText(ui.currentPage(), "resendLabel"), QStringLiteral("Resend Code 02:00"));
        QVERIFY(!ui.onPage(QStringLiteral("resendButton"))->isEnabled());
        for (int second = 0; second < 3; ++second)
            countdown->elapse();
        QCOMPARE(shownText(ui.currentPage(), "resendLabel"), QStringLiteral("Resend Code 01:57"));
        QQuickItem *input = ui.onPage(QStringLiteral("codeInput"));
        QVERIFY(ui.click(input));
        QTRY_VERIFY(input->hasActiveFocus());
        ui.typeText(QStringLiteral("4a7"));
        // The characters' turn-in (the cursor blinks for ever, so only the typed cells count).
        for (const char *cell : {"codeCellText0", "codeCellText1", "codeCellText2"})
            QVERIFY(ui.waitUntilStill(ui.onPage(QLatin1String(cell))));
        ui.screenshot(QStringLiteral("account-otp-") + mode);

        // The sixth character completes the code (the registration is sent and refused: the
        // request is empty); a seventh is refused.
        ui.typeText(QStringLiteral("b9c"));
        QCOMPARE(input->property("text").toString(), QStringLiteral("4a7b9c"));
        QVERIFY(!input->hasActiveFocus());
        QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty(), 20000);
        QCOMPARE(states.first().at(0).value<AuthCubit::State>(),
                 AuthCubit::State::RegisterErrorState);
        QVERIFY(ui.click(input));
        QTRY_VERIFY(input->hasActiveFocus());
        ui.typeText(QStringLiteral("7"));
        QCOMPARE(input->property("text").toString(), QStringLiteral("4a7b9c"));
        QCOMPARE(shownText(ui.onPage(QStringLiteral("codeCell5")), "codeCellText5"),
                 QStringLiteral("c"));
        QCOMPARE(navigator->routeNames(),
                 (QStringList{QStringLiteral("auth"), QStringLiteral("otp")}));

        // At zero the button is enabled; pressing it starts again from 02:00.
        for (int second = 0; second < 117; ++second)
            countdown->elapse();
        QTRY_VERIFY(ui.onPage(QStringLiteral("resendButton"))->isEnabled());
        QCOMPARE(shownText(ui.currentPage(), "resendLabel"), QStringLiteral("Resend Code 00:00"));
        QVERIFY(ui.click(ui.onPage(QStringLiteral("resendButton"))));
        QTRY_COMPARE(shownText(ui.currentPage(), "resendLabel"),
                     QStringLiteral("Resend Code 02:00"));
        QVERIFY(!ui.onPage(QStringLiteral("resendButton"))->isEnabled());
    }
};

QUORVEL_TEST_MAIN(TestAccountScreens)
#include "tst_account_screens.moc"
