// The caption choice over a real player on a fake engine, with the lesson's text tracks from a
// scripted HTTPS server: which row is checked, which line shows, and the language kept for the
// next lessons; and the transcript of the track shown: the cue playing, the search, a seek.
#include "box.h"
#include "core/media/player/media_player.h"
#include "data/sources/local/hive_helper.h"
#include "fake_engine_session.h"
#include "presentation/screens/videos/player/captions/caption_choice.h"
#include "presentation/screens/videos/player/captions/caption_language.h"
#include "presentation/screens/videos/player/captions/lesson_text_tracks.h"
#include "presentation/screens/videos/player/captions/transcript_state.h"
#include "scripted_server.h"
#include "test_environment.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

// LINK stands for the server's address, which is known only once the server runs; openLesson()
// puts it in. The type of each entry comes back in brackets in the row's label, as in "English
// (captions)".
const QByteArray tracksReply = R"({"data": [
    {"type": "captions", "language": "en", "name": "English", "link": "LINK/en.vtt"},
    {"type": "subtitles", "language": "ar", "name": "Arabic", "link": "LINK/ar.vtt"}]})";

// Builds a track of three cues, at 1 to 4 s, 5 to 8 s and 1:02:03.250 to 1:02:05, each starting
// with the given line so that a test can tell whose file it came from. The gap between 4 and 5 s,
// the cue past one hour and the capital ONE each serve a test below, so changing a time or a word
// here changes the expected values there.
QByteArray vtt(const QByteArray &line)
{
    return "WEBVTT\n\n00:01.000 --> 00:04.000\n" + line + " one\n\n00:05.000 --> 00:08.000\n" +
           line + " two\n\n01:02:03.250 --> 01:02:05.000\n" + line + " Later ONE\n";
}

// Gives the label of the first checked row, or an empty string when no row is checked.
QString checkedLabel(const CaptionChoice &choice)
{
    for (const QVariant &row : choice.rows()) {
        if (row.toMap().value(QStringLiteral("checked")).toBool())
            return row.toMap().value(QStringLiteral("label")).toString();
    }
    return {};
}

// Rows are chosen by key but the tests name them by label, so this looks the key up in the rows as
// they are now. A label that no row has gives an empty string.
QString keyOf(const CaptionChoice &choice, const QString &label)
{
    for (const QVariant &row : choice.rows()) {
        if (row.toMap().value(QStringLiteral("label")).toString() == label)
            return row.toMap().value(QStringLiteral("key")).toString();
    }
    return {};
}

} // namespace

// Each test builds a lesson with openLesson(), moves the position with at() or picks a row, and
// then reads what the choice or a transcript on top of it shows. The server and the objects of a
// lesson are made anew for each data row, while the certificates and the settings box last for the
// whole run.
class TestCaptionChoice : public QObject
{
    Q_OBJECT

private:
    // Declared ahead of the server, which is given a pointer to its trusted() data, so that it is
    // destroyed after the server.
    TestCertificates m_certificates;
    std::unique_ptr<ScriptedServer> m_server;
    // Shared with the player, so that a test can report engine properties and read back what the
    // player wrote to the engine.
    std::shared_ptr<FakeEngineSession> m_engine;
    std::unique_ptr<MediaPlayer> m_player;
    std::unique_ptr<LessonTextTracks> m_tracks;
    std::unique_ptr<CaptionChoice> m_choice;

