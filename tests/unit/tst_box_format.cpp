// The bytes of box frames and how a box file is read back, without touching the disk.

#include "box_frame.h"
#include "box_reader.h"

#include <QTest>
#include <QtEndian>

#include <zlib.h>

// The test tables keep their cells by meta-type, so the key type and the optional value type are
// registered here, at global scope, before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(BoxKey)
Q_DECLARE_METATYPE(std::optional<BoxValue>)

namespace {

// A frame around any body, so that tests can build frames the store would never write.
QByteArray sealed(const QByteArray &body)
{
    // The layout built here is a 4-byte length, the body and a 4-byte check value, with both
    // numbers in little-endian order.
    QByteArray frame(4, '\0');
    // The length counts the whole frame, itself and the check value included: an empty body gives
    // 8, the smallest length a frame can have.
    qToLittleEndian(quint32(4 + body.size() + 4), frame.data());
    frame += body;
    // The check value covers the length field as well as the body, so it has to be computed after
    // both are in place and before it is appended itself.
    const auto crc =
        quint32(crc32(0, reinterpret_cast<const Bytef *>(frame.constData()), uInt(frame.size())));
    char check[4];
    qToLittleEndian(crc, check);
    // The size is passed explicitly because a check value may contain zero bytes, which would
    // otherwise end the array early.
    return frame + QByteArray(check, 4);
}

QByteArray frame(const QString &key, const BoxValue &value)
{
    return BoxFrame::encode(BoxKey(key), value);
}

// Builds the key part of a body: kind byte 1, one length byte, then the raw bytes, which need not
// be valid UTF-8. The key may have at most 255 bytes, as the length is cut to one byte. With no
// value after it, such a body has the shape of a deletion.
QByteArray textKeyBody(const QByteArray &key)
{
    return QByteArray(1, char(1)) + char(key.size()) + key;
}

// Damages only the check value, since that fills a frame's last four bytes. Flipping one bit is
// sure to change the byte, whatever it held; the array must not be empty.
QByteArray withFlippedLastByte(QByteArray bytes)
{
    bytes.back() = char(bytes.back() ^ 0x01);
    return bytes;
}

} // namespace

class BoxFormatTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls each _data slot first and then runs the slot of the same name once per row, so
    // a new case is a new row and needs no new function.
    void framesHaveTheExactLayout_data();
    void framesHaveTheExactLayout();
    void readingStopsAtTheFirstDamagedFrame_data();
    void readingStopsAtTheFirstDamagedFrame();
    void framesThatCannotBeDecodedAreSkipped_data();
    void framesThatCannotBeDecodedAreSkipped();
    void theLastFrameOfAKeyWins();
    void overlongTextKeysAreNotStorable();
};

void BoxFormatTest::framesHaveTheExactLayout_data()
{
    QTest::addColumn<BoxKey>("key");
    QTest::addColumn<std::optional<BoxValue>>("value"); // none: a deletion
    QTest::addColumn<QByteArray>("bytes");

    // Check values computed independently (Python's zlib.crc32).
    QTest::newRow("text key, yes")
        << BoxKey(QStringLiteral("isDark")) << std::optional<BoxValue>(true)
        << QByteArray::fromHex("12000000010669734461726b030190db9e31");
    // 0x12 is 18 bytes: 4 for the length, 2 for key kind and key size, 6 for "isDark", 2 for value
    // kind 03 and its byte, 4 for the check value.
    QTest::newRow("text key, no") << BoxKey(QStringLiteral("isDark"))
                                  << std::optional<BoxValue>(false)
                                  << QByteArray::fromHex("12000000010669734461726b030006eb9946");
    // 0x1c is 28 bytes: a text value has kind 04 and its own 4-byte length, here 8, before its
    // characters. Other tests rely on this size for a "color" frame with eight digits.
    QTest::newRow("text key, text")
        << BoxKey(QStringLiteral("color")) << std::optional<BoxValue>(QStringLiteral("ff0d4adb"))
        << QByteArray::fromHex("1c0000000105636f6c6f7204080000006666306434616462ad055cc3");
    // An empty text still carries its kind and a zero length, which keeps it apart from both a
    // none value and a deletion.
    QTest::newRow("text key, empty text")
        << BoxKey(QStringLiteral("color")) << std::optional<BoxValue>(QString())
        << QByteArray::fromHex("140000000105636f6c6f72040000000095ab85c4");
    // A number key has kind 00 and four little-endian bytes with no size byte. The none value is
    // the single kind byte 00, so this frame is one byte longer than the deletion of the same key
    // below.
    QTest::newRow("number key, none") << BoxKey(quint32(7)) << std::optional<BoxValue>(BoxNone{})
                                      << QByteArray::fromHex("0e000000000700000000d584634f");
    QTest::newRow("number key, text")
        << BoxKey(quint32(0xfffffffe)) << std::optional<BoxValue>(QStringLiteral("x"))
        << QByteArray::fromHex("1300000000feffffff040100000078ce985489");
    // Sizes count UTF-8 bytes, not characters: the four-letter key is stored with size 8 and the
    // two-letter text with size 4.
    QTest::newRow("UTF-8 key and text")
        << BoxKey(QStringLiteral("ключ")) << std::optional<BoxValue>(QStringLiteral("نص"))
        << QByteArray::fromHex("1b0000000108d0bad0bbd18ed1870404000000d986d8b5f2c35369");
    // A deletion ends right after the key; the absence of a value kind byte is what marks it.
    QTest::newRow("deletion, text key")
        << BoxKey(QStringLiteral("color")) << std::optional<BoxValue>()
        << QByteArray::fromHex("0f0000000105636f6c6f72d960b1ae");
    QTest::newRow("deletion, number key") << BoxKey(quint32(7)) << std::optional<BoxValue>()
                                          << QByteArray::fromHex("0d000000000700000040cb918a");
}

