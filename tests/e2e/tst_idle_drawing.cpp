// What the real window keeps drawing while nobody touches it. Under software rendering without
// a display's vertical sync every frame is a full redraw of the window, and a running animation
// makes the window draw as fast as it can: nothing hidden may run, and a progress indicator in
// view draws a frame only when it moves on, without repainting itself.
#include "core/routes/navigator.h"
#include "core/utils/alerts.h"
#include "core/utils/my_loading.h"
#include "manual_timer.h"
#include "scripted_backend.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QQuickItem>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

// A running animation (a QML animation, animator or transition) or an active timer (a Lottie
// player's frame timer, a QML Timer), with the item it belongs to.
struct Timekeeper
{
    QObject *object;
    QQuickItem *owner;
};

bool keepsTime(QObject *object)
{
    if (const auto *timer = qobject_cast<QTimer *>(object))
        return timer->isActive();
    if (object->inherits("QQuickAbstractAnimation") || object->inherits("QQmlTimer"))
        return object->property("running").toBool();
    return false;
}

void collectTimekeepers(QObject *object, QQuickItem *owner, QSet<QObject *> &seen,
                        QList<Timekeeper> &found)
{
    if (seen.contains(object))
        return;
    seen.insert(object);
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        owner = item;
        // Items a view or a Repeater made are not QObject children of the item they show in.
        const auto children = item->childItems();
        for (QQuickItem *child : children)
            collectTimekeepers(child, child, seen, found);
    }
    if (keepsTime(object))
        found.append({object, owner});
    const auto children = object->children();
    for (QObject *child : children)
        collectTimekeepers(child, owner, seen, found);
}

// Everything below the item (the window's content item: the pages and the overlay layer) that
// keeps time now.
QList<Timekeeper> timekeepersBelow(QQuickItem *root)
{
    QSet<QObject *> seen;
    QList<Timekeeper> found;
    collectTimekeepers(root, root, seen, found);
    return found;
}

QString describe(const QList<Timekeeper> &timekeepers)
{
    QStringList lines;
    for (const Timekeeper &keeper : timekeepers)
        lines << QStringLiteral("%1 of %2 \"%3\" (shown: %4)")
                     .arg(QLatin1String(keeper.object->metaObject()->className()),
                          QLatin1String(keeper.owner->metaObject()->className()),
                          keeper.owner->objectName())
                     .arg(UiFixture::isShown(keeper.owner));
    return lines.join(QStringLiteral("; "));
}

} // namespace

// Counts, on this thread, the frames the window swaps on the render thread.
class FrameCounter
{
public:
    explicit FrameCounter(QQuickWindow *window)
    {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &m_context, [this] { ++m_frames; },
            Qt::QueuedConnection);
    }
    int frames() const { return m_frames; }

private:
    QObject m_context;
    int m_frames = 0;
};

// Counts the moves of an item and of everything it is made of (a turn, a blink) and the paints
// of the canvases among them.
class MoveCounter
{
public:
    explicit MoveCounter(QQuickItem *item)
    {
        QList<QQuickItem *> parts{item};
        for (qsizetype i = 0; i < parts.size(); ++i)
            parts += parts[i]->childItems();
        for (QQuickItem *part : std::as_const(parts)) {
            QObject::connect(part, &QQuickItem::rotationChanged, &m_context, [this] { ++m_moves; });
            QObject::connect(part, &QQuickItem::opacityChanged, &m_context, [this] { ++m_moves; });
            if (part->inherits("QQuickCanvasItem"))
                m_paints.push_back(std::make_unique<QSignalSpy>(part, SIGNAL(paint(QRect))));
        }
    }
    int moves() const { return m_moves; }
    int paints() const
    {
        int paints = 0;
        for (const auto &spy : m_paints)
            paints += int(spy->count());
        return paints;
    }

private:
    QObject m_context;
    int m_moves = 0;
    std::vector<std::unique_ptr<QSignalSpy>> m_paints;
};

class IdleDrawingTest : public QObject
{
    Q_OBJECT

    ScriptedBackend m_backend;
    UiFixture ui;

    bool open(const QString &route, const QString &page, const QVariantMap &arguments = {})
    {
        Navigator::instance()->pushNamedAndRemoveAll(route, arguments);
        return ui.waitForPage(page) && ui.waitUntilStill(ui.currentPage());
    }