    // A lesson whose media carries one English track (shown by the engine's own choice) and
    // whose host lists English and Arabic.
    void openLesson(const QByteArray &reply = tracksReply)
    {
        QByteArray body = reply;
        // With "/t" added, the first link ends in /t/en.vtt, the path answered below.
        body.replace("LINK", m_server->origin().toEncoded() + "/t");
        // The path joins the /vimeo/ base written in init() with the 7 of the lesson's URL set
        // below; all three have to agree.
        m_server->answerPath("/vimeo/videos/7/texttracks", ScriptedServer::json(200, body));
        m_server->answerPath("/t/en.vtt", ScriptedServer::text(200, vtt("English"), "text/vtt"));
        m_server->answerPath("/t/ar.vtt", ScriptedServer::text(200, vtt("عربي"), "text/vtt"));
        m_engine = std::make_shared<FakeEngineSession>();
        m_player = std::make_unique<MediaPlayer>(m_engine);
        m_tracks = std::make_unique<LessonTextTracks>();
        m_tracks->setUrl(QStringLiteral("https://vimeo.com/7"));
        m_choice = std::make_unique<CaptionChoice>();
        m_choice->setPlayer(m_player.get());
        m_choice->setLessonTracks(m_tracks.get());
        // The subtitle track's id of 1 is what lastSid() gives back when the media's own track is
        // chosen.
        m_engine->report(
            QStringLiteral("track-list"),
            QVariantList{
                QVariantMap{{"type", "video"}, {"id", 1}},
                QVariantMap{{"type", "sub"}, {"id", 1}, {"lang", "eng"}, {"selected", true}}});
        m_engine->report(QStringLiteral("sub-text"), QStringLiteral("Embedded line"));
        FakeEngineSession::deliver();
        // A QML engine makes these two calls around the setting of properties; no QML creates the
        // object here, so the test makes them itself, with the URL already set.
        m_tracks->classBegin();
        m_tracks->componentComplete();
        QTRY_VERIFY(m_tracks->settled());
    }

    // The engine's position is in microseconds, so at(6000) reports 6'000'000.
    void at(qint64 ms)
    {
        m_engine->reportTime(QStringLiteral("time-pos"), ms * 1000);
        FakeEngineSession::deliver();
    }

