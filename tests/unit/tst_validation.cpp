/*
 * Checks the form rules in Validation against tables of inputs and exact messages, and checks the
 * address pattern against a second regular expression engine. In the tables an empty message means
 * that the input passes. For the pattern no expected results are written down: the same pattern
 * runs in Qt's JavaScript engine, and Validation::isEmail has to give the same answer. That
 * comparison is made first on chosen texts, then on 20000 random ones.
 */
#include "core/utils/validation.h"
#include "test_environment.h"

#include <QJSEngine>
#include <QRandomGenerator>
#include <QTest>

namespace {

// The messages are compared character for character, so a change of wording or spelling in the
// rules has to be repeated here.
const QString required = QStringLiteral("This field is required");
const QString enterMail = QStringLiteral("enter mail");
const QString validMail = QStringLiteral("enter valid mail");
const QString length = QStringLiteral("password lenght");
const QString mismatch = QStringLiteral("password dosent match");

// The address pattern run by a real ECMAScript engine: the meaning the pattern was written for.
class EcmaScriptReference
{
public:
    EcmaScriptReference()
    {
        // The pattern is handed over as a property and not pasted into the script, so its
        // backslashes and quotes need no second round of escaping.
        m_engine.globalObject().setProperty(QStringLiteral("pattern"), Validation::emailPattern);
        // The outer function compiles the expression once and returns a small function that keeps
        // it, so later calls only run the match. No flags are given: matching is case-sensitive,
        // works on single UTF-16 units, and keeps no position between calls.
        m_test = m_engine.evaluate(QStringLiteral(
            "(function () { const re = new RegExp(pattern); return s => re.test(s); })()"));
    }
    bool matches(const QString &text)
    {
        // A script error would come back as a value and not as a C++ exception. The assertion
        // catches it in debug builds, before toBool could turn it into an ordinary answer.
        const QJSValue result = m_test.call({QJSValue(text)});
        Q_ASSERT(!result.isError());
        return result.toBool();
    }

private:
    // The engine is declared before the function value that lives in it, so it is built first and
    // destroyed last.
    QJSEngine m_engine;
    QJSValue m_test;
};

QString describe(const QString &text)
{
    QString out;
    for (const QChar c : text)
        out += c.unicode() < 0x20 || c.unicode() > 0x7e
                   ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))
                   : QString(c);
    return out;
}

} // namespace

