// The lesson grid holding a number of lessons (10,000 unless given), scrolled from the first to
// the last one a window height per frame (a fast fling), pages of 10 arriving as the grid asks for
// them and every poster coming over HTTPS from a local server (posters are fetched over https only;
// its throwaway CA is trusted through the settings, as a self-hosted back-end's would be). Targets:
// memory grows by under 5 MB per 1,000 lessons; no frame of the scroll spends more than 8 ms in our
// code: the grid's response to the scroll (creating and binding our tiles, the model's data, the
// controller's bookkeeping) and the appending of pages. That time is reported as the UI thread's
// CPU time and as clock time; on two cores the clock also counts the moments the software renderer
// and the poster decoder hold the core the UI thread wants. The opening, before anything scrolls
// (the first page and the pages the first screen asks for, with the tiles they fill it with), is
// reported on its own.
//
// Run under a display: scripts/headless.sh bench/bench_catalogue_grid [LESSONS...], e.g.
// 1000 10000 50000 (multiples of ten, a page) to see how the cost grows with the list.

#include "presentation/screens/videos/paging/paged_list_controller.h"
#include "presentation/screens/videos/posters/poster_network_factory.h"
#include "test_certificates.h"
#include "test_environment.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSslServer>
#include <QSslSocket>
#include <QThread>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <memory>
#include <semaphore>
#include <utility>
#include <vector>

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)

namespace {

constexpr int defaultLessonCount = 10'000;
constexpr int pageSize = 10;

// Answers every GET with the same small JPEG over TLS, on a thread of its own so that serving
// does not count against the UI thread.
class PosterServer : public QThread
{
public:
    explicit PosterServer(const TestCertificates::Server &identity) : m_identity(identity) {}

    quint16 start()
    {
        QThread::start();
        m_ready.acquire();
        return m_port;
    }
    ~PosterServer() override
    {
        quit();
        wait();
    }

protected:
    void run() override
    {
        QSslServer server;
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(m_identity.certificate);
        configuration.setPrivateKey(m_identity.key);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        server.setSslConfiguration(configuration);
        server.listen(QHostAddress::LocalHost);
        m_port = server.serverPort();
        const QByteArray reply = response();
        QObject::connect(
            &server, &QTcpServer::pendingConnectionAvailable, &server, [&server, reply] {
                while (QTcpSocket *socket = server.nextPendingConnection()) {
                    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, reply] {
                        QByteArray request =
                            socket->property("request").toByteArray() + socket->readAll();
                        socket->setProperty("request", request);
                        if (request.contains("\r\n\r\n")) {
                            socket->write(reply);
                            socket->disconnectFromHost();
                        }
                    });
                    QObject::connect(socket, &QTcpSocket::disconnected, socket,
                                     &QObject::deleteLater);
                }
            });
        m_ready.release();
        exec();
    }

private:
    static QByteArray response()
    {
        QImage poster(640, 360, QImage::Format_RGB32);
        QPainter painter(&poster);
        QLinearGradient gradient(0, 0, 640, 360);
        gradient.setColorAt(0, QColor(0x30, 0x60, 0xa0));
        gradient.setColorAt(1, QColor(0xe0, 0x90, 0x40));
        painter.fillRect(poster.rect(), gradient);
        painter.end();
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        poster.save(&buffer, "JPEG", 85);
        return "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nCache-Control: max-age=86400\r\n"
               "Connection: close\r\nContent-Length: " +
               QByteArray::number(jpeg.size()) + "\r\n\r\n" + jpeg;
    }

    TestCertificates::Server m_identity;
    std::binary_semaphore m_ready{0};
    quint16 m_port = 0;
};

QList<Video> lessonPage(int firstNumber, quint16 port)
{
    QList<Video> page;
    for (int number = firstNumber; number < firstNumber + pageSize; ++number) {
        page.append({number, QStringLiteral("https://vimeo.com/%1").arg(824000000 + number),
                     number % 4 == 0 ? QStringLiteral("Lesson %1").arg(number)
                                     : QStringLiteral("Lesson %1: a title long enough to wrap "
                                                      "over two or three lines of the tile")
                                           .arg(number),
                     QStringLiteral("https://127.0.0.1:%1/poster/%2.jpg").arg(port).arg(number)});
    }
    return page;
}

