/*
 * Follows chapters from the engine's raw list to what the seek bar shows.
 * MediaChapters::fromEngine() turns that list into ordered LessonChapter values, MediaPlayer
 * offers them or the listed ones in their place, and MediaChapters::forView() puts chapters into
 * the form SeekChapters takes. SeekChapters then works out the marks, the list's rows, the title
 * under a time and whether a key opens the list. Times are seconds in the engine's list and
 * microseconds from there on.
 */
#include "core/media/player/media_chapters.h"
#include "core/media/player/media_player.h"
#include "fake_engine_session.h"
#include "presentation/componants/material_desktop/seek_chapters.h"
#include "test_environment.h"

#include <QTest>

// The chapters a file carries, as the engine lists them, those listed for the lesson from the
// API taking their place, and what the seek bar shows of them: the marks' places on the track
// and the title under a time.
class TestSeekChapters : public QObject
{
    Q_OBJECT

    static constexpr qint64 second = 1'000'000;

    // One item of the engine's list. Both values are QVariant so that a row can leave one empty or
    // give it the wrong type.
    static QVariantMap entry(const QVariant &title, const QVariant &time)
    {
        return {{QStringLiteral("title"), title}, {QStringLiteral("time"), time}};
    }

private slots:
    void fromTheEngine_data()
    {
        // The rows wrap their lists in QVariant by hand, since QtTest wants a value's type to
        // match its column's exactly.
        QTest::addColumn<QVariant>("list");
        QTest::addColumn<QList<LessonChapter>>("chapters");

        QTest::newRow("nothing") << QVariant() << QList<LessonChapter>();
        QTest::newRow("in order, seconds to microseconds")
            << QVariant(QVariantList{entry("Introduction", 0.0), entry("Practice", 60.25)})
            << QList<LessonChapter>{{"Introduction", 0}, {"Practice", 60'250'000}};
        QTest::newRow("sorted by start")
            << QVariant(QVariantList{entry("B", 30.0), entry("A", 10.0)})
            << QList<LessonChapter>{{"A", 10 * second}, {"B", 30 * second}};
        // A missing, negative or non-numeric time drops that entry alone and the others stay. A
        // missing title, as in the next row, drops nothing.
        QTest::newRow("no usable time left out")
            << QVariant(QVariantList{entry("none", QVariant()), entry("negative", -1.0),
                                     entry("text", "soon"), entry("ok", 5.0)})
            << QList<LessonChapter>{{"ok", 5 * second}};
        QTest::newRow("untitled kept") << QVariant(QVariantList{entry(QVariant(), 5.0)})
                                       << QList<LessonChapter>{{QString(), 5 * second}};
        QTest::newRow("a long title cut")
            << QVariant(QVariantList{entry(QString(300, u'x'), 1.0)})
            << QList<LessonChapter>{{QString(MediaChapters::maximumTitleLength, u'x'), second}};
    }

    void fromTheEngine()
    {
        QFETCH(QVariant, list);
        QFETCH(QList<LessonChapter>, chapters);
        QCOMPARE(MediaChapters::fromEngine(list), chapters);
    }

