// The WebVTT reader and the cue timeline, on a table of files, the hostile ones included: each
// row gives the cues the reader must keep, or that it refuses the file.
#include "domain/models/cue_timeline.h"
#include "domain/models/web_vtt.h"

#include <QTest>

Q_DECLARE_METATYPE(QList<WebVttCue>)

namespace {

// "start end text" per cue, or "error".
QStringList describe(const WebVtt::Result &result)
{
    // Null when the reader refused the file. That is not the same as an accepted file without
    // cues, which gives an empty list.
    const auto *cues = std::get_if<QList<WebVttCue>>(&result);
    if (!cues)
        return {QStringLiteral("error")};
    QStringList lines;
    // The text has to be filled in last: each arg() scans the string built so far, so a "%2"
    // inside a cue's text would otherwise be replaced too.
    for (const WebVttCue &cue : *cues)
        lines << QStringLiteral("%1 %2 %3").arg(cue.startMs).arg(cue.endMs).arg(cue.text);
    return lines;
}

// For files that must be accepted: std::get throws if the reader refused the file, so a refusal
// cannot pass for an empty list.
QList<WebVttCue> cuesOf(const QByteArray &file)
{
    return std::get<QList<WebVttCue>>(WebVtt::parse(file));
}

} // namespace

// Each row of the first table goes through WebVtt::parse() and is compared as text. The bounds
// have a test of their own, as their files are built in code, and the last test feeds parsed cues
// to CueTimeline, so it relies on the reader as well.
class TestWebVtt : public QObject
{
    Q_OBJECT

private slots:
    void readsTheCues_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expected");