    // Waits until the window lets a quiet spell pass without drawing: the frames of a change
    // just made are over, and nothing keeps asking for more.
    bool waitUntilTheWindowRests()
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            const FrameCounter counter(ui.window());
            // A wait for nothing to happen: a quarter of a second is some 50 frames of a window
            // that keeps drawing, 7 of the message's animation.
            QTest::qWait(250);
            if (counter.frames() == 0)
                return true;
        }
        return false;
    }

    // Opens a screen that waits, with `mover` on it moving now and then: a progress indicator,
    // or the code field's cursor once the field has the keyboard focus.
    QQuickItem *openWaitingScreen(const QString &mover)
    {
        const int answered = m_backend.server().answersSent();
        if (mover == u"lessonProgress") {
            // The Vimeo reply lists no rendition: the page stays loading.
            m_backend.server().setDefaultAnswer(ScriptedServer::json(200, R"({"files": []})"));
            Navigator::instance()->pushNamedAndRemoveAll(
                QStringLiteral("playVideo"),
                {{QStringLiteral("url"), QStringLiteral("https://vimeo.com/824000101")},
                 {QStringLiteral("name"), QStringLiteral("Lesson 1")}});
            if (!ui.waitForPage(QStringLiteral("PlayingVideo")) ||
                !m_backend.server().waitForAnswersSent(answered + 1))
                return nullptr;
        } else if (mover == u"firstPageProgress") {
            m_backend.server().setDefaultAnswer(
                ScriptedServer::withMode(ScriptedServer::Answer::Mode::silent));
            Navigator::instance()->pushNamedAndRemoveAll(
                QStringLiteral("videos"), {{QStringLiteral("cateId"), 3},
                                           {QStringLiteral("title"), QStringLiteral("Algebra")}});
            if (!ui.waitForPage(QStringLiteral("VideosScreen")) ||
                !m_backend.server().waitForRequests(1))
                return nullptr;
        } else {
            Navigator::instance()->pushNamedAndRemoveAll(QStringLiteral("otp"));
            if (!ui.waitForPage(QStringLiteral("OtpScreen")))
                return nullptr;
            if (!ui.click(ui.onPage(QStringLiteral("codeInput"))))
                return nullptr;
        }
        QQuickItem *item = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            item = ui.onPage(mover);
            return item && UiFixture::isShown(item);
        });
        return shown && ui.waitUntilStill(ui.currentPage()) ? item : nullptr;
    }

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(m_backend.start(&why), qPrintable(why));
        QVERIFY(ui.start());
        ui.resize(1100, 760);
    }

    void init() { m_backend.reset(); }

    void cleanupTestCase() { UiFixture::useBrightness(false); }

    // Once the message or the overlay has gone, nothing of it runs and the window rests.
    void nothingRunsOnceTheFeedbackHasGone_data()
    {
        QTest::addColumn<QString>("feedback");
        QTest::newRow("a message") << QStringLiteral("message");
        QTest::newRow("the loading overlay") << QStringLiteral("overlay");
    }
    void nothingRunsOnceTheFeedbackHasGone()
    {
        QFETCH(QString, feedback);
        QVERIFY(open(QStringLiteral("auth"), QStringLiteral("AuthScreen")));
        if (feedback == u"message") {
            ManualTimers timers;
            Alerts::snack(Alerts::SnakState::failed, QStringLiteral("No Network"));
            QQuickItem *snack = ui.waitFor(QStringLiteral("snack"));
            QVERIFY(snack);
            QTRY_COMPARE(snack->opacity(), 1.0);
            QVERIFY(ui.waitFor(QStringLiteral("snackAnimation")));
            timers.last()->elapse();
            QVERIFY(ui.waitUntilNoMessage());
        } else {
            MyLoading::show();
            QVERIFY(ui.waitFor(QStringLiteral("loadingAnimation")));
            MyLoading::dismis();
            QTRY_VERIFY(!ui.find(QStringLiteral("loadingAnimation")));
        }

        const QList<Timekeeper> running = timekeepersBelow(ui.window()->contentItem());
        QVERIFY2(running.isEmpty(), qPrintable(describe(running)));
        QVERIFY(waitUntilTheWindowRests());
    }

    // A screen left waiting (a lesson or a page of lessons that does not come, a code not yet
    // typed) has the window draw only when something on it moves on, by a timer: a progress
    // indicator's step, a blink of the code field's cursor; no animation runs, and the indicator
    // is not painted again as it turns. Pictures of the indicator in both brightnesses.
    void aWaitingScreenDrawsOnlyWhenSomethingMoves_data()
    {
        QTest::addColumn<QString>("mover");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("framesPerMove");
        for (const bool dark : {false, true}) {
            const char *mode = dark ? "dark" : "light";
            QTest::addRow("lesson page left loading, %s", mode)
                << QStringLiteral("lessonProgress") << dark << 1;
            QTest::addRow("lessons grid, first page on its way, %s", mode)
                << QStringLiteral("firstPageProgress") << dark << 1;
        }
        // The glass panel under the field draws a second frame after each change.
        QTest::addRow("code field with the keyboard focus")
            << QStringLiteral("codeCursor0") << false << 2;
    }
    void aWaitingScreenDrawsOnlyWhenSomethingMoves()
    {
        QFETCH(QString, mover);
        QFETCH(bool, dark);
        QFETCH(int, framesPerMove);
        // The code screen's countdown stands still.
        ManualTimers timers;
        const QString mode = UiFixture::useBrightness(dark);
        QVERIFY(ui.waitForSchemeColours());
        QQuickItem *moving = openWaitingScreen(mover);
        QVERIFY(moving);
        if (mover.endsWith(QLatin1String("Progress")))
            ui.screenshot(QStringLiteral("progress-indicator-%1-%2").arg(mover, mode));

        const MoveCounter moves(moving);
        const FrameCounter frames(ui.window());
        QTRY_VERIFY(frames.frames() >= 6);
        QList<Timekeeper> animations = timekeepersBelow(ui.window()->contentItem());
        animations.removeIf([](const Timekeeper &keeper) {
            return !keeper.object->inherits("QQuickAbstractAnimation");
        });
        // One frame may have been asked for before the counting began.
        QVERIFY2(frames.frames() <= framesPerMove * moves.moves() + 1,
                 qPrintable(QStringLiteral("%1 frames for %2 moves; running: %3")
                                .arg(frames.frames())
                                .arg(moves.moves())
                                .arg(describe(animations))));
        QVERIFY2(animations.isEmpty(), qPrintable(describe(animations)));
        QCOMPARE(moves.paints(), 0);
    }
};

QUORVEL_TEST_MAIN(IdleDrawingTest)
#include "tst_idle_drawing.moc"
