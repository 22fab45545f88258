// The player's bookkeeping of its requests to the engine: which commands go out when, and how
// each awaited request settles, driven step by step over a stand-in engine that answers nothing
// by itself. One table: each case is the steps taken (calls on the player, events of the
// engine), the commands sent and the outcome of every awaited request. The lessons' links are
// served by a host inside the test, which the player asks where a link leads before the engine
// is given it.

#include "core/config/app_config.h"
#include "core/media/player/media_player.h"
#include "core/network/network_access.h"
#include "fake_engine_session.h"
#include "scripted_server.h"
#include "test_certificates.h"
#include "test_environment.h"

#include <QNetworkAccessManager>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr qint64 second = 1'000'000;

// Something the player is asked, or something the engine sends.
struct Step
{
    enum Kind {
        // The player's calls; those marked * are awaited and have an outcome.
        Open,        // * openAndWait(text), then the host's answer on where the link leads
        StartOpen,   // * openAndWait(text), the host's answer still to come
        Seek,        // seek(number)
        SeekAndWait, // * seekAndWait(number)
        StopAndWait, // * stopAndWait()
        Dispose,
        // The engine's events.
        RendererReady,
        Reply, // to the last command named `text`: `error`, and for a loadfile the entry `number`
        StartFile, // of entry `number`
        FileLoaded,
        EndFile, // of entry `number`, with `error`
        Restart,
    };
    Kind kind;
    QString text = {};
    qint64 number = 0;
    int error = 0;
};

using Steps = QList<Step>;

Step open(const QString &link)
{
    return {Step::Open, link};
}
Step startOpen(const QString &link)
{
    return {Step::StartOpen, link};
}
Step seek(qint64 position)
{
    return {Step::Seek, {}, position};
}
Step seekAndWait(qint64 position)
{
    return {Step::SeekAndWait, {}, position};
}
Step reply(const QString &command, int error = 0)
{
    return {Step::Reply, command, 0, error};
}
Step loadReply(qint64 entry)
{
    return {Step::Reply, QStringLiteral("loadfile"), entry};
}
Step startFile(qint64 entry)
{
    return {Step::StartFile, {}, entry};
}
Step endFile(qint64 entry, int error)
{
    return {Step::EndFile, {}, entry, error};
}
const Step stopAndWait{Step::StopAndWait};
const Step dispose{Step::Dispose};
const Step rendererReady{Step::RendererReady};
const Step fileLoaded{Step::FileLoaded};
const Step restart{Step::Restart};

// The engine's code for a file it could not open.
constexpr int loadingFailed = -13;

QString loadfile(const QString &link)
{
    return QStringLiteral("loadfile ") + link + QStringLiteral(" replace");
}

QString seekTo(qint64 position)
{
    return QStringLiteral("seek %1 absolute+exact").arg(double(position) / 1e6, 0, 'f', 6);
}

const QString stop = QStringLiteral("stop");
// Writes the request's outcome, "true" or "false", once it has settled.
QCoro::Task<> settleInto(QCoro::Task<bool> request, std::shared_ptr<QString> outcome)
{
    const bool ok = co_await std::move(request);
    *outcome = ok ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

Q_DECLARE_METATYPE(Step)

class MediaPlayerRequestsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void requests_data();
    void requests();
    void withoutAnEngineEveryRequestFails();
    void theFileArrivingPlaysUnlessPaused_data();
    void theFileArrivingPlaysUnlessPaused();

private:
    QString lesson(const char *name) const
    {
        return m_host->origin().toString() + QLatin1Char('/') + QLatin1String(name);
    }
    // Waits until the host has been asked once more and the player has read every answer.
    bool hostAnswered(qsizetype asked)
    {
        return QTest::qWaitFor([&] {
            return m_host->requests().size() > asked && m_answersRead == m_host->requests().size();
        });
    }
    // Awaits the request; its outcome reads "pending" until it settles.
    std::shared_ptr<QString> keep(QCoro::Task<bool> request)
    {
        auto outcome = std::make_shared<QString>(QStringLiteral("pending"));
        m_awaiting.push_back(settleInto(std::move(request), outcome));
        return outcome;
    }

    std::vector<QCoro::Task<>> m_awaiting;
    TestCertificates m_certificates;
    std::unique_ptr<ScriptedServer> m_host;
    // The host's answers the program has read to their end.
    int m_answersRead = 0;
};