class TestValidation : public QObject
{
    Q_OBJECT

private slots:
    void rules_data()
    {
        // The rule column picks the function to call. The second column matters only to the
        // confirm rule, where it holds the repeated password.
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");

        QTest::newRow("default: empty") << "default"
                                        << ""
                                        << "" << required;
        // The default rule does not trim: three spaces count as content here, while the mail rule
        // below treats them as nothing entered.
        QTest::newRow("default: spaces only pass") << "default"
                                                   << "   "
                                                   << ""
                                                   << "";
        QTest::newRow("default: one character") << "default"
                                                << "a"
                                                << ""
                                                << "";

        QTest::newRow("mail: empty") << "email"
                                     << ""
                                     << "" << enterMail;
        QTest::newRow("mail: spaces only") << "email"
                                           << "    "
                                           << "" << enterMail;
        // Text made only of whitespace gets the message for a missing address, not the one for a
        // malformed address, so the check for emptiness has to come after trimming and before the
        // pattern.
        QTest::newRow("mail: tabs and newlines only") << "email"
                                                      << "\t\n "
                                                      << "" << enterMail;
        QTest::newRow("mail: plain") << "email"
                                     << "student@example.com"
                                     << ""
                                     << "";
        // Whitespace around an address is ignored, a tab included, while a space within it is
        // refused further down.
        QTest::newRow("mail: surrounded by spaces") << "email"
                                                    << "  student@example.com \t"
                                                    << ""
                                                    << "";
        QTest::newRow("mail: domain without a dot") << "email"
                                                    << "student@localhost"
                                                    << "" << validMail;
        QTest::newRow("mail: one-letter top level") << "email"
                                                    << "a@b.c"
                                                    << "" << validMail;
        QTest::newRow("mail: no at sign") << "email"
                                          << "student.example.com"
                                          << "" << validMail;
        QTest::newRow("mail: space inside") << "email"
                                            << "stu dent@example.com"
                                            << "" << validMail;
        QTest::newRow("mail: dotted local part") << "email"
                                                 << "first.last@mail.example.org"
                                                 << ""
                                                 << "";
        // A dot must have something on both sides, so two in a row are refused while first.last
        // passes.
        QTest::newRow("mail: double dot in local part") << "email"
                                                        << "a..b@example.com"
                                                        << "" << validMail;
        // Quotes change what the local part may hold: the space that is refused in a bare name is
        // accepted here.
        QTest::newRow("mail: quoted local part") << "email"
                                                 << "\"a b\"@example.com"
                                                 << ""
                                                 << "";
        QTest::newRow("mail: address literal") << "email"
                                               << "a@[10.0.0.1]"
                                               << ""
                                               << "";
        // Only the first number differs in kind from the accepted literal above: 10 passes, and
        // 1000 has one digit too many.
        QTest::newRow("mail: four-digit literal part") << "email"
                                                       << "a@[1000.0.0.1]"
                                                       << "" << validMail;
        QTest::newRow("mail: capital letters") << "email"
                                               << "Student@Example.COM"
                                               << ""
                                               << "";
        QTest::newRow("mail: digits and hyphen in domain") << "email"
                                                           << "a@my-host1.io"
                                                           << ""
                                                           << "";
        // Digits are accepted inside the domain, as in my-host1, but not as its last part.
        QTest::newRow("mail: digits as top level") << "email"
                                                   << "a@example.123"
                                                   << "" << validMail;

        // An empty password gets the length message; there is no separate one for a missing
        // password.
        QTest::newRow("password: empty") << "password"
                                         << ""
                                         << "" << length;
        QTest::newRow("password: five") << "password"
                                        << "12345"
                                        << "" << length;
        // Six is the shortest length that passes, and the row of five above pins the other side of
        // the limit.
        QTest::newRow("password: six") << "password"
                                       << "123456"
                                       << ""
                                       << "";
        // Passwords are not trimmed, so six spaces count as six characters.
        QTest::newRow("password: six spaces") << "password"
                                              << "      "
                                              << ""
                                              << "";

        QTest::newRow("confirm: password empty") << "confirm"
                                                 << ""
                                                 << "" << length;
        // The length is judged before the two entries are compared: they are equal here, yet the
        // answer is about length.
        QTest::newRow("confirm: password five, same confirmation") << "confirm"
                                                                   << "12345"
                                                                   << "12345" << length;
        QTest::newRow("confirm: equal") << "confirm"
                                        << "123456"
                                        << "123456"
                                        << "";
        QTest::newRow("confirm: different") << "confirm"
                                            << "123456"
                                            << "123457" << mismatch;
        QTest::newRow("confirm: empty confirmation") << "confirm"
                                                     << "123456"
                                                     << "" << mismatch;
        // The comparison is exact. A trailing space or a change of case makes the entries differ,
        // so neither may be trimmed or folded first.
        QTest::newRow("confirm: trailing space counts") << "confirm"
                                                        << "123456"
                                                        << "123456 " << mismatch;
        QTest::newRow("confirm: case counts") << "confirm"
                                              << "abcdef"
                                              << "ABCDEF" << mismatch;

        QTest::newRow("image: none chosen") << "image"
                                            << ""
                                            << ""
                                            << "image is required";
        // The test creates no file at this path, so the row expects the rule to pass on the text
        // of the path alone.
        QTest::newRow("image: chosen") << "image"
                                       << "/tmp/id.png"
                                       << ""
                                       << "";
    }

    void rules()
    {
        QFETCH(QString, rule);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, message);

