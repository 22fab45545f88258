// What the program costs while nobody touches it: the real window on each screen, settled,
// then the process's CPU time over a few seconds of waiting, as a share of one core. A screen
// with nothing moving on it should cost next to nothing; the lessons grid is measured with a
// next page on its way (the scripted back-end never answers it), once scrolled to the top, so
// the spinner is out of sight, and once with the spinner in view. The spinner is measured too
// on the grid's first page (never answered) and on a lesson page left loading by a Vimeo reply
// without renditions; then the code screen with its field focused (the cursor blinks), and the
// sign-in pane once more after a message has come and gone (last: whatever the message leaves
// running would weigh on every case after it). Beside the CPU share, the frames the window
// drew a second: under software rendering each is a redraw of the whole window.
//
// Run under a display: scripts/headless.sh build-test/bench/bench_idle_cpu

#include "core/routes/navigator.h"
#include "core/utils/alerts.h"
#include "lesson_pages.h"
#include "scripted_backend.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QTest>

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

constexpr auto settleTime = 1500ms;
constexpr auto measuredTime = 4s;

qint64 processCpuNs()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

struct Harness
{
    ScriptedBackend backend;
    UiFixture ui;
    bool started = false;

    bool start()
    {
        QString why;
        if (!started && backend.start(&why) && ui.start()) {
            ui.resize(1100, 760);
            started = true;
        }
        return started;
    }
};

// Made with the first benchmark, gone before the application object.
std::unique_ptr<Harness> harnessInstance;

Harness &harness()
{
    if (!harnessInstance)
        harnessInstance = std::make_unique<Harness>();
    return *harnessInstance;
}

// Opens a screen with `open`, lets it settle, then measures.
void measureIdle(benchmark::State &state, const std::function<bool(Harness &)> &open)
{
    Harness &h = harness();
    if (!h.start()) {
        state.SkipWithError("the window did not start");
        return;
    }
    h.backend.reset();
    if (!open(h)) {
        state.SkipWithError("the screen did not open");
        return;
    }
    QTest::qWait(int(std::chrono::milliseconds(settleTime).count()));
    double share = 0;
    double frameRate = 0;
    for (auto _ : state) {
        // Swapped on the render thread, counted on this one.
        int frames = 0;
        QObject counter;
        QObject::connect(
            h.ui.window(), &QQuickWindow::frameSwapped, &counter, [&frames] { ++frames; },
            Qt::QueuedConnection);
        const qint64 cpuBefore = processCpuNs();
        QElapsedTimer clock;
        clock.start();
        QTest::qWait(int(std::chrono::milliseconds(measuredTime).count()));
        share = double(processCpuNs() - cpuBefore) / double(clock.nsecsElapsed());
        frameRate = frames * 1e9 / double(clock.nsecsElapsed());
    }
    state.counters["CPU % of one core"] = share * 100;
    state.counters["frames/s"] = frameRate;
}

bool openRoute(Harness &h, const QString &route, const QString &page, const QVariantMap &args = {})
{
    Navigator::instance()->pushNamedAndRemoveAll(route, args);
    return h.ui.waitForPage(page);
}

bool openLessonsWithAPendingPage(Harness &h, bool scrollToEnd)
{
    h.backend.server().enqueue(LessonPages::page(10));
    h.backend.server().setDefaultAnswer(
        ScriptedServer::withMode(ScriptedServer::Answer::Mode::silent));
    if (!openRoute(h, QStringLiteral("videos"), QStringLiteral("VideosScreen"),
                   {{QStringLiteral("cateId"), 3},
                    {QStringLiteral("title"), QStringLiteral("Algebra")}}) ||
        !h.backend.server().waitForRequests(2))
        return false;
    QQuickItem *grid = h.ui.onPage(QStringLiteral("lessonGrid"));
    if (!grid)
        return false;
    QMetaObject::invokeMethod(grid, scrollToEnd ? "positionViewAtEnd" : "positionViewAtBeginning");
    return true;
}

bool openSignInPane(Harness &h)
{
    return openRoute(h, QStringLiteral("auth"), QStringLiteral("AuthScreen"));
}

void signInPane(benchmark::State &state)
{
    measureIdle(state, openSignInPane);
}

void catalogueTab(benchmark::State &state)
{
    measureIdle(state, [](Harness &h) {
        h.backend.server().setDefaultAnswer(ScriptedServer::json(
            200, R"([{"id": 1, "name": "Mathematics"}, {"id": 2, "name": "Physics"}])"));
        return openRoute(h, QStringLiteral("home_layout"), QStringLiteral("HomeLayout"));
    });
}

void lessonsNextPagePendingAtTop(benchmark::State &state)
{
    measureIdle(state, [](Harness &h) { return openLessonsWithAPendingPage(h, false); });
}

void lessonsNextPagePendingSpinnerInView(benchmark::State &state)
{
    measureIdle(state, [](Harness &h) { return openLessonsWithAPendingPage(h, true); });
}

void lessonsFirstPagePending(benchmark::State &state)
{
    measureIdle(state, [](Harness &h) {
        h.backend.server().setDefaultAnswer(
            ScriptedServer::withMode(ScriptedServer::Answer::Mode::silent));
        return openRoute(h, QStringLiteral("videos"), QStringLiteral("VideosScreen"),
                         {{QStringLiteral("cateId"), 3},
                          {QStringLiteral("title"), QStringLiteral("Algebra")}}) &&
               h.backend.server().waitForRequests(1);
    });
}

void lessonPageLeftLoading(benchmark::State &state)
{
    measureIdle(state, [](Harness &h) {
        h.backend.server().setDefaultAnswer(ScriptedServer::json(200, R"({"files": []})"));
        const int answered = h.backend.server().answersSent();
        return openRoute(h, QStringLiteral("playVideo"), QStringLiteral("PlayingVideo"),
                         {{QStringLiteral("url"), QStringLiteral("https://vimeo.com/824000101")},
                          {QStringLiteral("name"), QStringLiteral("Lesson 1")}}) &&
               h.backend.server().waitForAnswersSent(answered + 1);
    });
}

void codeScreenWithTheFieldFocused(benchmark::State &state)
{
    measureIdle(state, [](Harness &h) {
        if (!openRoute(h, QStringLiteral("otp"), QStringLiteral("OtpScreen")))
            return false;
        QQuickItem *input = h.ui.onPage(QStringLiteral("codeInput"));
        if (!h.ui.click(input))
            return false;
        return QTest::qWaitFor([input] { return input->hasActiveFocus(); });
    });
}

void signInPaneAfterAMessage(benchmark::State &state)
{
    measureIdle(state, [](Harness &h) {
        if (!openSignInPane(h))
            return false;
        Alerts::snack(Alerts::SnakState::failed, QStringLiteral("No Network"));
        return h.ui.waitUntilNoMessage(Alerts::defaultSnackDuration + 5000);
    });
}

} // namespace

BENCHMARK(signInPane)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(catalogueTab)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(lessonsNextPagePendingAtTop)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(lessonsNextPagePendingSpinnerInView)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(lessonsFirstPagePending)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(lessonPageLeftLoading)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(codeScreenWithTheFieldFocused)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(signInPaneAfterAMessage)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    TestEnvironment::prepare("bench_idle_cpu");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    TestEnvironment::afterApplication("bench_idle_cpu");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    harnessInstance.reset();
    return 0;
}