void BoxFormatTest::framesHaveTheExactLayout()
{
    QFETCH(BoxKey, key);
    QFETCH(std::optional<BoxValue>, value);
    QFETCH(QByteArray, bytes);

    const QByteArray encoded =
        value ? BoxFrame::encode(key, *value) : BoxFrame::encodeDeletion(key);
    QCOMPARE(encoded.toHex(), bytes.toHex());

    // Read back after an entry for the same key, so that a deletion shows as well.
    const QByteArray earlier = BoxFrame::encode(key, BoxValue(QStringLiteral("earlier")));
    const BoxContents contents = readBox(earlier + bytes);
    QCOMPARE(contents.validBytes, earlier.size() + bytes.size());
    // A deletion is counted as a frame too, although it leaves no entry behind.
    QCOMPARE(contents.frameCount, 2);
    if (value) {
        // The second frame must replace the earlier entry of the same key, not add another one.
        QCOMPARE(contents.entries.size(), 1);
        QVERIFY(contents.entries.value(key) == *value);
    } else {
        QVERIFY(contents.entries.isEmpty());
    }
}

void BoxFormatTest::readingStopsAtTheFirstDamagedFrame_data()
{
    // Each tail is put after two good frames; whatever it holds, the result must be the same as
    // with no tail at all.
    QTest::addColumn<QByteArray>("tail");

    const QByteArray next = frame(QStringLiteral("color"), QStringLiteral("ff00ff00"));
    // Length 7 is one below the minimum of 8. Enough bytes follow it in the row below, so the
    // refusal has to come from the minimum and not from the end of the data.
    QByteArray tooShort(4, '\0');
    qToLittleEndian(quint32(7), tooShort.data());

    QTest::newRow("no bytes") << QByteArray();
    QTest::newRow("part of a length field") << QByteArray::fromHex("1c0000");
    QTest::newRow("length below 8") << tooShort + QByteArray(8, 'x');
    // A reader that accepted length 0 would not move forward, so this row also guards against
    // reading the same offset again.
    QTest::newRow("length 0") << QByteArray(12, '\0');
    // The length field says 28 but only 27 bytes are there, as after a write that was cut off.
    QTest::newRow("length past the end") << next.first(next.size() - 1);
    // 0xffffffff turns into -1 as a signed 32-bit number and wraps round when added to a 32-bit
    // offset, so the bounds check must hold at the largest length.
    QTest::newRow("length of 4 GiB") << QByteArray::fromHex("ffffffff") + next;
    QTest::newRow("bad check value") << withFlippedLastByte(next);
    // The intact frame at the end sets "color" to ff00ff00. The test still expects ff907955, so
    // the reader must not search for a new start beyond the damage.
    QTest::newRow("bad check value, good frame after it") << withFlippedLastByte(next) + next;
    QTest::newRow("changed value byte") << [&] {
        QByteArray changed = next;
        // The last four bytes are the check value, so the sixth from the end lies inside the text:
        // ff00ff00 becomes ff00ffX0 while the length and structure stay correct. Only the check
        // value can reveal it.
        changed[changed.size() - 6] = 'X';
        return changed;
    }();
}

void BoxFormatTest::readingStopsAtTheFirstDamagedFrame()
{
    QFETCH(QByteArray, tail);

    const QByteArray good = frame(QStringLiteral("isDark"), false) +
                            frame(QStringLiteral("color"), QStringLiteral("ff907955"));
    const BoxContents contents = readBox(good + tail);

    // validBytes ends where the damage begins: 18 bytes for "isDark" plus 28 for "color" give 46.
    QCOMPARE(contents.validBytes, good.size());
    QCOMPARE(contents.frameCount, 2);
    QCOMPARE(contents.entries.size(), 2);
    QVERIFY(contents.entries.value(QStringLiteral("isDark")) == BoxValue(false));
    QVERIFY(contents.entries.value(QStringLiteral("color")) ==
            BoxValue(QStringLiteral("ff907955")));
}