        QString result;
        // A name that matches none of the first four ends up at the image rule, so a new rule
        // needs its own branch here as well as its rows.
        if (rule == QLatin1String("default"))
            result = Validation::defaultValidation(first);
        else if (rule == QLatin1String("email"))
            result = Validation::emailValidation(first);
        else if (rule == QLatin1String("password"))
            result = Validation::passwordValidation(first);
        else if (rule == QLatin1String("confirm"))
            result = Validation::confirmPasswordValidation(first, second);
        else
            result = Validation::imageValidation(first);
        QCOMPARE(result, message);
    }

    // The places where PCRE2 would read the pattern differently from ECMAScript, each checked
    // against a real ECMAScript engine.
    void addressPatternMeansWhatECMAScriptMeans_data()
    {
        // There is no column for the expected answer, because the JavaScript engine supplies it
        // when the row runs.
        QTest::addColumn<QString>("text");

        QTest::newRow("plain") << "a@b.cd";
        // In PCRE2 a dollar sign also matches just before a final newline by default. In
        // ECMAScript without the multiline flag it matches only at the very end.
        QTest::newRow("final newline after the address") << "a@b.cd\n";
        // ECMAScript's dot stops at carriage return, newline, U+2028 and U+2029, a wider set than
        // the plain newline. This row and the two after it put such characters between quotes.
        QTest::newRow("carriage return in quotes") << "\"a\rb\"@b.cd";
        QTest::newRow("line separator in quotes") << QStringLiteral("\"a\u2028b\"@b.cd");
        QTest::newRow("newline in quotes") << "\"a\nb\"@b.cd";
        // The two engines can disagree on which characters \s covers. ECMAScript counts U+00A0,
        // U+3000 and U+FEFF as whitespace but not U+0085, whereas PCRE2 without Unicode properties
        // looks only at a small set.
        QTest::newRow("no-break space in local part") << QStringLiteral("a\u00a0b@b.cd");
        QTest::newRow("ideographic space in local part") << QStringLiteral("a\u3000b@b.cd");
        QTest::newRow("byte order mark in local part") << QStringLiteral("a\ufeffb@b.cd");
        QTest::newRow("next line in local part") << QStringLiteral("a\u0085b@b.cd");
        QTest::newRow("vertical tab in local part") << "a\vb@b.cd";
        QTest::newRow("non-ASCII letters in local part") << QStringLiteral("élève@b.cd");
        // Without the u flag ECMAScript sees this character as two units, while an engine working
        // on code points sees one.
        QTest::newRow("emoji in local part") << QStringLiteral("a\U0001F600@b.cd");
        // Half of a surrogate pair is an ordinary unit to ECMAScript without the u flag, but it is
        // invalid text to PCRE2 in UTF mode, so the two could part ways here.
        QTest::newRow("unpaired high surrogate") << QString(QChar(0xD800)) + "@b.cd";
        QTest::newRow("unpaired low surrogate in quotes")
            << QStringLiteral("\"") + QChar(0xDC00) + QStringLiteral("\"@b.cd");
        // Square brackets and backslashes have meaning inside a character class, and the engines
        // differ on some forms: a closing bracket directly after the opening one ends the class in
        // ECMAScript but is a member of it in PCRE2.
        QTest::newRow("bracket in local part") << "a[b@b.cd";
        QTest::newRow("closing bracket in local part") << "a]b@b.cd";
        QTest::newRow("backslash in local part") << "a\\b@b.cd";
        QTest::newRow("quote inside local part") << "a\"b@b.cd";
        QTest::newRow("empty quotes") << "\"\"@b.cd";
        QTest::newRow("non-ASCII top level") << QStringLiteral("a@b.çom");
        QTest::newRow("newline before the address") << "\na@b.cd";
    }

    void addressPatternMeansWhatECMAScriptMeans()
    {
        QFETCH(QString, text);
        EcmaScriptReference ecma;
        // The text goes to isEmail directly and not through emailValidation, whose trimming would
        // remove the newlines that some rows are about.
        QCOMPARE(Validation::isEmail(text), ecma.matches(text));
    }

    // Many random texts built from the characters the pattern treats specially.
    void randomTextsAgreeWithECMAScript()
    {
        // One engine serves the whole loop, so the pattern is compiled once and not 20000 times.
        EcmaScriptReference ecma;
        // The two halves of a surrogate pair are added as separate characters. Random picks can
        // then put them together, leave one alone or reverse them.
        const QString alphabet =
            QStringLiteral("aZ09.-@\"[]\\ ,;:<>()_\t\n\r\u00a0\u2028\u3000\ufeff\u0085é") +
            QChar(0xD83D) + QChar(0xDE00);
        // Purely random text would rarely look like an address, so four of the five shapes fix
        // part of one and leave only some places open. The last shape fixes nothing.
        const QStringList shapes = {QStringLiteral("%1@%2.com%3"), QStringLiteral("%1@b.%2%3"),
                                    QStringLiteral("\"%1\"@b.cd%2%3"),
                                    QStringLiteral("%1@[1.2.3.%2]%3"), QStringLiteral("%1%2%3")};
        // The seed is constant, so a failing text turns up again when the same build is run again.
        QRandomGenerator random(20240611);
        auto randomText = [&](int maxLength) {
            QString text;
            // The upper bound of bounded is exclusive, so the added one makes maxLength itself
            // possible. A limit of 6 gives lengths from 0 to 6, and an empty part is one of the
            // cases wanted.
            const int size = int(random.bounded(maxLength + 1));
            for (int i = 0; i < size; ++i)
                text += alphabet.at(int(random.bounded(alphabet.size())));
            return text;
        };
        // Counts the texts that the reference accepts. The check after the loop wants more than
        // 100 of 20000, or half a percent, so a change to the shapes or the alphabet must leave
        // enough matches.
        int matched = 0;
        for (int i = 0; i < 20000; ++i) {
            // The shapes take turns, 4000 texts each; i = 7 gives 7 % 5 = 2, the quoted shape. C++
            // does not fix the order in which the three random parts are made, so another compiler
            // may produce different texts from the same seed.
            const QString text =
                shapes.at(i % shapes.size()).arg(randomText(6), randomText(4), randomText(3));
            const bool expected = ecma.matches(text);
            matched += expected;
            QVERIFY2(Validation::isEmail(text) == expected, qPrintable(describe(text)));
        }
        // The texts must reach both outcomes, or the comparison proves little.
        QVERIFY(matched > 100);
    }
};

QUORVEL_TEST_MAIN(TestValidation)
#include "tst_validation.moc"
