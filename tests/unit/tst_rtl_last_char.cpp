/*
 * Tests the caret correction twice: first as a pure rule on a length and a selection, then on a
 * live TextInput built from inline QML. The rule returns a new selection, or nothing when the
 * caret should stay; the live test sees its effect through the input's own properties.
 */
#include "core/utils/utils.h"
#include "test_environment.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

// A caret left just before the last character (as typing a right-to-left character does) moves
// to the end; any other caret or selection stays where it is.
class TestRtlLastChar : public QObject
{
    Q_OBJECT

    using Selection = Utils::Selection;

private slots:
    void rule_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("extent");
        // -2 marks "unchanged" because -1 already occurs in the table as the position of a missing
        // selection.
        QTest::addColumn<int>("movedTo"); // -2: unchanged

        QTest::newRow("caret before the last character") << 5 << 4 << 4 << 5;
        QTest::newRow("one character, caret before it") << 1 << 0 << 0 << 1;
        QTest::newRow("caret at the end") << 5 << 5 << 5 << -2;
        QTest::newRow("caret at the start") << 5 << 0 << 0 << -2;
        QTest::newRow("caret in the middle") << 5 << 2 << 2 << -2;
        // The extent is at length - 1, but the base is not: both ends have to be there for the
        // caret to move.
        QTest::newRow("range ending before the last character") << 5 << 2 << 4 << -2;
        QTest::newRow("range over the last character") << 5 << 4 << 5 << -2;
        // With length 0, length - 1 is -1, so a missing selection meets the rule and becomes a
        // caret at 0. In the next row 0 is not -1, and nothing changes.
        QTest::newRow("empty text, no selection") << 0 << -1 << -1 << 0;
        QTest::newRow("empty text, caret at 0") << 0 << 0 << 0 << -2;
    }

    void rule()
    {
        QFETCH(int, length);
        QFETCH(int, base);
        QFETCH(int, extent);
        QFETCH(int, movedTo);

        const auto fixed = Utils::rtlLastCharFix(length, Selection{base, extent});
        if (movedTo == -2) {
            QVERIFY(!fixed);
        } else {
            QVERIFY(fixed);
            QCOMPARE(*fixed, (Selection{movedTo, movedTo}));
        }
    }

    void movesTheCaretOfARealTextInput()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The word has five letters, so position 4 is just before the last one.
        component.setData("import QtQuick\nTextInput { text: \"مرحبا\" }", QUrl());
        std::unique_ptr<QObject> input(component.create());
        QVERIFY2(input, qPrintable(component.errorString()));

        input->setProperty("cursorPosition", 4);
        Utils::fixRtlLastChar(input.get());
        QCOMPARE(input->property("cursorPosition").toInt(), 5);

        input->setProperty("cursorPosition", 2);
        Utils::fixRtlLastChar(input.get());
        QCOMPARE(input->property("cursorPosition").toInt(), 2);

        // Ends at 4, where a lone caret would be moved, yet the selection has to survive.
        QMetaObject::invokeMethod(input.get(), "select", Q_ARG(int, 3), Q_ARG(int, 4));
        Utils::fixRtlLastChar(input.get());
        QCOMPARE(input->property("selectionStart").toInt(), 3);
        QCOMPARE(input->property("selectionEnd").toInt(), 4);

        // A null input must be ignored; the test passes if this call simply returns.
        Utils::fixRtlLastChar(nullptr);
    }
};

QUORVEL_TEST_MAIN(TestRtlLastChar)
#include "tst_rtl_last_char.moc"
