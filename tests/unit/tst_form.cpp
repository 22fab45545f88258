/*
 * Builds small QML scenes from text and examines the Form and FormField objects in them from C++.
 * Each case hands a snippet to create(), checks the root it owns from then on, and finds the
 * fields by object name. From there it sets values or calls validate() on the form and reads back
 * the messages and field counts. All scenes share one engine, whose import path has to be set
 * before the first snippet is compiled.
 */
#include "presentation/componants/form.h"
#include "presentation/componants/form_field.h"
#include "test_environment.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <memory>

// The validation bookkeeping of forms: which fields belong to which form, and that rules run
// only when the form is validated.
class TestForm : public QObject
{
    Q_OBJECT

    QQmlEngine m_engine;

    // Puts the imports in front of the snippet and compiles it. On an error it prints the reasons
    // and returns null, so callers check the root before using it. The objects outlive the local
    // component but need the engine, which lives as long as the test object.
    std::unique_ptr<QObject> create(const QByteArray &qml)
    {
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nimport Quorvel\n" + qml, QUrl());
        std::unique_ptr<QObject> root(component.create());
        if (!root)
            qWarning() << component.errors();
        return root;
    }

    // Searches all descendants but not the root itself. An unknown name gives null, and the cases
    // use the result unchecked, so the name must match the snippet.
    static FormField *field(QObject *root, const char *name)
    {
        return root->findChild<FormField *>(QLatin1String(name));
    }

private slots:
    void initTestCase() { m_engine.addImportPath(QStringLiteral("qrc:/")); }

    void fieldsJoinTheNearestEnclosingForm()
    {
        auto root = create(R"(
            Item {
                Form {
                    objectName: "outer"
                    Item { Item { FormField { objectName: "deep" } } }
                    Form {
                        objectName: "inner"
                        FormField { objectName: "innerField" }
                    }
                }
                FormField { objectName: "outside" }
            })");
        QVERIFY(root);
        auto *outer = root->findChild<Form *>(QStringLiteral("outer"));
        auto *inner = root->findChild<Form *>(QStringLiteral("inner"));
        // Two plain Items lie between this field and its form, so the search for a form has to go
        // beyond the direct parent.
        QCOMPARE(field(root.get(), "deep")->form(), outer);
        QCOMPARE(field(root.get(), "innerField")->form(), inner);
        QCOMPARE(field(root.get(), "outside")->form(), nullptr);
        // Only the field that belongs to the outer form counts; the nested form's field is not
        // added to it.
        QCOMPARE(outer->fieldCount(), 1);
        QCOMPARE(inner->fieldCount(), 1);
    }

    void givenFormWinsOverTheEnclosingOne()
    {
        auto root = create(R"(
            Item {
                Form { id: other; objectName: "other" }
                Form {
                    objectName: "enclosing"
                    FormField { objectName: "f"; form: other }
                }
            })");
        QVERIFY(root);
        QCOMPARE(field(root.get(), "f")->form(), root->findChild<Form *>(QStringLiteral("other")));
        // The field registers with the given form alone, not with both.
        QCOMPARE(root->findChild<Form *>(QStringLiteral("enclosing"))->fieldCount(), 0);
    }

    void fieldsLoadedLaterRegisterAndLeaveWhenRemoved()
    {
        // The alias lets C++ switch the Loader through a property of the root. The rule rejects
        // everything, so validate() also tells whether the field is registered.
        auto root = create(R"(
            Form {
                property alias active: loader.active
                Loader {
                    id: loader
                    active: false
                    sourceComponent: Item { FormField { validator: t => "always wrong" } }
                }
            })");
        QVERIFY(root);
        auto *form = qobject_cast<Form *>(root.get());
        QCOMPARE(form->fieldCount(), 0);
        root->setProperty("active", true);
        // The inline component loads synchronously, so the field is there as soon as the property
        // is set.
        QCOMPARE(form->fieldCount(), 1);
        QVERIFY(!form->validate());
        root->setProperty("active", false);
        // The Loader gives up its item through a deferred delete. No event loop runs here, so the
        // event is delivered by hand to finish the removal before the count is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(form->fieldCount(), 0);
        // A form without fields is valid.
        QVERIFY(form->validate());
    }

