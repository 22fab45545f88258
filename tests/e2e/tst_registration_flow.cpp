// The registration road in the real window against the reference back-end: a code request that
// no code can mend leads back from the code screen to the intact form; a registration that
// succeeds leaves an empty form; the code cells keep the caret at the end of the code and stand
// apart; the disabled resend label reads on the glass in both brightnesses; a page for a route
// that cannot be shown leads back; a large category id reaches its page whole.
#include "core/routes/navigator.h"
#include "core/themes/colors.h"
#include "core/utils/utils.h"
#include "domain/repository/auth_repo.h"
#include "domain/requests/register_request.h"
#include "manual_timer.h"
#include "presentation/screens/auth/cubit/auth_cubit.h"
#include "presentation/screens/setting/cubit/settings_cubit.h"
#include "reference_accounts.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QCoro/QCoroTask>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

const QString dark = QStringLiteral("dark");
const QString light = QStringLiteral("light");

struct Form
{
    QString name;
    QString email;
    QString phone;
    QString password;
};

const char *const textFields[] = {"registerName", "registerEmail", "registerPhone",
                                  "registerPassword", "registerConfirmation"};

// The relative luminance and contrast ratio of the Web Content Accessibility Guidelines.
double luminance(const QColor &colour)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The rows of a test that runs once in each brightness.
void inBothBrightnesses()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("light") << light;
    QTest::newRow("dark") << dark;
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class TestRegistrationFlow : public QObject
{
    Q_OBJECT

    ManualTimers m_timers;
    UiFixture ui;
    Navigator *navigator = Navigator::instance();
    RegisterRequestFields *request = AuthCubit::instance()->registerRequest();
    QTemporaryDir m_files;

    // Lets every message go (they live on one-shot timers), leaving countdowns alone, and waits
    // until none is drawn.
    void dismissMessages()
    {
        const QList<ManualTimer *> timers = m_timers.made();
        for (ManualTimer *timer : timers) {
            if (!timer->repeating())
                timer->elapse();
        }
        QTRY_VERIFY(!ui.find(QStringLiteral("snackCard")) ||
                    !UiFixture::isShown(ui.find(QStringLiteral("snackCard"))));
    }

    // Switches the brightness and waits until the window wears the new scheme.
    bool useAppearance(const QString &mode)
    {
        SettingsCubit::instance()->changeBrightness(mode == dark);
        return QTest::qWaitFor(
            [this] { return ui.window()->color() == AppColors::scheme().background(); });
    }

    QQuickItem *field(const char *name) const
    {
        return UiFixture::findBelow(ui.onPage(QLatin1String(name)), QStringLiteral("fieldInput"));
    }

    QString shown(const char *name) const
    {
        QQuickItem *input = field(name);
        return input ? input->property("text").toString() : QStringLiteral("<no field>");
    }

    QString picked(const char *picker) const
    {
        QQuickItem *item = ui.onPage(QLatin1String(picker));
        return item ? item->property("currentFile").toString() : QStringLiteral("<no picker>");
    }

    // The sign-in screen alone, its registration pane in view.
    bool showRegistrationPane()
    {
        navigator->pushNamedAndRemoveAll(QStringLiteral("auth"));
        if (!ui.waitForPage(QStringLiteral("AuthScreen")))
            return false;
        if (!ui.click(ui.waitFor(QStringLiteral("registerLink"))))
            return false;
        QQuickItem *panes = ui.onPage(QStringLiteral("authPanes"));
        return panes && QTest::qWaitFor([&] { return panes->x() == -ui.currentPage()->width(); });
    }

    void typeInto(const char *name, const QString &text)
    {
        QQuickItem *input = field(name);
        QVERIFY(ui.click(input));
        QTRY_VERIFY(input->hasActiveFocus());
        ui.typeText(text);
        QCOMPARE(input->property("text").toString(), text);
    }

    void fill(const Form &form)
    {
        typeInto("registerName", form.name);
        typeInto("registerEmail", form.email);
        typeInto("registerPhone", form.phone);
        typeInto("registerPassword", form.password);
        typeInto("registerConfirmation", form.password);
        // The images arrive as a chosen file would (the chooser has a test of its own).
        request->setIdentificationCard(
            ReferenceAccounts::imageFile(m_files.path(), QStringLiteral("card.png"), Qt::darkCyan));
        request->setMoneyReceipt(ReferenceAccounts::imageFile(
            m_files.path(), QStringLiteral("receipt.jpg"), Qt::darkYellow));
    }

    void pressRegister()
    {
        QQuickItem *scroller = ui.onPage(QStringLiteral("registerScroller"));
        QVERIFY(scroller);
        scroller->setProperty("contentY",
                              scroller->property("contentHeight").toReal() - scroller->height());
        QQuickItem *button = ui.onPage(QStringLiteral("registerButton"));
        QVERIFY(button);
        QVERIFY(ui.click(button));
    }

    void checkFormShows(const Form &form, const QString &card, const QString &receipt)
    {
        QCOMPARE(shown("registerName"), form.name);
        QCOMPARE(shown("registerEmail"), form.email);
        QCOMPARE(shown("registerPhone"), form.phone);
        QCOMPARE(shown("registerPassword"), form.password);
        QCOMPARE(shown("registerConfirmation"), form.password);
        QCOMPARE(picked("nationalIdPicker"), card);
        QCOMPARE(picked("moneyReceiptPicker"), receipt);
    }

    // The code screen of a fresh registration pane, nothing sent.
    QQuickItem *showCodeScreen()
    {
        navigator->pushNamedAndRemoveAll(QStringLiteral("auth"));
        if (!ui.waitForPage(QStringLiteral("AuthScreen")))
            return nullptr;
        navigator->pushNamed(QStringLiteral("otp"));
        if (!ui.waitForPage(QStringLiteral("OtpScreen")))
            return nullptr;
        return ui.onPage(QStringLiteral("codeInput"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        QString why;
        QVERIFY2(TestEnvironment::useReferenceBackend(&why), qPrintable(why));
        QVERIFY(ui.start());
        ui.resize(1100, 760);
    }

    void init()
    {
        dismissMessages();
        request->renew();
    }

    // The address is taken: no code will ever complete this registration. Every way back leads
    // to the registration pane with what was typed and chosen.
    void aRefusedCodeRequestLeadsBackToTheIntactForm_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("mode");
        QTest::newRow("back control, light") << QStringLiteral("control") << light;
        QTest::newRow("Escape, dark") << QStringLiteral("escape") << dark;
        QTest::newRow("mouse back button, light") << QStringLiteral("mouse") << light;
    }
    void aRefusedCodeRequestLeadsBackToTheIntactForm()
    {
        QFETCH(QString, way);
        QFETCH(QString, mode);
        QVERIFY(useAppearance(mode));
        QVERIFY(showRegistrationPane());
        const Form form{QStringLiteral("Taken Student"), ReferenceAccounts::student().email,
                        QStringLiteral("call me on 0100"), QStringLiteral("secret-42")};
        fill(form);
        const QString card = request->request().identificationCard.value_or(QString());
        const QString receipt = request->request().moneyReceipt.value_or(QString());
        QVERIFY(!card.isEmpty() && !receipt.isEmpty());
        checkFormShows(form, card, receipt);

        QSignalSpy states(AuthCubit::instance(), &AuthCubit::stateChanged);
        pressRegister();
        QVERIFY(ui.waitForPage(QStringLiteral("OtpScreen")));
        QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty(), 20000);
        QCOMPARE(states.first().at(0).value<AuthCubit::State>(),
                 AuthCubit::State::SendOtpErrorState);
        dismissMessages();
        QQuickItem *back = ui.onPage(QStringLiteral("appBarBackButton"));
        QVERIFY(ui.waitUntilInPlace(back));
        if (way == QLatin1String("control")) {
            ui.screenshot(QStringLiteral("registration-code-screen-way-back-") + mode);
            QVERIFY(ui.click(back));
        } else if (way == QLatin1String("escape")) {
            ui.screenshot(QStringLiteral("registration-code-screen-way-back-") + mode);
            // Keys reach the window's shortcuts only while it is the active one; on a busy
            // machine the window manager may still be handing the focus back.
            QVERIFY(QTest::qWaitForWindowActive(ui.window()));
            QTest::keyClick(ui.window(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(ui.window(), Qt::BackButton, Qt::NoModifier, QPoint(500, 400));
        }

        QVERIFY(ui.waitForPage(QStringLiteral("AuthScreen")));
        QCOMPARE(navigator->routeNames(), QStringList{QStringLiteral("auth")});
        checkFormShows(form, card, receipt);
        if (way != QLatin1String("mouse")) {
            QQuickItem *preview = UiFixture::findBelow(
                ui.onPage(QStringLiteral("nationalIdPicker")), QStringLiteral("imagePreview"));
            QTRY_COMPARE(preview->property("status").toInt(), 1 /* Image.Ready */);
            ui.screenshot(QStringLiteral("registration-form-kept-") + mode);
        }
        RegisterRequest expected;
        expected.name = form.name;
        expected.email = form.email;
        expected.phone = form.phone;
        expected.password = form.password;
        expected.passwordConfirmation = form.password;
        expected.identificationCard = card;
        expected.moneyReceipt = receipt;
        QCOMPARE(request->request(), expected);
    }

    // What the pane shows after a registration is what a new one would send: nothing. Pressing
    // "Register" again shows every rule's message and sends nothing.
    void aSuccessfulRegistrationEmptiesTheForm()
    {
        QVERIFY(useAppearance(light));
        QVERIFY(showRegistrationPane());
        const Form form{QStringLiteral("New Student"),
                        ReferenceAccounts::newEmail(QStringLiteral("flow")),
                        QStringLiteral("0100 555 0199"), QStringLiteral("secret-42")};
        fill(form);
        QSignalSpy states(AuthCubit::instance(), &AuthCubit::stateChanged);
        pressRegister();
        QVERIFY(ui.waitForPage(QStringLiteral("OtpScreen")));
        QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty(), 20000);
        QCOMPARE(states.first().at(0).value<AuthCubit::State>(),
                 AuthCubit::State::SendOtpSuccessState);
        QString code;
        QTRY_VERIFY((code = ReferenceAccounts::codeFromOutbox(form.email)).size() == 6);

        QQuickItem *input = ui.onPage(QStringLiteral("codeInput"));
        QVERIFY(ui.click(input));
        QTRY_VERIFY(input->hasActiveFocus());
        states.clear();
        ui.typeText(code);
        QVERIFY(ui.waitForPage(QStringLiteral("AuthScreen")));
        QCOMPARE(states.last().at(0).value<AuthCubit::State>(),
                 AuthCubit::State::RegisterSuccessState);
        dismissMessages();

        checkFormShows(Form{}, QString(), QString());
        QVERIFY(!UiFixture::isShown(UiFixture::findBelow(
            ui.onPage(QStringLiteral("nationalIdPicker")), QStringLiteral("imagePreview"))));
        QCOMPARE(request->request(), RegisterRequest{});
        QQuickItem *scroller = ui.onPage(QStringLiteral("registerScroller"));
        scroller->setProperty("contentY", 0);
        ui.screenshot(QStringLiteral("registration-after-success-light"));

        states.clear();
        pressRegister();
        QQuickItem *nameError = UiFixture::findBelow(ui.onPage(QStringLiteral("registerName")),
                                                     QStringLiteral("fieldError"));
        QTRY_VERIFY(UiFixture::isShown(nameError));
        QCOMPARE(nameError->property("text").toString(), QStringLiteral("This field is required"));
        QCOMPARE(navigator->routeNames(), QStringList{QStringLiteral("auth")});
        QVERIFY(states.isEmpty());
    }

    // The cursor the student sees blinks after the last character; typing and Backspace must
    // work there, wherever the click landed or an arrow key moved the hidden caret.
    void editingWorksAtTheEndOfTheCode_data()
    {
        QTest::addColumn<int>("clickedCell");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("click on the first cell, type")
            << 0 << 0 << QStringLiteral("x") << QStringLiteral("4a7x");
        QTest::newRow("click on the second cell, Backspace")
            << 1 << int(Qt::Key_Backspace) << QString() << QStringLiteral("4a");
        QTest::newRow("click on the last cell, type")
            << 5 << 0 << QStringLiteral("y") << QStringLiteral("4a7y");
        QTest::newRow("Home, then type")
            << -1 << int(Qt::Key_Home) << QStringLiteral("z") << QStringLiteral("4a7z");
        QTest::newRow("Left, then Backspace")
            << -1 << int(Qt::Key_Left) << QString() << QStringLiteral("4a");
    }
    void editingWorksAtTheEndOfTheCode()
    {
        QFETCH(int, clickedCell);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QQuickItem *input = showCodeScreen();
        QVERIFY(ui.click(input));
        QTRY_VERIFY(input->hasActiveFocus());
        ui.typeText(QStringLiteral("4a7"));
        if (clickedCell >= 0)
            QVERIFY(ui.click(ui.onPage(QStringLiteral("codeCell") + QString::number(clickedCell))));
        if (key == Qt::Key_Left) {
            QTest::keyClick(ui.window(), Qt::Key_Left);
            QTest::keyClick(ui.window(), Qt::Key_Backspace);
        } else if (key != 0) {
            QTest::keyClick(ui.window(), Qt::Key(key));
        }
        ui.typeText(typed);
        QCOMPARE(input->property("text").toString(), expected);
        // The cells show the code in order, the cursor in the first empty one.
        for (int cell = 0; cell < 6; ++cell) {
            QQuickItem *glyph = ui.onPage(QStringLiteral("codeCellText") + QString::number(cell));
            QCOMPARE(glyph->property("text").toString(), expected.mid(cell, 1));
        }
        // Visible, though not always opaque: it blinks.
        QVERIFY(ui.onPage(QStringLiteral("codeCursor") + QString::number(expected.size()))
                    ->isVisible());
    }

    // The cells stand apart; the disabled resend label reads on the glass card (measured on
    // the picture drawn, at the rows just above it) at 4.5:1 or more.
    void theCodeScreenReadsInBothBrightnesses_data() { inBothBrightnesses(); }
    void theCodeScreenReadsInBothBrightnesses()
    {
        QFETCH(QString, mode);
        QVERIFY(useAppearance(mode));
        QQuickItem *input = showCodeScreen();
        QVERIFY(input);

        for (int cell = 0; cell + 1 < 6; ++cell) {
            QQuickItem *left = ui.onPage(QStringLiteral("codeCell") + QString::number(cell));
            QQuickItem *right = ui.onPage(QStringLiteral("codeCell") + QString::number(cell + 1));
            const qreal gap =
                right->mapToScene({0, 0}).x() - left->mapToScene({left->width(), 0}).x();
            QVERIFY2(gap >= 4,
                     qPrintable(QStringLiteral("gap %1 after cell %2").arg(gap).arg(cell)));
        }
        QQuickItem *card = ui.onPage(QStringLiteral("otpCard"));
        const QRectF cells =
            ui.onPage(QStringLiteral("codeCells"))
                ->mapRectToScene(QRectF(0, 0, ui.onPage(QStringLiteral("codeCells"))->width(), 60));
        QVERIFY(card->mapRectToScene(QRectF(0, 0, card->width(), card->height())).contains(cells));

        QVERIFY(!ui.onPage(QStringLiteral("resendButton"))->isEnabled());
        QQuickItem *label = ui.onPage(QStringLiteral("resendLabel"));
        const QColor ink = label->property("color").value<QColor>();
        QCOMPARE(ink, AppColors::scheme().onSurface());
        QVERIFY(ui.click(input));
        ui.typeText(QStringLiteral("12"));
        QTRY_COMPARE(ui.onPage(QStringLiteral("codeCellText1"))->rotation(), 0.0);
        const QString path = ui.screenshot(QStringLiteral("registration-code-screen-") + mode);
        const QImage picture(path);
        QVERIFY(!picture.isNull());
        const qreal scale = qreal(picture.width()) / ui.window()->width();
        const QRectF box = label->mapRectToScene(QRectF(0, 0, label->width(), label->height()));
        double worst = 100;
        for (int dy = 3; dy <= 6; ++dy) {
            for (qreal x = box.left(); x < box.right(); x += 2) {
                const QColor glass =
                    picture.pixelColor(QPointF(x * scale, (box.top() - dy) * scale).toPoint());
                worst = std::min(worst, contrast(ink, glass));
            }
        }
        qInfo().noquote() << mode << "resend label contrast on the card, worst:" << worst;
        QVERIFY2(worst >= 4.5, qPrintable(QString::number(worst)));
    }

    // A lesson without an address leads to the page of a route that cannot be shown; its bar
    // wears the scheme and leads back.
    void theUndefinedRoutePageLeadsBack_data() { inBothBrightnesses(); }
    void theUndefinedRoutePageLeadsBack()
    {
        QFETCH(QString, mode);
        QVERIFY(useAppearance(mode));
        navigator->pushNamedAndRemoveAll(
            QStringLiteral("videos"),
            {{QStringLiteral("title"), QStringLiteral("Try Our Course")}});
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
        navigator->pushNamed(QStringLiteral("playVideo"),
                             {{QStringLiteral("url"), QVariant()},
                              {QStringLiteral("name"), QStringLiteral("Soon")}});
        QVERIFY(ui.waitForPage(QStringLiteral("undefinedRoutePage")));
        dismissMessages();
        QQuickItem *page = ui.currentPage();
        auto *bar = page->property("header").value<QQuickItem *>();
        QVERIFY(bar);
        auto *barBackground = bar->property("background").value<QQuickItem *>();
        QCOMPARE(barBackground->property("color").value<QColor>(),
                 AppColors::scheme().background());
        QCOMPARE(
            UiFixture::findBelow(bar, QStringLiteral("appBarTitle"))->property("text").toString(),
            QStringLiteral("مسار غير موجود"));
        ui.screenshot(QStringLiteral("registration-undefined-route-") + mode);

        QVERIFY(ui.click(UiFixture::findBelow(bar, QStringLiteral("appBarBackButton"))));
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
        QCOMPARE(navigator->routeNames(), QStringList{QStringLiteral("videos")});
    }

    // Past 2^31 an id no longer fits 32 bits; it must reach the sub-category page whole.
    void aLargeCategoryIdReachesItsPageWhole_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::newRow("2^31 + 5") << qint64(2147483653);
        QTest::newRow("2^53") << qint64(9007199254740992);
    }
    void aLargeCategoryIdReachesItsPageWhole()
    {
        QFETCH(qint64, id);
        // Signed in, so that the page stays when the back-end knows no such category.
        if (Utils::instance()->authToken().isEmpty()) {
            const auto [email, password] = ReferenceAccounts::student();
            const auto user = QCoro::waitFor(AuthRepository::login(email, password));
            QVERIFY(user && user->token);
            Utils::instance()->setAuthToken(*user->token);
        }
        navigator->pushNamedAndRemoveAll(QStringLiteral("ChildCategory"),
                                         {{QStringLiteral("id"), id}});
        QVERIFY(ui.waitForPage(QStringLiteral("ChildCategory")));
        QCOMPARE(ui.currentPage()->property("categoryId").toLongLong(), id);
    }
};

QUORVEL_TEST_MAIN(TestRegistrationFlow)
#include "tst_registration_flow.moc"
