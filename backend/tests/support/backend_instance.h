#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>

class QProcess;

namespace quorvel::backend::testing {

// The folder prepared by the CTest fixture: certificates, media, client.ini.
QString fixtureDir();

// Demo accounts of a private instance.
inline constexpr const char *studentEmail = "student@contract.example";
inline constexpr const char *studentPassword = "student-secret";
inline constexpr const char *adminEmail = "admin@contract.example";
inline constexpr const char *adminPassword = "admin-secret";
inline constexpr const char *vimeoToken = "0123456789abcdef0123456789abcdef";
// Small limits keep the oversized-upload cases cheap.
inline constexpr std::size_t maxImageBytes = 64 * 1024;
inline constexpr std::size_t maxRequestBytes = 256 * 1024;

// A server process of its own, with a fresh database in a temporary folder,
// reusing the fixture's certificates and media. Tests that count what was
// stored need such an instance: nobody else writes to it.
class BackendInstance
{
public:
    // `extraSettings`: more lines of backend.ini, for the settings a test varies.
    explicit BackendInstance(const QByteArray &extraSettings = {});
    ~BackendInstance();

    bool isRunning() const { return !m_origin.empty(); }
    const std::string &origin() const { return m_origin; }
    int port() const { return m_port; }
    QString dataDir() const { return m_dir.path(); }

    // A client that trusts only the fixture's CA, with verification on.
    std::unique_ptr<httplib::SSLClient> client() const;

    // The code of the newest outbox message addressed to the e-mail, or "".
    std::string latestCodeFor(const std::string &email) const;
    int outboxCount() const;
    long long rowCount(const char *table) const;
    int uploadCount() const;

    // Signs in and gives the bearer token, or "".
    std::string login(const std::string &email, const std::string &password) const;
    // Runs send-otp, reads the code from the outbox and registers; gives the HTTP status.
    int registerAccount(const std::string &email, const std::string &password,
                        const std::string &name = "Test Student",
                        const std::string &phone = "01234567890") const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    std::string m_origin;
    int m_port = 0;
};

httplib::Headers bearer(const std::string &token);
nlohmann::json jsonOf(const httplib::Result &result);
// The smallest valid PNG image, 1x1 pixel.
std::string tinyPng();
httplib::MultipartFormDataItems registrationForm(const std::string &email,
                                                 const std::string &password,
                                                 const std::string &code,
                                                 const std::string &name = "Test Student",
                                                 const std::string &phone = "01234567890");

} // namespace quorvel::backend::testing
