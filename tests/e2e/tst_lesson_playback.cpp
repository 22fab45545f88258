// Watching a lesson in the real window against the reference back-end: a tap on a lesson of the
// catalogue plays its lowest rendition, the quality sheet marks it, choosing another returns to
// the same second, the picture's box follows the window, and closing the page lets the player
// go. Screenshots of the playing lesson and of the sheet in both appearances.
#include "core/media/media_player.h"
#include "core/routes/navigator.h"
#include "core/utils/utils.h"
#include "domain/repository/auth_repo.h"
#include "presentation/screens/setting/cubit/settings_cubit.h"
#include "presentation/screens/videos/player/video_player_two_state.h"
#include "reference_accounts.h"
#include "scripted_server.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QCoro/QCoroTask>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr qint64 second = 1'000'000;
constexpr int loadMs = 20000;

} // namespace

class TestLessonPlayback : public QObject
{
    Q_OBJECT

private:
    UiFixture ui;

    // The item of this name on the page on top (pages below keep theirs), once it shows.
    QQuickItem *waitOnPage(const QString &objectName)
    {
        QQuickItem *item = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                item = ui.onPage(objectName);
                return item && UiFixture::isShown(item) && item->width() > 0;
            },
            loadMs);
        return shown ? item : nullptr;
    }

    bool tap(const QString &objectName)
    {
        QQuickItem *item = waitOnPage(objectName);
        const QQuickItem *stack = ui.find(QStringLiteral("routeHost"));
        if (!item || !QTest::qWaitFor([stack] { return !stack->property("busy").toBool(); }))
            return false;
        ui.click(item);
        return true;
    }

    QQuickItem *playerView() { return ui.onPage(QStringLiteral("VideoPlayerTwo")); }
    MediaPlayer *player()
    {
        QQuickItem *view = playerView();
        return view ? view->property("player").value<MediaPlayer *>() : nullptr;
    }
    VideoPlayerTwoState *viewState()
    {
        QQuickItem *view = playerView();
        return view ? view->property("viewState").value<VideoPlayerTwoState *>() : nullptr;
    }

    // The check mark's visibility per row of the open sheet, e.g. {360: true, 720: false}.
    QMap<int, bool> checkMarks()
    {
        QMap<int, bool> marks;
        for (int quality : {360, 720, 1080}) {
            QQuickItem *row = ui.find(QStringLiteral("qualityRow%1").arg(quality));
            if (!row)
                continue;
            QQuickItem *check = UiFixture::findBelow(row, QStringLiteral("qualityCheck"));
            marks.insert(quality, check && check->opacity() > 0);
        }
        return marks;
    }

    // Opens the quality sheet (by the button, or straight from the view when it stands outside
    // the page stack) and waits until it is fully up.
    bool openSheet(QQuickItem *view = nullptr)
    {
        if (view) {
            QMetaObject::invokeMethod(view, "openQualitySheet");
        } else {
            // The controls, with the button last in their bar, come with the mouse.
            QQuickItem *box = ui.onPage(QStringLiteral("videoBox"));
            if (!box)
                return false;
            QTest::mouseMove(
                ui.window(),
                box->mapToScene(QPointF(box->width() / 2, box->height() / 2)).toPoint());
            QQuickItem *button = ui.waitFor(QStringLiteral("qualityButton"), loadMs);
            if (!button || !QTest::qWaitFor([button] { return UiFixture::isShown(button); }))
                return false;
            ui.click(button);
        }
        QObject *owner = view ? static_cast<QObject *>(view) : ui.window();
        QObject *sheet = owner->findChild<QObject *>(QStringLiteral("qualitySheet"));
        return sheet &&
               QTest::qWaitFor([sheet] { return sheet->property("position").toReal() == 1.0; });
    }

    void openFirstLesson()
    {
        Navigator::instance()->pushNamedAndRemoveAll(QStringLiteral("home_layout"));
        QVERIFY(ui.waitForPage(QStringLiteral("HomeLayout")));
        QVERIFY(tap(QStringLiteral("categoryTile0"))); // Mathematics
        QVERIFY(ui.waitForPage(QStringLiteral("ChildCategory")));
        QVERIFY(tap(QStringLiteral("categoryTile0"))); // Algebra
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
        QVERIFY(tap(QStringLiteral("lessonTile0")));
        QVERIFY(ui.waitForPage(QStringLiteral("PlayingVideo")));
        QTRY_VERIFY_WITH_TIMEOUT(player() && player()->playing(), loadMs);
    }

