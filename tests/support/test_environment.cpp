#include "test_environment.h"

#include "app/app_shell.h"
#include "app/layer_wiring.h"
#include "core/config/app_config.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <clocale>

// The QML module is a static plugin; every test links this file, so this import reaches them all.
Q_IMPORT_QML_PLUGIN(QuorvelPlugin)

namespace {

QTemporaryDir &home()
{
    static QTemporaryDir dir;
    return dir;
}

QString settingsFilePath()
{
    return home().path() + QStringLiteral("/config/Quorvel/quorvel.ini");
}

} // namespace

void TestEnvironment::prepare(const char *)
{
    const QByteArray root = home().path().toLocal8Bit();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_DATA_HOME", root + "/data");
    QDir().mkpath(home().path() + QStringLiteral("/Documents"));
    QDir().mkpath(home().path() + QStringLiteral("/config/Quorvel"));
    // Screenshots and timing must not depend on the developer's desktop settings.
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
}

void TestEnvironment::afterApplication(const char *testName)
{
    std::setlocale(LC_NUMERIC, "C");
    AppShell::applyIdentity();
    // The secret store's service is the application name: one per test keeps parallel tests
    // from reading each other's token.
    QCoreApplication::setApplicationName(QStringLiteral("QuorvelTest-") + QLatin1String(testName));
    AppConfig::reload();
    // Unit tests drive the REST client without the root; its announcements still reach the
    // overlay, the messages and the sign-out as in the program.
    LayerWiring::connectAll();
    // The media engine plugin is built beside the program, not beside the tests.
    const QString binaryDir = qEnvironmentVariable("QUORVEL_BINARY_DIR");
    if (!binaryDir.isEmpty())
        QCoreApplication::addLibraryPath(binaryDir);
}

QString TestEnvironment::homePath()
{
    return home().path();
}

void TestEnvironment::writeConfig(const QVariantMap &values)
{
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    settings.clear();
    for (auto it = values.begin(); it != values.end(); ++it)
        settings.setValue(it.key(), it.value());
    settings.sync();
    AppConfig::reload();
}

QString TestEnvironment::referenceBackendDir()
{
    return qEnvironmentVariable("QUORVEL_TEST_BACKEND_DIR");
}

bool TestEnvironment::useReferenceBackend(QString *why)
{
    const QString source = referenceBackendDir() + QStringLiteral("/client.ini");
    if (!QFile::exists(source)) {
        if (why)
            *why = QStringLiteral("no reference back-end running (") + source + QLatin1Char(')');
        return false;
    }
    QFile::remove(settingsFilePath());
    QFile::copy(source, settingsFilePath());
    AppConfig::reload();
    return true;
}
