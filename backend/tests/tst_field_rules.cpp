/*
 * Calls the field checks directly, without a server or database, on tables of accepted and refused
 * values. Each text check returns an optional problem, and an empty optional means the value is
 * accepted, so the tests compare its absence with the expected flag. The image check works the
 * other way round: it returns a file extension when it knows the leading bytes and nothing when it
 * does not.
 */
#include "field_rules.h"

#include <QTest>

using namespace quorvel::backend;

// The server must accept what the client's forms let through and refuse what
// cannot be stored or mailed safely.
class FieldRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void email_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "student@example.com" << true;
        QTest::newRow("apostrophe, valid for the client") << "o'brien@example.com" << true;
        // Spaces are allowed inside the quotes of a local part. The "sql" row below has its spaces
        // outside quotes and is refused.
        QTest::newRow("quoted local part") << "\"a b\"@example.com" << true;
        QTest::newRow("ip literal") << "me@[127.0.0.1]" << true;
        QTest::newRow("no domain dot") << "me@localhost" << false;
        QTest::newRow("sql") << "x' OR '1'='1@example.com" << false;
        QTest::newRow("statement") << "a@b.com'; DROP TABLE users;--" << false;
        // A line break inside an address could start a new header in an outgoing mail, here a Bcc.
        QTest::newRow("header injection") << "a@b.com\r\nBcc: c@d.com" << false;
        QTest::newRow("empty") << "" << false;
        // 250 letters and the 12 characters of the domain part make 262.
        QTest::newRow("too long") << QString(250, 'a') + "@example.com" << false;
    }
    void email()
    {
        QFETCH(QString, email);
        QFETCH(bool, accepted);
        QCOMPARE(!emailProblem(email.toStdString()).has_value(), accepted);
    }

    void textRules_data()
    {
        QTest::addColumn<QString>("rule");
        // Bytes rather than QString, because some rows are deliberately not valid UTF-8 and would
        // be altered by a conversion.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("accepted");
        // SQL in a name is ordinary text and no reason to refuse it. Control characters and broken
        // encoding are.
        QTest::newRow("name with apostrophe")
            << "name" << QByteArray("Robert'); DROP TABLE users;--") << true;
        QTest::newRow("arabic name") << "name" << QByteArray("طالب تجريبي") << true;
        QTest::newRow("name with newline") << "name" << QByteArray("a\nb") << false;
        // The bytes FF and FE occur nowhere in valid UTF-8.
        QTest::newRow("name not utf-8") << "name" << QByteArray("\xff\xfe") << false;
        // C0 AF is a two-byte form of the slash, which UTF-8 allows only as the single byte 2F. A
        // lenient decoder would let the same character in under two spellings.
        QTest::newRow("overlong utf-8") << "name" << QByteArray("\xc0\xaf") << false;
        // The client's form takes any text of up to 32767 UTF-16 units in a field and counts a
        // password's length in them: whatever it accepts must pass here too.
        const QByteArray grin("\xf0\x9f\x98\x80"); // U+1F600, two UTF-16 units
        QTest::newRow("name of blanks") << "name" << QByteArray("   ") << true;
        QTest::newRow("name 101 letters") << "name" << QByteArray(101, 'a') << true;
        QTest::newRow("name as long as a field holds") << "name" << QByteArray(32767, 'a') << true;
        QTest::newRow("name longer than a field holds")
            << "name" << QByteArray(32768, 'a') << false;
        // 16384 characters of two units each make 32768 units, one over the limit. Counting code
        // points would wrongly accept this, and counting bytes would wrongly refuse long Arabic
        // names.
        QTest::newRow("name of pairs longer than a field holds")
            << "name" << grin.repeated(16384) << false;
        QTest::newRow("phone") << "phone" << QByteArray("+20 (100) 123-4567") << true;
        QTest::newRow("phone with sql") << "phone" << QByteArray("0100' OR 1=1") << true;
        QTest::newRow("phone letters") << "phone" << QByteArray("call me") << true;
        QTest::newRow("phone of blanks") << "phone" << QByteArray(" ") << true;
        QTest::newRow("phone with tab") << "phone" << QByteArray("0100\t1") << false;
        QTest::newRow("password 6") << "password" << QByteArray("abc'--") << true;
        QTest::newRow("password 5") << "password" << QByteArray("abcde") << false;
        // Six letters but twelve bytes in UTF-8.
        QTest::newRow("password 6 arabic letters") << "password" << QByteArray("كلمةسر") << true;
        QTest::newRow("password 3 pairs") << "password" << grin.repeated(3) << true;
        // Two pairs and a letter are 2 + 2 + 1 = 5 units, one too few, although they take 9 bytes.
        // The row above reaches 6 units with three characters.
        QTest::newRow("password 2 pairs and a letter")
            << "password" << grin.repeated(2) + "a" << false;
        QTest::newRow("password 129 letters") << "password" << QByteArray(129, 'a') << true;
        // The leading zero counts: a code is six characters of text, not a number.
        QTest::newRow("code") << "code" << QByteArray("012345") << true;
        QTest::newRow("code 5 digits") << "code" << QByteArray("12345") << false;
        QTest::newRow("code sql") << "code" << QByteArray("1' OR 1") << false;
    }
    void textRules()
    {
        QFETCH(QString, rule);
        QFETCH(QByteArray, value);
        QFETCH(bool, accepted);
        const std::string text = value.toStdString();
        std::optional<std::string> problem;
        // A rule name other than these three falls through to the code check, so a new rule needs
        // its own branch here.
        if (rule == "name")
            problem = nameProblem(text);
        else if (rule == "phone")
            problem = phoneProblem(text);
        else if (rule == "password")
            problem = passwordProblem(text);
        else
            problem = codeProblem(text);
        QCOMPARE(!problem.has_value(), accepted);
    }

    void imageTypes_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QString>("extension");
        QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1a\n....") << "png";
        QTest::newRow("jpeg") << QByteArray("\xff\xd8\xff\xe0....") << "jpg";
        QTest::newRow("gif") << QByteArray("GIF89a....") << "gif";
        // The length is given because the data holds zero bytes: without it the array would end
        // after the fifth byte, before the WEBP mark.
        QTest::newRow("webp") << QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16) << "webp";
        QTest::newRow("text named png") << QByteArray("hello, this is not an image") << "";
        QTest::newRow("html") << QByteArray("<html><script>") << "";
        // RIFF is a container shared with other formats, so the four letters at offset 8 have to
        // decide.
        QTest::newRow("riff but wave") << QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16) << "";
        QTest::newRow("empty") << QByteArray() << "";
    }
    void imageTypes()
    {
        QFETCH(QByteArray, head);
        QFETCH(QString, extension);
        // No known type becomes an empty string, so recognised and refused heads fit in one table.
        QCOMPARE(QString::fromStdString(imageExtension(head.toStdString()).value_or("")),
                 extension);
    }
};

QTEST_GUILESS_MAIN(FieldRulesTest)
#include "tst_field_rules.moc"