        const QStringList error{QStringLiteral("error")};
        // The hours may be left out, the identifier line does not become text, and the settings
        // after the end time are ignored.
        QTest::newRow("two cues, with and without an identifier")
            << QByteArray("WEBVTT\n\n1\n00:00:01.000 --> 00:00:04.500\nHello\n\n"
                          "00:05.250 --> 00:07.000 align:center line:90%\nWorld\n")
            << QStringList{"1000 4500 Hello", "5250 7000 World"};
        QTest::newRow("a header line after the signature")
            << QByteArray("WEBVTT - a lesson\nKind: captions\n\n00:01.000 --> 00:02.000\nA\n")
            << QStringList{"1000 2000 A"};
        QTest::newRow("lines of one cue stay together")
            << QByteArray("WEBVTT\n\n00:01.000 --> 00:02.000\nfirst\nsecond\n")
            << QStringList{"1000 2000 first\nsecond"};
        // The mark's three bytes come before the signature and must not hide it. Whatever the
        // file's line ends, the lines of a cue are joined with a plain line feed.
        QTest::newRow("a byte-order mark and CRLF")
            << QByteArray("\xEF\xBB\xBFWEBVTT\r\n\r\n00:01.000 --> 00:02.000\r\nA\r\nB\r\n")
            << QStringList{"1000 2000 A\nB"};
        QTest::newRow("lone carriage returns")
            << QByteArray("WEBVTT\r\r00:01.000 --> 00:02.000\rA\r") << QStringList{"1000 2000 A"};
        // Tags have to go before references are decoded. In the other order "&lt;3 &gt;" would
        // first become "<3 >" and then be removed as a tag. The time inside the cue is a tag as
        // well, and an unknown reference stays as written.
        QTest::newRow("markup removed, references decoded")
            << QByteArray("WEBVTT\n\n00:01.000 --> 00:02.000\n<v Ann>Tom &amp; <i>Jerry</i> "
                          "&lt;3 &gt; <00:01.500>now &unknown;</v>\n")
            << QStringList{"1000 2000 Tom & Jerry <3 > now &unknown;"};
        QTest::newRow("right-to-left text kept as it is")
            << QByteArray("WEBVTT\n\n00:01.000 --> 00:02.000\n"
                          "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 &rlm;\n")
            << QStringList{QStringLiteral("1000 2000 مرحبا \u200F")};
        // The note has a valid timing on its own first line, so the block must be recognised by
        // its keyword before anything looks for an arrow.
        QTest::newRow("notes, styles and regions are skipped")
            << QByteArray("WEBVTT\n\nNOTE 00:01.000 --> 00:02.000\nnot a cue\n\nSTYLE\n::cue {}\n\n"
                          "REGION\nid:a\n\n00:03.000 --> 00:04.000\nA\n")
            << QStringList{"3000 4000 A"};
        // C and D both start at 5000 and stay in file order, which takes a stable sort.
        QTest::newRow("cues out of order are sorted, equal starts keep their order")
            << QByteArray("WEBVTT\n\n00:05.000 --> 00:06.000\nC\n\n00:01.000 --> 00:02.000\nA\n\n"
                          "00:05.000 --> 00:07.000\nD\n\n00:03.000 --> 00:04.000\nB\n")
            << QStringList{"1000 2000 A", "3000 4000 B", "5000 6000 C", "5000 7000 D"};
        // 100 hours are 100 x 3,600,000 = 360,000,000 ms.
        QTest::newRow("hours of more than two digits")
            << QByteArray("WEBVTT\n\n100:00:00.000 --> 100:00:01.000\nlate\n")
            << QStringList{"360000000 360001000 late"};
        // Nine bad blocks come before the good one, which shows that reading resumes after each.
        // The end has to lie after the start, so equal times are refused too. 1234567 hours would
        // be 4,444,441,200,000 ms, more than 32 bits hold.
        QTest::newRow("malformed timing lines skip only their cue")
            << QByteArray("WEBVTT\n\n00:01.000 -> 00:02.000\nno arrow\n\n"
                          "00:01.00 --> 00:02.000\ntwo decimals\n\n"
                          "00:61.000 --> 00:62.000\nsixty-one seconds\n\n"
                          "1:00.000 --> 1:01.000\none-digit minutes\n\n"
                          "00:0a.000 --> 00:02.000\na letter\n\n"
                          "00:02.000 --> 00:01.000\nends before it starts\n\n"
                          "00:02.000 --> 00:02.000\nends as it starts\n\n"
                          "1234567:00:00.000 --> 1234567:00:01.000\nhours that overflow\n\n"
                          "just text\n\n"
                          "00:03.000 --> 00:04.000\nkept\n")
            << QStringList{"3000 4000 kept"};
        // The expected text ends in a space because describe() puts one before the empty text.
        QTest::newRow("a cue without text is kept empty")
            << QByteArray("WEBVTT\n\n00:01.000 --> 00:02.000\n") << QStringList{"1000 2000 "};
        QTest::newRow("no signature") << QByteArray("00:01.000 --> 00:02.000\nA\n") << error;
        // After the signature there must be white space, a line end or the end of the file; the
        // last row, with the bare signature, is a valid file without cues.
        QTest::newRow("a signature glued to a word") << QByteArray("WEBVTTX\n") << error;
        QTest::newRow("an SRT file")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nA\n") << error;
        QTest::newRow("empty") << QByteArray() << error;
        QTest::newRow("just the signature") << QByteArray("WEBVTT") << QStringList{};
    }

    void readsTheCues()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(WebVtt::parse(file)), expected);
    }

    void boundsWhatComesFromOutside()
    {
        // A file over the bound is refused whole, without being read.
        QByteArray huge("WEBVTT\n\n");
        // Eight bytes over the bound. The signature is in order, so nothing but the size can be
        // the reason for the refusal.
        huge.append(QByteArray(WebVtt::maxBytes, 'a'));
        QCOMPARE(describe(WebVtt::parse(huge)), QStringList{"error"});

        // One cue of a megabyte is cut to the bound.
        const QByteArray longCue =
            "WEBVTT\n\n00:01.000 --> 00:02.000\n" + QByteArray(1024 * 1024, 'x') + "\n";
        // The file must itself stay within maxBytes, or cuesOf() would throw here. A long text is
        // shortened and its cue kept.
        const QList<WebVttCue> cut = cuesOf(longCue);
        QCOMPARE(cut.size(), 1);
        QCOMPARE(cut.first().text.size(), WebVtt::maxCueChars);

        // Cues past the bound are dropped.
        QByteArray many("WEBVTT\n\n");
        // Ten cues more than allowed, at 27 bytes each, so the file has to fit into maxBytes as
        // well for the cue bound to be what acts.
        for (qsizetype i = 0; i < WebVtt::maxCues + 10; ++i)
            many.append("00:01.000 --> 00:02.000\nA\n\n");
        QCOMPARE(cuesOf(many).size(), WebVtt::maxCues);
    }

    void tellsTheLineAtAMoment_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // A cue covers its start but not its end: A runs from 1000 up to 3999, so 999 and 4000
        // both show nothing.
        QTest::newRow("before the first cue") << qint64(999) << QString();
        QTest::newRow("at a cue's start") << qint64(1000) << QStringLiteral("A");
        QTest::newRow("at a cue's end, the next has not begun") << qint64(4000) << QString();
        QTest::newRow("two cues overlap, earliest first")
            << qint64(6500) << QStringLiteral("long\nB");
        // B started last but ended at 7000, while the earlier cue runs until 12000. Looking at
        // just the latest cue to start would wrongly give nothing here.
        QTest::newRow("a long cue over a later short one")
            << qint64(9500) << QStringLiteral("long");
        QTest::newRow("past the last cue") << qint64(90'000) << QString();
    }

    void tellsTheLineAtAMoment()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        // The cues are A from 1000 to 4000, "long" from 5000 to 12000, and B from 6000 to 7000
        // inside it.
        const CueTimeline timeline(cuesOf("WEBVTT\n\n00:01.000 --> 00:04.000\nA\n\n"
                                          "00:05.000 --> 00:12.000\nlong\n\n"
                                          "00:06.000 --> 00:07.000\nB\n"));
        QCOMPARE(timeline.textAt(ms), text);
    }
};

// Runs with a QCoreApplication, as nothing here needs a display. The moc output is included after
// the class because a Q_OBJECT class defined in a .cpp has no header for it to be built from.
QTEST_GUILESS_MAIN(TestWebVtt)
#include "tst_web_vtt.moc"
