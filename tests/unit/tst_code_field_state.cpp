/*
 * Feeds a series of texts to a fresh field and checks the text it keeps, the cell of its cursor
 * and the codes it reported. Each row lists the full text after every edit, not single keystrokes,
 * so deleting and pasting are simply further texts. A signal spy collects the completed codes in
 * order, which shows both a missing report and a repeated one.
 */
#include "presentation/shared/code_field_state.h"
#include "test_environment.h"

#include <QSignalSpy>
#include <QTest>

// The six-cell code field: what it keeps of a typed text, where its cursor stands and when it
// reports a complete code.
class TestCodeFieldState : public QObject
{
    Q_OBJECT

private slots:
    void keepsWhatFits_data()
    {
        QTest::addColumn<QStringList>("typed"); // the field's text after each edit
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursorCell");
        QTest::addColumn<QStringList>("completions");

        QTest::newRow("nothing typed") << QStringList{} << "" << 0 << QStringList{};
        QTest::newRow("three digits")
            << QStringList{"1", "12", "123"} << "123" << 3 << QStringList{};
        // The cursor cell equals the number of characters typed until the field is full; then no
        // cell is left and it is -1.
        QTest::newRow("six digits, one at a time")
            << QStringList{"1", "12", "123", "1234", "12345", "123456"} << "123456" << -1
            << QStringList{"123456"};
        // The seventh character leaves the text at 123456, and the code must not be reported a
        // second time.
        QTest::newRow("a seventh character is refused")
            << QStringList{"123456", "1234567"} << "123456" << -1 << QStringList{"123456"};
        QTest::newRow("a pasted long text keeps its first six")
            << QStringList{"abcdefghij"} << "abcdef" << -1 << QStringList{"abcdef"};
        QTest::newRow("letters and signs are accepted")
            << QStringList{"aB-% x"} << "aB-% x" << -1 << QStringList{"aB-% x"};
        // Falling back to five characters arms the report again, so the next full text is reported
        // even though a code was completed before.
        QTest::newRow("deleting one and typing it again completes again")
            << QStringList{"123456", "12345", "123457"} << "123457" << -1
            << QStringList{"123456", "123457"};
        QTest::newRow("emptied") << QStringList{"12", ""} << "" << 0 << QStringList{};
    }

    void keepsWhatFits()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, text);
        QFETCH(int, cursorCell);
        QFETCH(QStringList, completions);

        CodeFieldState field;
        // The spy has to exist before the first edit, since a signal sent earlier would not be
        // recorded.
        QSignalSpy completed(&field, &CodeFieldState::completed);
        for (const QString &edit : typed)
            field.setText(edit);

        QCOMPARE(field.text(), text);
        QCOMPARE(field.cursorCell(), cursorCell);
        QStringList codes;
        // The signal's first argument is the code as it stood at that moment, which may differ
        // from the final text.
        for (const auto &arguments : completed)
            codes << arguments.at(0).toString();
        QCOMPARE(codes, completions);
    }
};

QUORVEL_TEST_MAIN(TestCodeFieldState)
#include "tst_code_field_state.moc"
