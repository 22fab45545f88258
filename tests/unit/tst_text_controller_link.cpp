// The copy between a text field's input and its controller: the controller's text is shown,
// what is typed reaches the controller, and the form learns it only after the change handler.
#include "presentation/componants/text_controller_link.h"
#include "test_environment.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// The tests use a real TextInput from a QML engine, because the link works with the input's own
// text property and its change signal. The engine is a member so that it outlives the inputs made
// from it.
class TestTextControllerLink : public QObject
{
    Q_OBJECT

    QQmlEngine m_engine;

    // Builds the input from inline QML. create() gives the caller ownership, and the object
    // survives the component, which is gone on return. It would be null if the QML failed to load.
    std::unique_ptr<QObject> newInput()
    {
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nTextInput {}", QUrl());
        return std::unique_ptr<QObject>(component.create());
    }

    // A link made the way QML makes one: properties first, then completion.
    static void complete(TextControllerLink &link, TextController *controller, QObject *input)
    {
        // The QML engine normally makes these two calls around the property assignments; a link
        // built in C++ has to make them itself. A null controller is allowed and leaves the link
        // with one of its own.
        link.classBegin();
        link.setController(controller);
        link.setInput(input);
        link.componentComplete();
    }

    static QString shown(const QObject *input) { return input->property("text").toString(); }

private slots:
    void startsWithTheControllersText_data()
    {
        // Without a controller the text must be empty, and link.controller() must still be usable,
        // as the last check dereferences it.
        QTest::addColumn<bool>("withController");
        QTest::addColumn<QString>("expected");
        QTest::newRow("given controller") << true << QStringLiteral("mona@example.com");
        QTest::newRow("own controller") << false << QString();
    }
    void startsWithTheControllersText()
    {
        QFETCH(bool, withController);
        QFETCH(QString, expected);
        // Locals are destroyed in reverse order, so the link goes before the controller and the
        // input it is connected to.
        const auto input = newInput();
        TextController controller;
        controller.setText(QStringLiteral("mona@example.com"));
        TextControllerLink link;
        complete(link, withController ? &controller : nullptr, input.get());
        QCOMPARE(shown(input.get()), expected);
        QCOMPARE(link.text(), expected);
        QCOMPARE(link.controller()->text(), expected);
    }

    // Each step is typed into the input ("type") or set on the controller by the program
    // ("set"); only typed changes are edits.
    void typedAndSetTextsMeet_data()
    {
        // A step holds the whole new text, not the added characters: "type:a" and then "type:ab"
        // is someone typing two letters.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("final");
        QTest::newRow("typed") << QStringList{u"type:a"_s, u"type:ab"_s}
                               << QStringList{u"a"_s, u"ab"_s} << u"ab"_s;
        QTest::newRow("set") << QStringList{u"set:x"_s} << QStringList{} << u"x"_s;
        QTest::newRow("set, then typed over")
            << QStringList{u"set:x"_s, u"type:xy"_s} << QStringList{u"xy"_s} << u"xy"_s;
        // The clearing reaches the input as a text change too, but it came from the controller, so
        // it must not be reported as an edit.
        QTest::newRow("typed, then cleared by the program")
            << QStringList{u"type:abc"_s, u"set:"_s} << QStringList{u"abc"_s} << QString();
        // The input already shows q, so its text does not change and there is nothing to report.
        QTest::newRow("typed the text already set")
            << QStringList{u"set:q"_s, u"type:q"_s} << QStringList{} << u"q"_s;
    }
    void typedAndSetTextsMeet()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, edits);
        QFETCH(QString, final);
        const auto input = newInput();
        TextController controller;
        TextControllerLink link;
        complete(link, &controller, input.get());
        QSignalSpy edited(&link, &TextControllerLink::edited);
        for (const QString &step : std::as_const(steps)) {
            // Takes everything after the first colon, so "set:" yields an empty text.
            const QString text = step.section(QLatin1Char(':'), 1);
            // Setting the property from outside the link changes the input's text as typing would.
            if (step.startsWith(QLatin1String("type")))
                input->setProperty("text", text);
            else
                controller.setText(text);
            // All three must agree right after the step, with no event loop in between: the
            // copying happens inside the call that changed the text.
            QCOMPARE(shown(input.get()), text);
            QCOMPARE(controller.text(), text);
            QCOMPARE(link.text(), text);
        }
        QStringList seen;
        for (const QList<QVariant> &arguments : std::as_const(edited))
            seen << arguments.at(0).toString();
        // Compares contents and order, so a doubled or missing edit fails as well as a wrong one.
        QCOMPARE(seen, edits);
        QCOMPARE(link.text(), final);
    }

    // A handler of the edit sees the controller already holding the new text, and `text` (what
    // the form validates) still the previous one.
    void theEditComesBeforeTheForm()
    {
        const auto input = newInput();
        TextController controller;
        controller.setText(QStringLiteral("a"));
        TextControllerLink link;
        complete(link, &controller, input.get());
        QString controllerHad;
        QString formHad;
        // Runs inside the setProperty() call below, which is the one moment when the two texts
        // differ. Both are copied here because they are equal again once the call returns.
        connect(&link, &TextControllerLink::edited, this, [&] {
            controllerHad = controller.text();
            formHad = link.text();
        });
        input->setProperty("text", QStringLiteral("ab"));
        QCOMPARE(controllerHad, QStringLiteral("ab"));
        // The validated text catches up after the handler has returned, so a handler may still
        // react before the form does.
        QCOMPARE(formHad, QStringLiteral("a"));
        QCOMPARE(link.text(), QStringLiteral("ab"));
    }

    // Replacing the controller of a completed link must bring the new text in and cut the old
    // controller off.
    void anotherControllerBringsItsText()
    {
        const auto input = newInput();
        TextController first;
        first.setText(QStringLiteral("first"));
        TextController second;
        second.setText(QStringLiteral("second"));
        TextControllerLink link;
        complete(link, &first, input.get());
        QSignalSpy edited(&link, &TextControllerLink::edited);
        // The first controller's text must not be carried into the second; the text goes from
        // controller to input here.
        link.setController(&second);
        QCOMPARE(shown(input.get()), QStringLiteral("second"));
        QCOMPARE(link.text(), QStringLiteral("second"));
        input->setProperty("text", QStringLiteral("typed"));
        QCOMPARE(second.text(), QStringLiteral("typed"));
        QCOMPARE(first.text(), QStringLiteral("first"));
        // The one edit is the typed text; the switch changed the input as well but is not counted.
        QCOMPARE(edited.count(), 1);
    }
};

QUORVEL_TEST_MAIN(TestTextControllerLink)
#include "tst_text_controller_link.moc"