// Time the calling thread spent on a CPU. The UI thread shares two cores with the software
// renderer and the poster decoder; wall time would also count the moments they hold the core.
class ThreadCpuTimer
{
public:
    ThreadCpuTimer() : m_start(now()) {}
    qint64 nsecsElapsed() const { return now() - m_start; }

private:
    static qint64 now()
    {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    }

    qint64 m_start;
};

// What one frame spent in our code, on the CPU and by the clock.
struct OurTime
{
    qint64 cpuNs = 0;
    qint64 wallNs = 0;

    void add(const ThreadCpuTimer &cpu, const QElapsedTimer &wall)
    {
        cpuNs += cpu.nsecsElapsed();
        wallNs += wall.nsecsElapsed();
    }
};

struct Memory
{
    double rssMb = 0;
    double heapMb = 0;
};

Memory memoryNow()
{
    Memory memory;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                memory.rssMb = line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
        }
    }
    memory.heapMb = double(mallinfo2().uordblks) / (1024 * 1024);
    return memory;
}

bool waitForFrame(QQuickWindow *window)
{
    QEventLoop loop;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(2000, &loop, [&loop] { loop.exit(1); });
    window->update();
    return loop.exec() == 0;
}

void scrollLessons(benchmark::State &state)
{
    const int lessonCount = int(state.range(0));
    // Memory is measured from the first tenth of the list on, past the start-up of the grid.
    const int baselineCount = std::max(pageSize, lessonCount / 10);
    const TestCertificates certificates;
    if (!certificates.isValid()) {
        state.SkipWithError(qPrintable(certificates.error()));
        return;
    }
    TestEnvironment::writeConfig(
        {{QStringLiteral("extraCaCertificates"), certificates.trusted().authorityPath}});
    PosterServer server(certificates.trusted());
    const quint16 port = server.start();

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    PosterNetworkFactory::install(engine);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Quorvel
        Window {
            id: root
            required property PagedListController controller
            width: 1100
            height: 760
            visible: true
            color: AppColors.background
            PagedLessonGrid {
                objectName: "grid"
                anchors.fill: parent
                controller: root.controller
            }
        })",
                      QUrl::fromLocalFile(QStringLiteral("/bench/catalogue-grid.qml")));

    if (!component.isReady()) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    PagedListController controller;
    std::unique_ptr<QObject> root(component.createWithInitialProperties(
        {{QStringLiteral("controller"), QVariant::fromValue(&controller)}}));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    auto *grid = window->findChild<QQuickItem *>(QStringLiteral("grid"));

    // Our code in the current frame, and the longest such totals of all frames.
    OurTime frameOur;
    OurTime longestOur;
    qint64 longestFrameNs = 0;
    // What the longest whole frame was made of: our code, and the pages it appended.
    OurTime longestFrameOur;
    int longestFramePages = 0;
    int framePages = 0;
    int frames = 0;
    controller.addPageRequestListener([&](int key) {
        const ThreadCpuTimer cpu;
        QElapsedTimer wall;
        wall.start();
        const int first = (key - 1) * pageSize + 1;
        if (first + pageSize - 1 >= lessonCount)
            controller.appendLastPage(lessonPage(first, port));
        else
            controller.appendPage(lessonPage(first, port), key + 1);
        // The tiles of the new rows are made now rather than in the next frame's polish, so
        // that their cost is counted here.
        QMetaObject::invokeMethod(grid, "forceLayout");
        frameOur.add(cpu, wall);
        ++framePages;
    });

    // The opening lasts until a frame has been drawn with no page arriving after it.
    int openingFrames = 0;
    for (int before = -1; controller.count() != before; ++openingFrames) {
        before = controller.count();
        if (!waitForFrame(window)) {
            state.SkipWithError("the window shows no frame");
            return;
        }
        QCoreApplication::processEvents();
    }
    const OurTime opening = std::exchange(frameOur, {});
    const int openingPages = std::exchange(framePages, 0);
    std::vector<qint64> frameCpuNs;
    std::optional<Memory> atBaseline;
    QElapsedTimer frameClock;
    int stalledFrames = 0;
    for (auto _ : state) {
        frameClock.start();
        while (true) {
            const qreal height = grid->height();
            const qreal end = grid->property("originY").toReal() +
                              grid->property("contentHeight").toReal() +
                              grid->property("bottomMargin").toReal() - height;
            const qreal contentY = grid->property("contentY").toReal();
            if (controller.count() == lessonCount && contentY >= end)
                break;
            // At the end with lessons missing, a page must arrive soon, or the grid has stalled.
            stalledFrames = contentY >= end ? stalledFrames + 1 : 0;
            if (stalledFrames > 100) {
                state.SkipWithError("no page arrived at the end of the grid");
                return;
            }
            const ThreadCpuTimer cpu;
            QElapsedTimer wall;
            wall.start();
            // The grid makes the tiles that scroll into view while the position changes.
            grid->setProperty("contentY", std::min(contentY + height, end));
            frameOur.add(cpu, wall);
            if (!waitForFrame(window)) {
                state.SkipWithError("the window stopped drawing");
                return;
            }
            // Pages asked for during this frame arrive before the next one.
            QCoreApplication::processEvents();
            frameCpuNs.push_back(frameOur.cpuNs);
            longestOur.cpuNs = std::max(longestOur.cpuNs, frameOur.cpuNs);
            longestOur.wallNs = std::max(longestOur.wallNs, frameOur.wallNs);
            if (const qint64 frameNs = frameClock.nsecsElapsed(); frameNs > longestFrameNs) {
                longestFrameNs = frameNs;
                longestFrameOur = frameOur;
                longestFramePages = framePages;
            }
            framePages = 0;
            frameClock.restart();
            frameOur = {};
            ++frames;
            if (!atBaseline && controller.count() >= baselineCount)
                atBaseline = memoryNow();
        }
    }
    const Memory atEnd = memoryNow();
    engine.collectGarbage();
    QCoreApplication::processEvents();
    const Memory afterCollection = memoryNow();
    const double thousands = (lessonCount - baselineCount) / 1000.0;
    state.counters["frames"] = frames;
    state.counters["opening: ms in our code (CPU)"] = double(opening.cpuNs) / 1e6;
    state.counters["opening: pages"] = openingPages;
    state.counters["opening: frames"] = openingFrames;
    // The typical frame and the few slowest beside the longest, which the machine's load moves
    // most.
    std::sort(frameCpuNs.begin(), frameCpuNs.end());
    if (!frameCpuNs.empty()) {
        state.counters["median ms in our code (CPU)"] =
            double(frameCpuNs[frameCpuNs.size() / 2]) / 1e6;
        state.counters["p99 ms in our code (CPU)"] =
            double(frameCpuNs[frameCpuNs.size() * 99 / 100]) / 1e6;
    }
    state.counters["longest ms in our code (CPU)"] = double(longestOur.cpuNs) / 1e6;
    state.counters["longest ms in our code (clock)"] = double(longestOur.wallNs) / 1e6;
    state.counters["longest frame ms"] = double(longestFrameNs) / 1e6;
    // The rest of that frame is Qt's: polishing, the scene graph's sync and rendering, and the
    // turns the other threads held the core.
    state.counters["longest frame: ms in our code (CPU)"] = double(longestFrameOur.cpuNs) / 1e6;
    state.counters["longest frame: ms in our code (clock)"] = double(longestFrameOur.wallNs) / 1e6;
    state.counters["longest frame: pages appended"] = longestFramePages;
    state.counters["RSS MB growth per 1000"] = (atEnd.rssMb - atBaseline->rssMb) / thousands;
    state.counters["heap MB growth per 1000"] = (atEnd.heapMb - atBaseline->heapMb) / thousands;
    state.counters["heap MB growth per 1000 after GC"] =
        (afterCollection.heapMb - atBaseline->heapMb) / thousands;
    state.counters["RSS MB at end"] = atEnd.rssMb;
}

} // namespace

int main(int argc, char **argv)
{
    // A private home: the poster cache, settings and documents start empty on every run.
    TestEnvironment::prepare("bench_catalogue_grid");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QGuiApplication app(argc, argv);
    TestEnvironment::afterApplication("bench_catalogue_grid");
    // Plain numbers are lesson counts; what is left goes to Google Benchmark.
    QList<int> lessonCounts;
    int kept = 1;
    for (int index = 1; index < argc; ++index) {
        bool isCount = false;
        const int count = QByteArray(argv[index]).toInt(&isCount);
        if (isCount && count > 0)
            lessonCounts.append(count);
        else
            argv[kept++] = argv[index];
    }
    argc = kept;
    if (lessonCounts.isEmpty())
        lessonCounts.append(defaultLessonCount);
    for (const int count : lessonCounts) {
        benchmark::RegisterBenchmark("scrollLessons", scrollLessons)
            ->Arg(count)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