    void validatesOnlyWhenTheFormIsValidated()
    {
        auto root = create(R"(
            Form {
                FormField { objectName: "name"; validator: t => t.length ? "" : "Required" }
            })");
        QVERIFY(root);
        FormField *name = field(root.get(), "name");
        // The rule would reject this empty value, yet setting it must not produce an error.
        name->setValue(QString());
        QVERIFY(!name->hasError());
        QVERIFY(!qobject_cast<Form *>(root.get())->validate());
        QCOMPARE(name->errorMessage(), QStringLiteral("Required"));
        // Typing does not validate: the message stays until the next validation.
        name->setValue(QStringLiteral("Mona"));
        QCOMPARE(name->errorMessage(), QStringLiteral("Required"));
        QVERIFY(qobject_cast<Form *>(root.get())->validate());
        QVERIFY(!name->hasError());
    }

    // Validation must not stop at the first bad field: "b" needs its message although "a" already
    // decided the result, and "c" stays clear although the form failed.
    void everyFieldShowsItsMessageAfterAFailure()
    {
        auto root = create(R"(
            Form {
                Column {
                    FormField { objectName: "a"; validator: t => "A is wrong" }
                    FormField { objectName: "b"; validator: t => "B is wrong" }
                    FormField { objectName: "c"; validator: t => "" }
                }
            })");
        QVERIFY(root);
        QVERIFY(!qobject_cast<Form *>(root.get())->validate());
        QCOMPARE(field(root.get(), "a")->errorMessage(), QStringLiteral("A is wrong"));
        QCOMPARE(field(root.get(), "b")->errorMessage(), QStringLiteral("B is wrong"));
        QVERIFY(!field(root.get(), "c")->hasError());
    }

    // Each rule is JavaScript source that gets pasted into the snippet as the validator. The row
    // with the bare word undefined therefore gives the field no function at all.
    void ruleResultsThatMeanValid_data()
    {
        QTest::addColumn<QByteArray>("rule");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty text") << QByteArray("t => \"\"") << true;
        QTest::newRow("null") << QByteArray("t => null") << true;
        QTest::newRow("undefined") << QByteArray("t => undefined") << true;
        QTest::newRow("no rule") << QByteArray("undefined") << true;
        QTest::newRow("message") << QByteArray("t => \"Too short\"") << false;
        QTest::newRow("rule sees the value")
            << QByteArray("t => t === \"abc\" ? \"\" : \"no\"") << true;
    }

    // The field's value is always "abc". The last row's rule returns empty text only for exactly
    // that string, so it passes only if the value reaches the rule unchanged.
    void ruleResultsThatMeanValid()
    {
        QFETCH(QByteArray, rule);
        QFETCH(bool, valid);
        auto root = create(
            "Form { FormField { objectName: \"f\"; value: \"abc\"; validator: " + rule + " } }");
        QVERIFY(root);
        QCOMPARE(qobject_cast<Form *>(root.get())->validate(), valid);
        QCOMPARE(field(root.get(), "f")->hasError(), !valid);
    }

    void formSizesToItsContent()
    {
        auto root = create(R"(
            Form { Item { implicitWidth: 120; implicitHeight: 40 } Item { implicitWidth: 80; implicitHeight: 90 } })");
        QVERIFY(root);
        auto *form = qobject_cast<QQuickItem *>(root.get());
        // Each dimension takes the largest child: width 120 from the first, height 90 from the
        // second. Adding the children up would give 200 by 130.
        QCOMPARE(form->implicitWidth(), 120.0);
        QCOMPARE(form->implicitHeight(), 90.0);
    }
};

QUORVEL_TEST_MAIN(TestForm)

#include "tst_form.moc"