void BoxFormatTest::framesThatCannotBeDecodedAreSkipped_data()
{
    QTest::addColumn<QByteArray>("body");

    // Rows that start with this key have a readable key and a broken value, which shows that a bad
    // value must not touch the entry already held for "color".
    const QByteArray key = textKeyBody("color");
    QTest::newRow("nothing at all") << QByteArray();
    QTest::newRow("unknown key kind") << QByteArray::fromHex("02") + QByteArray(5, 'k');
    QTest::newRow("key length past the frame") << QByteArray::fromHex("0109") + "abc";
    QTest::newRow("number key cut short") << QByteArray::fromHex("00070000");
    // The bytes ff and fe occur nowhere in valid UTF-8. With a good key this body would count as a
    // deletion, so the key's encoding must be checked there too.
    QTest::newRow("key not UTF-8") << textKeyBody("\xff\xfe");
    QTest::newRow("unknown value kind") << key + QByteArray::fromHex("0100");
    QTest::newRow("yes/no byte 2") << key + QByteArray::fromHex("0302");
    QTest::newRow("yes/no without its byte") << key + QByteArray::fromHex("03");
    // The text claims 5 bytes and the body has 3 left. The inner length needs its own bounds
    // check, because the check value of the frame is correct.
    QTest::newRow("text length past the frame") << key + QByteArray::fromHex("0405000000") + "abc";
    // c3 opens a two-byte character, but 28 is no continuation byte.
    QTest::newRow("text not UTF-8") << key + QByteArray::fromHex("0402000000c328");
    // A value has to fill the body exactly; the extra 00 makes the whole frame undecodable even
    // though a valid yes comes before it.
    QTest::newRow("bytes after the value") << key + QByteArray::fromHex("030100");
}

void BoxFormatTest::framesThatCannotBeDecodedAreSkipped()
{
    QFETCH(QByteArray, body);

    // The check value vouches for the length, so the frames after the odd one stay readable.
    const QByteArray before = frame(QStringLiteral("color"), QStringLiteral("ff112233"));
    const QByteArray odd = sealed(body);
    const QByteArray after = frame(QStringLiteral("isDark"), true);
    // The first frame is 28 bytes long, so the odd one starts at offset 28. The expectation must
    // be set before the read, and the test fails if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("undecodable frame at offset 28"));
    const BoxContents contents = readBox(before + odd + after);

    // A skipped frame still counts in validBytes and frameCount, unlike a damaged one, which ends
    // both.
    QCOMPARE(contents.validBytes, before.size() + odd.size() + after.size());
    QCOMPARE(contents.frameCount, 3);
    QCOMPARE(contents.entries.size(), 2);
    QVERIFY(contents.entries.value(QStringLiteral("color")) ==
            BoxValue(QStringLiteral("ff112233")));
    QVERIFY(contents.entries.value(QStringLiteral("isDark")) == BoxValue(true));
}

void BoxFormatTest::theLastFrameOfAKeyWins()
{
    // "color" is set and then deleted, while "Color" is written last: keys differ by case, so the
    // deletion must not reach it. Five frames leave two entries.
    const QByteArray bytes = frame(QStringLiteral("isDark"), true) +
                             frame(QStringLiteral("color"), QStringLiteral("ff000001")) +
                             frame(QStringLiteral("isDark"), false) +
                             BoxFrame::encodeDeletion(BoxKey(QStringLiteral("color"))) +
                             frame(QStringLiteral("Color"), QStringLiteral("ff000002"));
    const BoxContents contents = readBox(bytes);

    QCOMPARE(contents.frameCount, 5);
    QCOMPARE(contents.entries.size(), 2);
    QVERIFY(contents.entries.value(QStringLiteral("isDark")) == BoxValue(false));
    QVERIFY(!contents.entries.contains(QStringLiteral("color")));
    QVERIFY(contents.entries.value(QStringLiteral("Color")) ==
            BoxValue(QStringLiteral("ff000002")));
}

void BoxFormatTest::overlongTextKeysAreNotStorable()
{
    // The key size is stored in one byte, so 255 bytes is the last length that fits.
    QVERIFY(BoxFrame::isStorable(BoxKey(QString(255, QLatin1Char('k')))));
    QVERIFY(!BoxFrame::isStorable(BoxKey(QString(256, QLatin1Char('k')))));
    // 128 two-byte characters: short in characters, too long in bytes.
    QVERIFY(!BoxFrame::isStorable(BoxKey(QString(128, QChar(0x0434)))));
}

// This main creates a QCoreApplication only, so the test runs without a display. The moc include
// below is needed because a class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(BoxFormatTest)
#include "tst_box_format.moc"