void MediaPlayerRequestsTest::initTestCase()
{
    QVERIFY2(m_certificates.isValid(), qPrintable(m_certificates.error()));
    m_host = std::make_unique<ScriptedServer>(ScriptedServer::Transport::https,
                                              &m_certificates.trusted());
    m_host->setDefaultAnswer(ScriptedServer::text(200, "a clip", "video/mp4"));
    QVERIFY(m_host->listen());
    TestEnvironment::writeConfig(
        {{QStringLiteral("backendOrigin"), AppConfig::instance().backendOrigin.toString()},
         {QStringLiteral("extraCaCertificates"),
          QStringList{m_certificates.trusted().authorityPath}}});
    connect(NetworkAccess::manager(), &QNetworkAccessManager::finished, this,
            [this] { ++m_answersRead; });
}

void MediaPlayerRequestsTest::requests_data()
{
    const QString lessonA = lesson("a.mp4");
    const QString lessonB = lesson("b.mp4");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("outcomes");

    // Opening: the engine fails a file it cannot show, so an open waits for the renderer.
    QTest::newRow("an open before the renderer is ready waits")
        << Steps{open(lessonA)} << QStringList{} << QStringList{"pending"};
    QTest::newRow("and goes out once it is ready")
        << Steps{open(lessonA), rendererReady, loadReply(1), startFile(1), fileLoaded}
        << QStringList{loadfile(lessonA)} << QStringList{"true"};
    QTest::newRow("an open waits for its file to load, not for the reply")
        << Steps{rendererReady, open(lessonA), loadReply(1), startFile(1)}
        << QStringList{loadfile(lessonA)} << QStringList{"pending"};
    QTest::newRow("an open the engine refuses fails")
        << Steps{rendererReady, open(lessonA), reply(QStringLiteral("loadfile"), -2)}
        << QStringList{loadfile(lessonA)} << QStringList{"false"};
    QTest::newRow("an end of file before it loaded fails the open")
        << Steps{rendererReady, open(lessonA), loadReply(1), startFile(1),
                 endFile(1, loadingFailed)}
        << QStringList{loadfile(lessonA)} << QStringList{"false"};
    QTest::newRow("a second open replaces the first")
        << Steps{rendererReady, open(lessonA), loadReply(1), startFile(1), open(lessonB),
                 loadReply(2),  endFile(1, 0), startFile(2), fileLoaded}
        << QStringList{loadfile(lessonA), loadfile(lessonB)} << QStringList{"false", "true"};
    QTest::newRow("a link that is not https is refused unsent")
        << Steps{rendererReady, startOpen(QStringLiteral("http://media.example/a.mp4"))}
        << QStringList{} << QStringList{"false"};

    // Before the engine is given a link, the host is asked where it leads.
    QTest::newRow("an open waits for the host's answer")
        << Steps{rendererReady, startOpen(lessonA)} << QStringList{} << QStringList{"pending"};
    QTest::newRow("a later open replaces one still waiting for it")
        << Steps{rendererReady, startOpen(lessonA), open(lessonB),
                 loadReply(1),  startFile(1),       fileLoaded}
        << QStringList{loadfile(lessonB)} << QStringList{"false", "true"};
    QTest::newRow("a stop fails an open waiting for it")
        << Steps{rendererReady, startOpen(lessonA), stopAndWait, reply(stop)} << QStringList{stop}
        << QStringList{"false", "true"};

    // Seeking: the engine refuses a seek while a file opens.
    QTest::newRow("a seek while a file opens waits")
        << Steps{rendererReady, open(lessonA), seek(5 * second), loadReply(1), startFile(1)}
        << QStringList{loadfile(lessonA)} << QStringList{"pending"};
    QTest::newRow("and goes out once the file has loaded")
        << Steps{rendererReady, open(lessonA), seek(5 * second),
                 loadReply(1),  startFile(1),  fileLoaded}
        << QStringList{loadfile(lessonA), seekTo(5 * second)} << QStringList{"true"};
    QTest::newRow("a seek before the renderer is ready waits for the file too")
        << Steps{open(lessonA), seek(5 * second), rendererReady,
                 loadReply(1),  startFile(1),     fileLoaded}
        << QStringList{loadfile(lessonA), seekTo(5 * second)} << QStringList{"true"};
    QTest::newRow("only the last seek while opening goes out")
        << Steps{rendererReady, open(lessonA), seek(5 * second), seek(7 * second),
                 loadReply(1),  startFile(1),  fileLoaded}
        << QStringList{loadfile(lessonA), seekTo(7 * second)} << QStringList{"true"};
    QTest::newRow("a seek waiting on a file that fails is dropped")
        << Steps{rendererReady, open(lessonA), seek(5 * second),
                 loadReply(1),  startFile(1),  endFile(1, loadingFailed)}
        << QStringList{loadfile(lessonA)} << QStringList{"false"};
    QTest::newRow("a seek with nothing opening goes out at once")
        << Steps{seek(5 * second)} << QStringList{seekTo(5 * second)} << QStringList{};
    QTest::newRow("an awaited seek waits for playback to restart")
        << Steps{seekAndWait(5 * second), reply(QStringLiteral("seek"))}
        << QStringList{seekTo(5 * second)} << QStringList{"pending"};
    QTest::newRow("and settles when it has")
        << Steps{seekAndWait(5 * second), reply(QStringLiteral("seek")), restart}
        << QStringList{seekTo(5 * second)} << QStringList{"true"};
    QTest::newRow("a seek the engine refuses fails")
        << Steps{seekAndWait(5 * second), reply(QStringLiteral("seek"), -4)}
        << QStringList{seekTo(5 * second)} << QStringList{"false"};

    // Other requests settle with their reply.
    QTest::newRow("a stop settles with its reply")
        << Steps{stopAndWait, reply(stop)} << QStringList{stop} << QStringList{"true"};

    // Disposing settles everything and takes no more requests.
    QTest::newRow("dispose fails an open waiting for the renderer and every reply awaited")
        << Steps{open(lessonA), seekAndWait(5 * second), stopAndWait, dispose}
        << QStringList{seekTo(5 * second), stop, stop} << QStringList{"false", "false", "false"};
    QTest::newRow("dispose fails a loading open and a seek awaiting its restart")
        << Steps{rendererReady,
                 open(lessonA),
                 loadReply(1),
                 startFile(1),
                 fileLoaded,
                 seekAndWait(5 * second),
                 reply(QStringLiteral("seek")),
                 open(lessonB),
                 loadReply(2),
                 dispose}
        << QStringList{loadfile(lessonA), seekTo(5 * second), loadfile(lessonB), stop}
        << QStringList{"true", "false", "false"};
    QTest::newRow("dispose fails an open waiting for the host's answer")
        << Steps{rendererReady, startOpen(lessonA), dispose} << QStringList{stop}
        << QStringList{"false"};
    QTest::newRow("after dispose nothing goes out")
        << Steps{dispose, rendererReady, startOpen(lessonA), seek(5 * second), stopAndWait}
        << QStringList{stop} << QStringList{"false", "false"};
}

