#include "test_environment.h"

#include <QQmlEngine>
#include <QtQuickTest>

// Gives every Qt Quick test file the program's QML module and a private temporary home.
class QmlTestSetup : public QObject
{
    Q_OBJECT

public:
    QmlTestSetup() { TestEnvironment::prepare("qml"); }

public slots:
    void applicationAvailable() { TestEnvironment::afterApplication("qml"); }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
};

QUICK_TEST_MAIN_WITH_SETUP(quorvel, QmlTestSetup)

#include "qml_tests.moc"
