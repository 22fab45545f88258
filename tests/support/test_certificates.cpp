/*
 * Creates each server identity by running the openssl command inside a temporary directory, then
 * loads the resulting files into Qt's certificate and key classes. The constructor calls
 * makeServer() once per identity, and makeServer() hands three command lines to openssl(), which
 * reports success as a bool. A step that fails there stores its reason in m_error and ends the
 * work. The generated files belong to m_dir, so authorityPath is usable only while this object
 * lives.
 */
#include "test_certificates.h"
#include "test_files.h"

#include <QFile>
#include <QProcess>

TestCertificates::TestCertificates()
{
    m_valid = m_dir.isValid() && makeServer(QStringLiteral("trusted"), m_trusted) &&
              makeServer(QStringLiteral("untrusted"), m_untrusted);
}

bool TestCertificates::openssl(const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.start(QStringLiteral("openssl"), arguments);
    // waitForFinished() also returns false when the program could not be started, so a missing
    // openssl ends here too. The exit code means something only after a normal exit, hence the
    // order of the checks.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        m_error = QStringLiteral("openssl %1 failed: %2")
                      .arg(arguments.join(QLatin1Char(' ')),
                           QString::fromLocal8Bit(process.readAllStandardError()));
        return false;
    }
    return true;
}

bool TestCertificates::makeServer(const QString &name, Server &server)
{
    const QString ca = m_dir.filePath(name + QStringLiteral("-ca"));
    const QString leaf = m_dir.filePath(name + QStringLiteral("-server"));
    const QString extensions = m_dir.filePath(name + QStringLiteral(".ext"));
    QFile extensionFile(extensions);
    // A client that connects to a numeric address looks for it among the IP entries, so the DNS
    // name alone would not cover 127.0.0.1.
    if (!extensionFile.open(QIODevice::WriteOnly) ||
        extensionFile.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                            "extendedKeyUsage=serverAuth\n") < 0) {
        m_error = QStringLiteral("cannot write ") + extensions;
        return false;
    }
    // Closing flushes the buffered text to disk, where the separate openssl process reads it by
    // path.
    extensionFile.close();

    // With -nodes the keys are stored unencrypted, so no run stops to ask for a passphrase and
    // QSslKey needs none.
    const QStringList ecKey{
        QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    const QStringList authority =
        QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey +
        QStringList{
            QStringLiteral("-keyout"), ca + QStringLiteral(".key"),
            QStringLiteral("-out"),    ca + QStringLiteral(".pem"),
            QStringLiteral("-days"),   QStringLiteral("2"),
            QStringLiteral("-subj"),   QStringLiteral("/CN=Quorvel test CA ") + name,
            QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
            QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")};
    const QStringList request =
        QStringList{QStringLiteral("req")} + ecKey +
        QStringList{QStringLiteral("-keyout"), leaf + QStringLiteral(".key"),
                    QStringLiteral("-out"),    leaf + QStringLiteral(".csr"),
                    QStringLiteral("-subj"),   QStringLiteral("/CN=localhost")};
    // The extensions are supplied at signing because the request made above carries none.
    const QStringList signing{QStringLiteral("x509"),
                              QStringLiteral("-req"),
                              QStringLiteral("-in"),
                              leaf + QStringLiteral(".csr"),
                              QStringLiteral("-CA"),
                              ca + QStringLiteral(".pem"),
                              QStringLiteral("-CAkey"),
                              ca + QStringLiteral(".key"),
                              QStringLiteral("-CAcreateserial"),
                              QStringLiteral("-days"),
                              QStringLiteral("2"),
                              QStringLiteral("-extfile"),
                              extensions,
                              QStringLiteral("-out"),
                              leaf + QStringLiteral(".pem")};
    // Signing reads the files that the first two commands write, so it has to come last.
    if (!openssl(authority) || !openssl(request) || !openssl(signing))
        return false;

    server.authorityPath = ca + QStringLiteral(".pem");
    server.certificate = QSslCertificate(TestFiles::read(leaf + QStringLiteral(".pem")), QSsl::Pem);
    server.key = QSslKey(TestFiles::read(leaf + QStringLiteral(".key")), QSsl::Ec, QSsl::Pem);
    if (server.certificate.isNull() || server.key.isNull()) {
        m_error = QStringLiteral("generated certificate or key cannot be read: ") + leaf;
        return false;
    }
    return true;
}