void MediaPlayerRequestsTest::requests()
{
    QFETCH(Steps, steps);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, outcomes);

    const auto engine = std::make_shared<FakeEngineSession>();
    engine->answers = false;
    MediaPlayer player(engine);
    QList<std::shared_ptr<QString>> kept;
    const auto awaited = [&](QCoro::Task<bool> request) { kept << keep(std::move(request)); };
    for (const Step &step : std::as_const(steps)) {
        switch (step.kind) {
        case Step::Open: {
            const qsizetype asked = m_host->requests().size();
            awaited(player.openAndWait(step.text));
            QVERIFY(hostAnswered(asked));
            break;
        }
        case Step::StartOpen:
            awaited(player.openAndWait(step.text));
            break;
        case Step::Seek:
            player.seek(step.number);
            break;
        case Step::SeekAndWait:
            awaited(player.seekAndWait(step.number));
            break;
        case Step::StopAndWait:
            awaited(player.stopAndWait());
            break;
        case Step::Dispose:
            player.dispose();
            break;
        case Step::RendererReady:
            engine->rendererReady();
            break;
        case Step::Reply: {
            QVariant value;
            if (step.number)
                value = QVariantMap{{QStringLiteral("playlist_entry_id"), step.number}};
            engine->reply(engine->lastRequest(step.text), step.error, value);
            break;
        }
        case Step::StartFile:
            engine->startFile(step.number);
            break;
        case Step::FileLoaded:
            engine->fileLoaded();
            break;
        case Step::EndFile:
            engine->endFile(step.number, step.error);
            break;
        case Step::Restart:
            engine->playbackRestart();
            break;
        }
        FakeEngineSession::deliver();
    }

    QStringList commands;
    for (const FakeEngineSession::Command &command : std::as_const(engine->commands))
        commands << command.arguments.join(u' ');
    QCOMPARE(commands, sent);
    const auto settled = [&] {
        QStringList now;
        for (const auto &outcome : std::as_const(kept))
            now << *outcome;
        return now;
    };
    // An outcome arrives from the event loop, as an awaited future's does.
    QTRY_COMPARE(settled(), outcomes);
    const bool disposed =
        std::ranges::any_of(steps, [](const Step &step) { return step.kind == Step::Dispose; });
    QCOMPARE(engine->hasWakeup(), !disposed);
}