private slots:
    void initTestCase()
    {
        QString why;
        if (!TestEnvironment::useReferenceBackend(&why))
            QSKIP(qPrintable(why));
        QVERIFY(ui.start());
        ui.resize(1100, 760);
        const auto [email, password] = ReferenceAccounts::student();
        const auto user = QCoro::waitFor(AuthRepository::login(email, password));
        QVERIFY(user && user->token);
        Utils::instance()->setAuthToken(*user->token);
        Utils::instance()->setCurrentUser(user);
    }

    void aTappedLessonPlaysAndSwitchesRendition_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void aTappedLessonPlaysAndSwitchesRendition()
    {
        QFETCH(bool, dark);
        SettingsCubit::instance()->changeBrightness(dark);
        const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
        openFirstLesson();
        QVERIFY(player()->playlist().first().endsWith(QStringLiteral("/clip-360.mp4")));
        QTRY_VERIFY(viewState()->currentUrl().endsWith(QStringLiteral("/clip-360.mp4")));
        QTRY_VERIFY_WITH_TIMEOUT(player()->position() > 2 * second, loadMs);
        QVERIFY(ui.onPage(QStringLiteral("subtitleText")));
        ui.screenshot(QStringLiteral("lesson-playing-360-") + mode);

        QVERIFY(openSheet());
        QCOMPARE(checkMarks(), (QMap<int, bool>{{360, true}, {720, false}, {1080, false}}));
        ui.screenshot(QStringLiteral("lesson-quality-sheet-") + mode);

        const qint64 before = player()->position();
        ui.click(ui.waitFor(QStringLiteral("qualityRow720"), loadMs));
        QTRY_VERIFY(viewState()->currentUrl().endsWith(QStringLiteral("/clip-720.mp4")));
        QTRY_VERIFY_WITH_TIMEOUT(player()->playlist() == QStringList{viewState()->currentUrl()},
                                 loadMs);
        QTRY_VERIFY_WITH_TIMEOUT(player()->playing() && player()->position() >= before, loadMs);
        QVERIFY2(player()->position() / second - before / second <= 1,
                 qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(player()->position())));
        // A second later the picture shows the restored clock.
        QTRY_VERIFY_WITH_TIMEOUT(player()->position() > before + second, loadMs);
        ui.screenshot(QStringLiteral("lesson-playing-720-") + mode);
        Navigator::instance()->pop();
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
    }

    void thePictureBoxFollowsTheWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("wide enough for 16:9") << QSize(1100, 760);
        QTest::newRow("too short for 16:9") << QSize(1200, 560);
        QTest::newRow("narrow") << QSize(700, 760);
    }

    void thePictureBoxFollowsTheWindow()
    {
        QFETCH(QSize, window);
        if (!playerView())
            openFirstLesson();
        ui.resize(window.width(), window.height());
        QQuickItem *body = playerView();
        QQuickItem *box = ui.onPage(QStringLiteral("videoBox"));
        QTRY_COMPARE(box->width(), std::min<qreal>(window.width(), body->width()));
        QCOMPARE(box->height(), std::min<qreal>(window.width() * 9.0 / 16.0, body->height()));
        const QPointF centre = box->mapToItem(body, QPointF(box->width() / 2, box->height() / 2));
        // Centred, to the whole pixel the anchors round to.
        QVERIFY(qAbs(centre.x() - body->width() / 2) <= 0.5);
        QVERIFY(qAbs(centre.y() - body->height() / 2) <= 0.5);
    }

    void closingThePageLetsThePlayerGo()
    {
        ui.resize(1100, 760);
        if (!playerView())
            openFirstLesson();
        QPointer<MediaPlayer> playing = player();
        QVERIFY(playing && playing->playing());
        QSignalSpy stopped(playing.data(), &MediaPlayer::playingChanged);
        Navigator::instance()->pop();
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
        QTRY_VERIFY(!playing);
        QCOMPARE(stopped.size(), 1);
        QCOMPARE(stopped.first().first().toBool(), false);
    }

    // The sheet opened while the first open still waits on a link that never answers.
    void noRowIsMarkedBeforeTheFirstOpenCompletes()
    {
        ScriptedServer silent(ScriptedServer::Transport::silentTcp);
        QVERIFY(silent.listen());
        QQmlComponent component(
            &ui.shell().engine(),
            QUrl(QStringLiteral("qrc:/Quorvel/qml/screens/videos/player/VideoPlayerTwo.qml")));
        const QString link = silent.origin().toString() + QStringLiteral("/clip.mp4");
        std::unique_ptr<QObject> view(component.createWithInitialProperties(
            {{QStringLiteral("qualityUrls"),
              QVariantList{
                  QVariantMap{{QStringLiteral("quality"), 360}, {QStringLiteral("url"), link}}}}}));
        QVERIFY2(view, qPrintable(component.errorString()));
        auto *item = qobject_cast<QQuickItem *>(view.get());
        item->setParentItem(ui.window()->contentItem());
        item->setSize(ui.window()->contentItem()->size());
        QVERIFY(openSheet(item));
        QCOMPARE(checkMarks(), (QMap<int, bool>{{360, false}}));
        QCOMPARE(item->property("viewState").value<VideoPlayerTwoState *>()->currentUrl(),
                 QString());
    }
};

QUORVEL_TEST_MAIN(TestLessonPlayback)
#include "tst_lesson_playback.moc"
