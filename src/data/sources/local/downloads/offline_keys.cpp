/*
 * Hands out one key per student, kept as base64 in the secret store and cached in memory for the
 * run. keyFor() asks the cache, then the store, and generates a key only when the store reports no
 * entry and the caller wants one made.
 */
#include "data/sources/local/downloads/offline_keys.h"

#include "core/sealed/sealed_key.h"
#include "data/sources/local/secret_store_job.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

using namespace std::chrono_literals;

namespace {

struct Keys
{
    // Filled only after a key was read from the store or written to it, so knownKey() does not
    // return one that failed to be stored.
    QHash<QString, QByteArray> known;
    std::chrono::milliseconds timeout = 5s;
};

Keys &keys()
{
    static Keys instance;
    return instance;
}

template <typename JobType> JobType *newJob(const QString &studentId)
{
    auto *job = new JobType(QCoreApplication::applicationName());
    // The job must outlive its own finish, as keyFor() reads the text from it after the await.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(QStringLiteral("offline-key-") + studentId);
    return job;
}

} // namespace

// The id is taken by value because it is used again after the awaits, when a caller's temporary
// could be gone.
QCoro::Task<std::optional<QByteArray>> OfflineKeys::keyFor(QString studentId, bool create)
{
    if (studentId.isEmpty())
        co_return std::nullopt;
    if (const auto known = knownKey(studentId))
        co_return known;
    auto *read = newJob<QKeychain::ReadPasswordJob>(studentId);
    const QPointer<QKeychain::ReadPasswordJob> guard(read);
    const auto error =
        co_await runSecretStoreJob(read, "reading the downloads' key", keys().timeout);
    if (error == QKeychain::NoError && guard) {
        const QByteArray key = QByteArray::fromBase64(guard->textData().toLatin1());
        if (!SealedKey::isValid(key))
            co_return std::nullopt;
        keys().known.insert(studentId, key);
        co_return key;
    }
    // A timeout or a refusal does not prove that there is no key. Generating one then could
    // overwrite the key that existing downloads were sealed with.
    if (error != QKeychain::EntryNotFound || !create)
        co_return std::nullopt;
    const QByteArray key = SealedKey::generate();
    if (key.isEmpty())
        co_return std::nullopt;
    auto *write = newJob<QKeychain::WritePasswordJob>(studentId);
    write->setTextData(QString::fromLatin1(key.toBase64()));
    const auto written =
        co_await runSecretStoreJob(write, "storing the downloads' key", keys().timeout);
    // An unsaved key is not handed out, since files sealed with it could not be opened after a
    // restart.
    if (written != QKeychain::NoError)
        co_return std::nullopt;
    keys().known.insert(studentId, key);
    co_return key;
}

std::optional<QByteArray> OfflineKeys::knownKey(const QString &studentId)
{
    const auto found = keys().known.constFind(studentId);
    if (found == keys().known.constEnd())
        return std::nullopt;
    return *found;
}

QCoro::Task<bool> OfflineKeys::remove(QString studentId)
{
    keys().known.remove(studentId);
    const auto error = co_await runSecretStoreJob(newJob<QKeychain::DeletePasswordJob>(studentId),
                                                  "removing the downloads' key", keys().timeout);
    // An entry that was already missing counts as removed.
    co_return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}

void OfflineKeys::setCallTimeout(std::chrono::milliseconds timeout)
{
    keys().timeout = timeout;
}