void MediaPlayerRequestsTest::withoutAnEngineEveryRequestFails()
{
    MediaPlayer player(std::shared_ptr<MpvSession>{});
    const auto opened = keep(player.openAndWait(lesson("a.mp4")));
    const auto sought = keep(player.seekAndWait(5 * second));
    const auto stopped = keep(player.stopAndWait());
    QTRY_COMPARE(*opened, QStringLiteral("false"));
    QCOMPARE(*sought, QStringLiteral("false"));
    QCOMPARE(*stopped, QStringLiteral("false"));
    QVERIFY(!player.session());
}

// A lesson kept open at its end pauses the engine there, and the old lesson's end can pause it
// again between the open's unpause and the new file: the new lesson plays all the same. A pause
// the student asks for before the file is in (the engine already counts as playing) stays.
void MediaPlayerRequestsTest::theFileArrivingPlaysUnlessPaused_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("unpaused");

    QTest::newRow("the old end paused it") << QStringLiteral("end") << true;
    QTest::newRow("the student paused") << QStringLiteral("pause") << false;
    QTest::newRow("the student pressed play/pause") << QStringLiteral("toggle") << false;
    QTest::newRow("paused, then played") << QStringLiteral("pause,play") << true;
}

void MediaPlayerRequestsTest::theFileArrivingPlaysUnlessPaused()
{
    QFETCH(QString, meanwhile);
    QFETCH(bool, unpaused);

    const auto engine = std::make_shared<FakeEngineSession>();
    engine->answers = false;
    MediaPlayer player(engine);
    engine->rendererReady();
    FakeEngineSession::deliver();
    const qsizetype asked = m_host->requests().size();
    const auto opened = keep(player.openAndWait(lesson("a.mp4")));
    QVERIFY(hostAnswered(asked));
    QTRY_VERIFY(engine->lastRequest(QStringLiteral("loadfile")) != 0);
    engine->reply(engine->lastRequest(QStringLiteral("loadfile")), 0,
                  QVariantMap{{QStringLiteral("playlist_entry_id"), 1}});
    engine->startFile(1);
    engine->report(QStringLiteral("pause"), false);
    engine->report(QStringLiteral("idle-active"), false);
    FakeEngineSession::deliver();
    QVERIFY(player.playing());
    for (const QString &step : meanwhile.split(u',')) {
        if (step == u"end")
            engine->report(QStringLiteral("pause"), true);
        else if (step == u"pause")
            player.pause();
        else if (step == u"play")
            player.play();
        else
            player.playOrPause();
        FakeEngineSession::deliver();
    }
    const qsizetype writtenBefore = engine->writes.size();
    engine->fileLoaded();
    FakeEngineSession::deliver();
    QTRY_COMPARE(*opened, QStringLiteral("true"));
    const auto unpause = std::pair<QString, QVariant>{QStringLiteral("pause"), false};
    QCOMPARE(engine->writes.mid(writtenBefore).contains(unpause), unpaused);
}

QUORVEL_TEST_MAIN(MediaPlayerRequestsTest)
#include "tst_media_player_requests.moc"
