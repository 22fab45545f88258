#pragma once

#include <QGuiApplication>
#include <QQuickWindow>
#include <QString>
#include <QTest>
#include <QVariantMap>

// Every test process gets its own temporary home: config, documents, cache and data locations
// point into it, so tests never touch the user's files or each other's.
namespace TestEnvironment {

// Must run before the application object exists.
void prepare(const char *testName);
// Runs right after the application object exists: identity and a unique secret-store service.
void afterApplication(const char *testName);

QString homePath();
// Writes the program's settings file (the user's quorvel.ini) and reloads the settings.
void writeConfig(const QVariantMap &values);
// Uses the settings file that the reference back-end of the test run wrote; false (with a
// skip-worthy reason in `why`) when no back-end fixture is running.
bool useReferenceBackend(QString *why = nullptr);
QString referenceBackendDir();

} // namespace TestEnvironment

// For a test that needs the reference back-end: uses its settings, or skips the test (from
// initTestCase, the whole test case) with the reason when no back-end fixture is running.
#define QUORVEL_SKIP_WITHOUT_REFERENCE_BACKEND()                                                   \
    do {                                                                                           \
        QString whyNoBackend;                                                                      \
        if (!TestEnvironment::useReferenceBackend(&whyNoBackend))                                  \
            QSKIP(qPrintable(whyNoBackend));                                                       \
    } while (false)

#define QUORVEL_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        TestEnvironment::prepare(#TestClass);                                                      \
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);                                \
        QGuiApplication app(argc, argv);                                                           \
        TestEnvironment::afterApplication(#TestClass);                                             \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
