/*
 * Runs a back-end process in a temporary folder, with settings made from the shared fixture's by
 * replacing text. start() ends any earlier process, writes the settings, launches the program and
 * waits for the client settings file that marks it as ready, then keeps the origin and port and
 * hands the client settings to the program under test. The folder and port outlive kill(), so a
 * later start() comes back at the same address with the same data.
 */
#include "private_backend.h"

#include "test_environment.h"

#include <QFile>
#include <QSettings>
#include <QTest>

PrivateBackend::PrivateBackend(QByteArray extraSettings) : m_extraSettings(std::move(extraSettings))
{
}

PrivateBackend::~PrivateBackend()
{
    kill();
}

bool PrivateBackend::start()
{
    // The earlier process must be gone before its port and data folder are used again.
    kill();
    const QString fixture = TestEnvironment::referenceBackendDir();
    QFile fixtureSettings(fixture + QStringLiteral("/backend.ini"));
    if (!fixtureSettings.open(QIODevice::ReadOnly))
        return false;
    // The fixture's own settings (token, accounts), on this folder and port.
    QByteArray settings = fixtureSettings.readAll();
    settings.replace("data_dir=.", QByteArray("data_dir=" + m_dir.path().toUtf8()));
    settings.replace("media_dir=media", QByteArray("media_dir=" + fixture.toUtf8() + "/media"));
    settings.replace("tls_certificate=tls/",
                     QByteArray("tls_certificate=" + fixture.toUtf8() + "/tls/"));
    settings.replace("tls_private_key=tls/",
                     QByteArray("tls_private_key=" + fixture.toUtf8() + "/tls/"));
    settings.replace("ca_certificate=tls/",
                     QByteArray("ca_certificate=" + fixture.toUtf8() + "/tls/"));
    // On the first start m_port is 0, so the line stays "port=0" and the port is learnt below from
    // the origin file. Later starts write that number here, e.g. "port=40123".
    settings.replace("port=0", QByteArray("port=" + QByteArray::number(m_port)));
    settings.replace("password_hash_passes=2", QByteArray("password_hash_passes=1"));
    QFile file(m_dir.filePath(QStringLiteral("backend.ini")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(settings + QByteArray("\n") + m_extraSettings);
    file.close();
    // The wait below takes this file's existence as the sign of readiness, so one left by an
    // earlier run would end it at once.
    QFile::remove(m_dir.filePath(QStringLiteral("client.ini")));

    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    // Each run logs to a file of its own, numbered from 1, so a restart doesn't overwrite the
    // lines that logLines() gathers.
    m_process->setStandardOutputFile(
        m_dir.filePath(QStringLiteral("backend-%1.log").arg(++m_runs)));
    m_process->start(qEnvironmentVariable("QUORVEL_BINARY_DIR") +
                         QStringLiteral("/backend/quorvel-backend"),
                     {file.fileName()});
    // The wait also ends when the process exits, so a failed launch is noticed without using up
    // the 30 seconds; the state is tested again afterwards to tell the two apart.
    const bool ready = QTest::qWaitFor(
        [&] {
            return QFile::exists(m_dir.filePath(QStringLiteral("client.ini"))) ||
                   m_process->state() == QProcess::NotRunning;
        },
        30000);
    QFile origin(m_dir.filePath(QStringLiteral("origin")));
    if (!ready || m_process->state() == QProcess::NotRunning || !origin.open(QIODevice::ReadOnly))
        return false;
    m_origin = QString::fromUtf8(origin.readAll().trimmed());
    // Takes what follows the last colon: an origin ending in ":40123" gives 40123.
    m_port = m_origin.section(QLatin1Char(':'), -1).toInt();
    const QSettings client(m_dir.filePath(QStringLiteral("client.ini")), QSettings::IniFormat);
    QVariantMap values;
    for (const QString &key : client.allKeys())
        values.insert(key, client.value(key));
    TestEnvironment::writeConfig(values);
    return true;
}

void PrivateBackend::kill()
{
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return;
    m_process->kill();
    // Waits for the process to be gone, since kill() only asks for its end.
    m_process->waitForFinished();
}

QStringList PrivateBackend::logLines() const
{
    QStringList lines;
    for (int run = 1; run <= m_runs; ++run) {
        QFile log(m_dir.filePath(QStringLiteral("backend-%1.log").arg(run)));
        if (log.open(QIODevice::ReadOnly))
            lines += QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return lines;
}