    void aLongListIsBounded()
    {
        QVariantList many;
        for (int i = 0; i < 10'000; ++i)
            many.append(entry(QStringLiteral("c"), double(i)));
        // Of the 10,000 usable entries only maximumChapters come through, so the length of the
        // result does not grow with whatever a file carries.
        QCOMPARE(MediaChapters::fromEngine(many).size(), MediaChapters::maximumChapters);
    }

    // The listed chapters stand in for the file's own while there are any; without them the
    // file's show again.
    void listedChaptersTakeTheFilesPlace()
    {
        const auto engine = std::make_shared<FakeEngineSession>();
        MediaPlayer player(engine);
        engine->report(QStringLiteral("chapter-list"), QVariantList{entry("From the file", 10.0)});
        // The reported list is delivered before the player is asked for its chapters.
        FakeEngineSession::deliver();
        const QList<LessonChapter> file{{QStringLiteral("From the file"), 10 * second}};
        QCOMPARE(player.chapters(), file);

        const QList<LessonChapter> listed{{QStringLiteral("Listed"), 0},
                                          {QStringLiteral("Listed too"), 20 * second}};
        // Out of order, as a view may hand them over: ordered all the same.
        player.setListedChapters(MediaChapters::forView({listed[1], listed[0]}));
        QCOMPARE(player.chapters(), listed);
        QCOMPARE(player.chaptersForView(), MediaChapters::forView(listed));

        // An empty list withdraws the listed chapters. The file's own return without a new report
        // from the engine, so the player has to keep them while others stand in.
        player.setListedChapters({});
        QCOMPARE(player.chapters(), file);
    }

    // A mark's x is its start divided by the length, times the width: 30 s of 110 s on 1100 is
    // 300. Starts at 0, at the end or beyond it give no mark, and a length of 0 gives an empty
    // list instead of a division by zero.
    void marks_data()
    {
        QTest::addColumn<QList<qint64>>("starts");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<QVariantList>("xs");

        // A 110 s lesson on a 1100-wide track: ten per second.
        QTest::newRow("one mark per start after the beginning")
            << QList<qint64>{0, 30 * second, 60 * second, 90 * second} << 110 * second
            << QVariantList{300.0, 600.0, 900.0};
        QTest::newRow("a start past the end marks nothing")
            << QList<qint64>{30 * second, 200 * second} << 110 * second << QVariantList{300.0};
        QTest::newRow("a start at the very end marks nothing")
            << QList<qint64>{110 * second} << 110 * second << QVariantList();
        QTest::newRow("no length yet, no marks")
            << QList<qint64>{30 * second} << qint64(0) << QVariantList();
    }

    void marks()
    {
        QFETCH(QList<qint64>, starts);
        QFETCH(qint64, duration);
        QFETCH(QVariantList, xs);

        QList<LessonChapter> chapters;
        for (qint64 start : starts)
            chapters.append({QStringLiteral("c"), start});
        SeekChapters marks;
        marks.setChapters(MediaChapters::forView(chapters));
        marks.setDuration(duration);
        marks.setTrackWidth(1100);
        QCOMPARE(marks.markXs(), xs);
    }

    // A list's rows read each start in the lesson's form: hours only for a lesson over an hour.
    void listRows_data()
    {
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<QStringList>("times");

        // The lesson's length picks the form, not the start itself: 90 s reads 01:30 in a lesson
        // of 110 s but 00:01:30 in one of two hours, so all rows of a list look alike.
        QTest::newRow("under an hour") << 110 * second << QStringList{"00:00", "01:30"};
        QTest::newRow("over an hour") << 2 * 3600 * second << QStringList{"00:00:00", "00:01:30"};
    }

    void listRows()
    {
        QFETCH(qint64, duration);
        QFETCH(QStringList, times);

        SeekChapters chapters;
        chapters.setDuration(duration);
        chapters.setChapters(MediaChapters::forView(
            {{QStringLiteral("Introduction"), 0}, {QStringLiteral("Summary"), 90 * second}}));
        QStringList shown;
        QStringList titles;
        for (const QVariant &row : chapters.rows()) {
            shown << row.toMap().value(QStringLiteral("time")).toString();
            titles << row.toMap().value(QStringLiteral("title")).toString();
        }
        QCOMPARE(shown, times);
        QCOMPARE(titles, (QStringList{"Introduction", "Summary"}));
    }

    void titleUnderATime_data()
    {
        QTest::addColumn<qint64>("time");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("row");

        // Before the first start there is no chapter: the title is empty and the row is -1, which
        // must not be used as an index.
        QTest::newRow("before the first chapter") << qint64(5 * second) << QString() << -1;
        QTest::newRow("at a start") << qint64(10 * second) << QStringLiteral("Introduction") << 0;
        // A chapter runs from its own start up to the next one's: 45 s lies between 30 s and 90 s,
        // so it is row 1.
        QTest::newRow("inside") << qint64(45 * second) << QStringLiteral("Worked example") << 1;
        QTest::newRow("in the last, to the end")
            << qint64(100 * second) << QStringLiteral("Summary") << 2;
    }

    void titleUnderATime()
    {
        QFETCH(qint64, time);
        QFETCH(QString, title);
        QFETCH(int, row);

        SeekChapters chapters;
        chapters.setChapters(
            MediaChapters::forView({{QStringLiteral("Introduction"), 10 * second},
                                    {QStringLiteral("Worked example"), 30 * second},
                                    {QStringLiteral("Summary"), 90 * second}}));
        // No length has been set, so the last chapter is open-ended here: 100 s belongs to it
        // simply by lying past 90 s.
        QCOMPARE(chapters.titleAt(time), title);
        QCOMPARE(chapters.indexAt(time), row);
    }

    void theListKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("withChapters");
        QTest::addColumn<bool>("opens");

        QTest::newRow("G") << int(Qt::Key_G) << 0 << true << true;
        // The keypad flag tells where a key sits, not that a second one is held, so it doesn't
        // count. Ctrl, Shift, Alt and Meta each make it another shortcut.
        QTest::newRow("G on the keypad")
            << int(Qt::Key_G) << int(Qt::KeypadModifier) << true << true;
        QTest::newRow("Ctrl+G") << int(Qt::Key_G) << int(Qt::ControlModifier) << true << false;
        QTest::newRow("Shift+G") << int(Qt::Key_G) << int(Qt::ShiftModifier) << true << false;
        QTest::newRow("Alt+G") << int(Qt::Key_G) << int(Qt::AltModifier) << true << false;
        QTest::newRow("Meta+G") << int(Qt::Key_G) << int(Qt::MetaModifier) << true << false;
        QTest::newRow("another key") << int(Qt::Key_H) << 0 << true << false;
        QTest::newRow("G without chapters") << int(Qt::Key_G) << 0 << false << false;
    }

    void theListKey()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, withChapters);
        QFETCH(bool, opens);

        SeekChapters chapters;
        // Without chapters the object stays as constructed, and even a plain G is turned down
        // because there is no list to open.
        if (withChapters)
            chapters.setChapters(MediaChapters::forView({{QStringLiteral("Intro"), 0}}));
        QCOMPARE(chapters.isListKey(key, modifiers), opens);
    }
};

QUORVEL_TEST_MAIN(TestSeekChapters)
#include "tst_seek_chapters.moc"
