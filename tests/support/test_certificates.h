#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTemporaryDir>

// Throwaway TLS material made at test time with the openssl command: two unrelated
// authorities, each with a server certificate for 127.0.0.1 and localhost. A test trusts one of
// them through the program's settings (extra CA files) and keeps the other one untrusted.
class TestCertificates
{
public:
    struct Server
    {
        QString authorityPath; // PEM of the issuing CA, for the settings' extra CA list
        QSslCertificate certificate;
        QSslKey key;
    };

    // Generates everything; check isValid() (false when openssl is missing or failed).
    TestCertificates();

    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }
    const Server &trusted() const { return m_trusted; }
    const Server &untrusted() const { return m_untrusted; }

private:
    bool makeServer(const QString &name, Server &server);
    bool openssl(const QStringList &arguments);

    QTemporaryDir m_dir;
    Server m_trusted;
    Server m_untrusted;
    bool m_valid = false;
    QString m_error;
};
