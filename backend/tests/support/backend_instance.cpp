/*
 * Runs the real backend binary for a test, in a folder of its own, and gives the test ways to talk
 * to it and to look at what it left on disk. The constructor writes backend.ini, starts the
 * process and waits until it is ready, then takes the address from the origin file; the destructor
 * stops the process. Requests go through client(), while codes, uploads and row counts are read
 * straight from the outbox, the uploads folder and the database, which tie this code to the
 * backend's file names and mail text.
 */
#include "backend_instance.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <array>

namespace quorvel::backend::testing {

QString fixtureDir()
{
    return QStringLiteral(QUORVEL_BACKEND_FIXTURE_DIR);
}

BackendInstance::BackendInstance(const QByteArray &extraSettings)
{
    const QString fixture = fixtureDir();
    QFile settings(m_dir.filePath("backend.ini"));
    if (!settings.open(QIODevice::WriteOnly))
        return;
    // data_dir=. resolves to the folder of backend.ini, so what the server writes there stays with
    // this instance, while media and certificates come from the shared fixture folder.
    settings.write(
        QStringLiteral("[server]\nhost=127.0.0.1\nport=0\ndata_dir=.\n"
                       "media_dir=%1/media\ntls_certificate=%1/tls/server.pem\n"
                       "tls_private_key=%1/tls/server.key\nca_certificate=%1/tls/ca.pem\n")
            .arg(fixture)
            .toUtf8());
    settings.write(QByteArray("[vimeo]\naccess_token=") + vimeoToken +
                   "\n[appcast]\nversion=2.3.4\n");
    settings.write(QByteArray("[accounts]\nstudent_email=") + studentEmail +
                   "\nstudent_password=" + studentPassword + "\nadmin_email=" + adminEmail +
                   "\nadmin_password=" + adminPassword + "\n");
    settings.write(QByteArray("[limits]\nmax_image_bytes=") +
                   QByteArray::number(qulonglong(maxImageBytes)) +
                   "\nmax_request_bytes=" + QByteArray::number(qulonglong(maxRequestBytes)) + "\n");
    // The cheapest hashing cost: the tests sign in and register hundreds of times.
    settings.write("[security]\npassword_hash_passes=1\npassword_hash_memory_kib=64\n");
    // Written last on purpose: the parser lets a later key win, so a test can reopen "[limits]"
    // here and replace a value from above. Text without a section header of its own lands in
    // "[security]".
    settings.write(extraSettings);
    // Closing flushes the text to disk, which must happen before the process starts and reads it.
    settings.close();

    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->setStandardOutputFile(m_dir.filePath("backend.log"));
    m_process->start(QStringLiteral(QUORVEL_BACKEND_BINARY), {settings.fileName()});
    const QString originFile = m_dir.filePath("origin");
    // Also ends when the process is gone, so a server that refuses its settings does not cost the
    // full 15 seconds. The origin file is opened right after, so it has to be in place by the time
    // client.ini appears.
    const bool ready = QTest::qWaitFor(
        [&] {
            return QFile::exists(m_dir.filePath("client.ini")) ||
                   m_process->state() == QProcess::NotRunning;
        },
        15000);
    QFile origin(originFile);
    if (!ready || !origin.open(QIODevice::ReadOnly))
        return;
    m_origin = origin.readAll().trimmed().toStdString();
    m_port = QString::fromStdString(m_origin).section(':', -1).toInt();
}

BackendInstance::~BackendInstance()
{
    // There is no process when backend.ini could not be opened. Otherwise the server gets 10
    // seconds to end by itself before it is killed, and the last wait lets the killed process
    // finish before the QProcess is destroyed.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(10000))
            m_process->kill();
        m_process->waitForFinished();
    }
}

// Each call makes a new client with its own connection. Requests that should share a connection
// have to use the same object, as registerAccount does.
std::unique_ptr<httplib::SSLClient> BackendInstance::client() const
{
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", m_port);
    client->set_ca_cert_path((fixtureDir() + "/tls/ca.pem").toStdString().c_str());
    client->enable_server_certificate_verification(true);
    client->set_connection_timeout(5);
    client->set_read_timeout(10);
    client->set_tcp_nodelay(true);
    client->set_keep_alive(true);
    return client;
}