    // Goes through the whole record of writes and lets the later ones win, so the result is the
    // track selection the engine was left with; empty if sid was never written.
    QString lastSid() const
    {
        QString sid;
        for (const auto &[name, value] : m_engine->writes) {
            if (name == QLatin1String("sid"))
                sid = value.toString();
        }
        return sid;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_certificates.isValid(), qPrintable(m_certificates.error()));
        QCOMPARE(QCoro::waitFor(HiveHelper::init()).status, HiveHelper::OpenStatus::Opened);
    }

    // Runs before every test and every data row. The server has to listen before the configuration
    // is written, because the configuration holds its origin, and the test authority has to be
    // named there for the HTTPS connection to be accepted.
    void init()
    {
        m_server = std::make_unique<ScriptedServer>(ScriptedServer::Transport::https,
                                                    &m_certificates.trusted());
        QVERIFY(m_server->listen());
        TestEnvironment::writeConfig(
            {{QStringLiteral("vimeoApiBase"),
              m_server->origin().toString() + QStringLiteral("/vimeo/")},
             {QStringLiteral("vimeoAccessToken"),
              QStringLiteral("0123456789abcdef0123456789abcdef")},
             {QStringLiteral("extraCaCertificates"), m_certificates.trusted().authorityPath}});
    }

    // The choice goes first because it was given plain pointers to the tracks and the player. The
    // language a test has chosen would otherwise carry over into the next test, which expects the
    // engine's own choice to stand.
    void cleanup()
    {
        m_choice.reset();
        m_tracks.reset();
        m_player.reset();
        HiveHelper::settingBox()->put(QStringLiteral("captionLanguage"), QString());
    }

    void theRowsNameEachTrack()
    {
        openLesson();
        QVERIFY(m_choice->hasTracks());
        QStringList labels;
        for (const QVariant &row : m_choice->rows())
            labels << row.toMap().value(QStringLiteral("label")).toString();
        QCOMPARE(labels, (QStringList{"Off", "English (captions)", "Arabic (subtitles)",
                                      "English (in the video)"}));
        // Nothing remembered: the engine's own choice stands and its line shows.
        QCOMPARE(checkedLabel(*m_choice), QStringLiteral("English (in the video)"));
        QCOMPARE(m_choice->text(), QStringLiteral("Embedded line"));
    }

    void theRowsHoldStillWhileTheyShowTheSame()
    {
        openLesson();
        const QVariantList before = m_choice->rows();
        // Made after openLesson(), so the changes during setup are not counted.
        QSignalSpy rowsChanged(m_choice.get(), &CaptionChoice::rowsChanged);
        // The engine tells the list again when a track's state changes, the same rows or not.
        m_engine->report(QStringLiteral("track-list"),
                         QVariantList{QVariantMap{{"type", "audio"}, {"id", 1}},
                                      QVariantMap{{"type", "sub"},
                                                  {"id", 1},
                                                  {"lang", "eng"},
                                                  {"selected", true},
                                                  {"codec", "mov_text"}}});
        FakeEngineSession::deliver();
        QCOMPARE(rowsChanged.count(), 0);
        QCOMPARE(m_choice->rows(), before);
    }

    // Both sources have to be emptied: the host's list by the reply, and the media's by a second
    // report, since openLesson() always reports an embedded track. One row remains even so, which
    // is why hasTracks() cannot be read from the row count.
    void aLessonWithoutTracksHasNone()
    {
        openLesson(R"({"data": []})");
        m_engine->report(QStringLiteral("track-list"), QVariantList{});
        FakeEngineSession::deliver();
        QVERIFY(!m_choice->hasTracks());
        QCOMPARE(m_choice->rows().size(), 1);
    }

    void aChosenTrackShowsItsLines_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sid");
        QTest::newRow("the host's Arabic, inside a cue")
            << "Arabic (subtitles)" << qint64(6000) << QStringLiteral("عربي two")
            << QStringLiteral("no");
        // 4500 ms lies in the gap between the first cue's end at 4000 and the second's start at
        // 5000.
        QTest::newRow("the host's English, between cues")
            << "English (captions)" << qint64(4500) << QString() << QStringLiteral("no");
        QTest::newRow("the media's own") << "English (in the video)" << qint64(6000)
                                         << QStringLiteral("Embedded line") << QStringLiteral("1");
        QTest::newRow("off") << "Off" << qint64(6000) << QString() << QStringLiteral("no");
    }

    void aChosenTrackShowsItsLines()
    {
        QFETCH(QString, label);
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QFETCH(QString, sid);
        openLesson();
        at(ms);
        m_choice->choose(keyOf(*m_choice, label));
        // A host's track has its file fetched from the server first, so the line may appear only
        // after a while.
        QTRY_COMPARE(m_choice->text(), text);
        QCOMPARE(checkedLabel(*m_choice), label);
        // The engine's own text stays hidden under a track of ours.
        QCOMPARE(lastSid(), sid);
    }

    // The times sit at the edges of the cues: 1000 is the very start of the first, which counts as
    // inside, and 7999 the last millisecond before the second ends. 3'723'300 is 1:02:03.300, 50
    // ms into the third. Outside the cues the index is -1.
    void theTranscriptFollowsThePosition_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<int>("current");
        QTest::newRow("before the first cue") << qint64(500) << -1;
        QTest::newRow("in the first") << qint64(1000) << 0;
        QTest::newRow("between") << qint64(4200) << -1;
        QTest::newRow("in the second") << qint64(7999) << 1;
        QTest::newRow("an hour on") << qint64(3'723'300) << 2;
    }

    void theTranscriptFollowsThePosition()
    {
        QFETCH(qint64, ms);
        QFETCH(int, current);
        openLesson();
        TranscriptState transcript;
        transcript.setCaptions(m_choice.get());
        transcript.setPlayer(m_player.get());
        // The embedded track is showing at this point, and it brings no cues to the transcript.
        QCOMPARE(transcript.cues().size(), 0);
        m_choice->choose(keyOf(*m_choice, QStringLiteral("English (captions)")));
        QTRY_COMPARE(transcript.cues().size(), 3);
        // The start 01:02:03.250 loses its fraction and leading zero, and a cue within the first
        // hour shows minutes and seconds only.
        QCOMPARE(transcript.cues().at(2).toMap().value("time").toString(),
                 QStringLiteral("1:02:03"));
        QCOMPARE(transcript.cues().at(1).toMap().value("time").toString(), QStringLiteral("0:05"));
        at(ms);
        QCOMPARE(transcript.currentIndex(), current);
    }

    void theTranscriptSearchesAndSeeks()
    {
        openLesson();
        TranscriptState transcript;
        transcript.setCaptions(m_choice.get());
        transcript.setPlayer(m_player.get());
        m_choice->choose(keyOf(*m_choice, QStringLiteral("English (captions)")));
        QTRY_COMPARE(transcript.cues().size(), 3);

        // Finds "English one" and "English Later ONE", cues 0 and 2, so case does not matter. The
        // steps return cue indexes and wrap at both ends: 2, then round to 0, then back round to
        // 2.
        transcript.setQuery(QStringLiteral("one"));
        QCOMPARE(transcript.matches(), (QVariantList{0, 2}));
        QCOMPARE(transcript.matchIndex(), 0);
        QCOMPARE(transcript.nextMatch(), 2);
        QCOMPARE(transcript.nextMatch(), 0);
        QCOMPARE(transcript.previousMatch(), 2);
        // A query of nothing but spaces counts as no query, so it does not match the spaces within
        // the cues.
        transcript.setQuery(QStringLiteral("  "));
        QCOMPARE(transcript.matches(), QVariantList{});
        QCOMPARE(transcript.nextMatch(), -1);
        transcript.setQuery(QStringLiteral("nowhere"));
        QCOMPARE(transcript.matchIndex(), -1);

        transcript.seekTo(1);
        QCOMPARE(m_engine->seeks().last(), qint64(5'000'000));
        // There are only three cues, so index 7 must not reach the engine. The count of 1 also
        // shows that stepping through the matches did not seek.
        transcript.seekTo(7);
        QCOMPARE(m_engine->seeks().size(), 1);
        // Another choice takes its cues away.
        m_choice->choose(CaptionLanguage::off);
        // Compared without waiting: the cues have to be gone by the time choose() returns.
        QCOMPARE(transcript.cues().size(), 0);
    }

    void theLanguageIsRememberedForTheNextLesson_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("nextReply");
        QTest::addColumn<QString>("checked");
        QTest::newRow("Arabic, where the next lesson has it")
            << "Arabic (subtitles)" << QString::fromUtf8(tracksReply)
            << QStringLiteral("Arabic (subtitles)");
        QTest::newRow("Arabic, where it has not: the default stands")
            << "Arabic (subtitles)" << QStringLiteral(R"({"data": []})")
            << QStringLiteral("English (in the video)");
        // What is kept is the language and not the track, so English from the media matches the
        // host's English, which comes earlier in the rows.
        QTest::newRow("the media's English gives the host's English first")
            << "English (in the video)" << QString::fromUtf8(tracksReply)
            << QStringLiteral("English (captions)");
        // The engine again reports its embedded track as selected, and the remembered "off" has to
        // win over that.
        QTest::newRow("off stays off")
            << "Off" << QString::fromUtf8(tracksReply) << QStringLiteral("Off");
    }

    void theLanguageIsRememberedForTheNextLesson()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, nextReply);
        QFETCH(QString, checked);
        openLesson();
        m_choice->choose(keyOf(*m_choice, chosen));
        // Replaces the engine, player, tracks and choice within one test, so cleanup() does not
        // run in between and the remembered language in the settings box is still there for the
        // new choice to find.
        openLesson(nextReply.toUtf8());
        QTRY_COMPARE(checkedLabel(*m_choice), checked);
    }
};

QUORVEL_TEST_MAIN(TestCaptionChoice)
#include "tst_caption_choice.moc"