std::string BackendInstance::latestCodeFor(const std::string &email) const
{
    const QDir outbox(m_dir.filePath("outbox"));
    // The outbox pads the numbers in its file names with zeros, so reversed name order is newest
    // first.
    const auto names = outbox.entryList({"*.eml"}, QDir::Files, QDir::Name | QDir::Reversed);
    const QByteArray to = QByteArray("\r\nTo: ") + QByteArray::fromStdString(email) + "\r\n";
    static const QRegularExpression code("verification code is ([0-9]{6})\\.");
    for (const auto &name : names) {
        QFile file(outbox.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray message = file.readAll();
        if (!message.contains(to))
            continue;
        const auto match = code.match(QString::fromUtf8(message));
        // The newest message to the address settles it. If it holds no code the result is empty,
        // and older messages are not tried.
        return match.hasMatch() ? match.captured(1).toStdString() : std::string();
    }
    return {};
}

int BackendInstance::outboxCount() const
{
    return int(QDir(m_dir.filePath("outbox")).entryList({"*.eml"}, QDir::Files).size());
}

// Hidden files count too, so a file whose name starts with a dot is noticed as well.
int BackendInstance::uploadCount() const
{
    return int(QDir(m_dir.filePath("uploads")).entryList(QDir::Files | QDir::Hidden).size());
}

// Gives -1 when the database cannot be opened or the query fails, which keeps a failure apart from
// an empty table. Opening read-only also means that a missing database is not created by looking.
long long BackendInstance::rowCount(const char *table) const
{
    sqlite3 *db = nullptr;
    long long count = -1;
    const QByteArray path = m_dir.filePath("quorvel.sqlite3").toUtf8();
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        // Table names come from the tests themselves, never from the server.
        const std::string sql = std::string("SELECT count(*) FROM ") + table;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int64(statement, 0);
        // The statement has to go first, because sqlite3_close refuses to close a connection that
        // still has one. Both calls accept the null pointer left by a failure.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return count;
}

// An empty result stands for no reply, for a status other than 200 and for a reply without a token
// alike.
std::string BackendInstance::login(const std::string &email, const std::string &password) const
{
    const nlohmann::json body{{"email", email}, {"password", password}, {"mobile_token", nullptr}};
    const auto result = client()->Post("/api/v1/auth/login", body.dump(), "application/json");
    if (!result || result->status != 200)
        return {};
    return jsonOf(result).value("token", std::string());
}

// Returns the status of the step that ended the registration, or -1 when no reply came. The code
// is read from the outbox, so its message must be on disk by the time send-otp answers 200.
int BackendInstance::registerAccount(const std::string &email, const std::string &password,
                                     const std::string &name, const std::string &phone) const
{
    auto http = client();
    const auto sent = http->Post("/api/v1/auth/send-otp", nlohmann::json{{"email", email}}.dump(),
                                 "application/json");
    if (!sent || sent->status != 200)
        return sent ? sent->status : -1;
    const auto result =
        http->Post("/api/v1/auth/register",
                   registrationForm(email, password, latestCodeFor(email), name, phone));
    return result ? result->status : -1;
}

httplib::Headers bearer(const std::string &token)
{
    return {{"Authorization", "Bearer " + token}};
}

// No reply gives JSON null. A body that is not JSON gives a discarded value instead of an
// exception, because the last argument of parse turns exceptions off.
nlohmann::json jsonOf(const httplib::Result &result)
{
    if (!result)
        return nullptr;
    return nlohmann::json::parse(result->body, nullptr, false);
}

std::string tinyPng()
{
    static constexpr auto bytes = std::to_array<unsigned char>(
        {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
         0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
         0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
         0x9c, 0x63, 0x60, 0x00, 0x02, 0x00, 0x00, 0x05, 0x00, 0x01, 0xe9, 0xfa, 0xdc, 0xd8,
         0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82});
    // The size is passed along because the data contains zero bytes, at which a string built from
    // the pointer alone would end.
    return {reinterpret_cast<const char *>(bytes.data()), bytes.size()};
}

httplib::MultipartFormDataItems registrationForm(const std::string &email,
                                                 const std::string &password,
                                                 const std::string &code, const std::string &name,
                                                 const std::string &phone)
{
    // The client's field order, with its empty mobile_token and octet-stream images.
    return {{"name", name, "", ""},
            {"email", email, "", ""},
            {"password", password, "", ""},
            {"password_confirmation", password, "", ""},
            {"mobile_token", "", "", ""},
            {"phone", phone, "", ""},
            {"code", code, "", ""},
            {"money_receipt", tinyPng(), "receipt.png", "application/octet-stream"},
            {"identification_card", tinyPng(), "card.png", "application/octet-stream"}};
}

} // namespace quorvel::backend::testing
