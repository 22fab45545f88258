#include "data/sources/local/cache_helper.h"

#include "data/sources/local/secret_store_job.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>

#include <qt6keychain/keychain.h>

namespace {
Q_LOGGING_CATEGORY(lcSecretStore, "quorvel.secrets")
} // namespace

using namespace std::chrono_literals;

namespace {

const QString tokenEntry = QStringLiteral("token");

struct TokenStore
{
    std::optional<QString> token;
    bool initialised = false;
    // Cleared for the rest of the run by the first call that fails or times out: the keychain
    // runs its calls one after another, so a call that hangs would hold up every later one.
    bool available = false;
    // Whether the store may hold a token: one was read at start, a write was started (a write
    // given up on may still land), or the store gave no clear answer. A sign-out then always
    // tries the delete, whatever became of the store since.
    bool mayHoldToken = false;
    bool toldNotRemembered = false;
    std::function<void()> notRememberedNotifier;
    std::function<void()> notRemovedNotifier;
    std::chrono::milliseconds callTimeout = 5s;
};

TokenStore &store()
{
    static TokenStore instance;
    return instance;
}

void giveUpOnSecretStore()
{
    store().available = false;
}

void tellNotRemembered()
{
    TokenStore &s = store();
    if (s.toldNotRemembered)
        return;
    s.toldNotRemembered = true;
    qCWarning(lcSecretStore) << "the sign-in will not be remembered: no secret store";
    if (s.notRememberedNotifier)
        s.notRememberedNotifier();
}

template <typename JobType> JobType *newJob()
{
    auto *job = new JobType(QCoreApplication::applicationName());
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(tokenEntry);
    return job;
}

QCoro::Task<std::optional<QKeychain::Error>> finish(QKeychain::Job *job, const char *what)
{
    return runSecretStoreJob(job, what, store().callTimeout);
}

} // namespace

QCoro::Task<> CacheHelper::init()
{
    TokenStore &s = store();
    if (s.initialised)
        co_return;
    s.initialised = true;
    s.available = true;
    auto *job = newJob<QKeychain::ReadPasswordJob>();
    const QPointer<QKeychain::ReadPasswordJob> guard(job);
    const auto error = co_await finish(job, "reading the sign-in token");
    s.mayHoldToken = error != QKeychain::EntryNotFound && error != QKeychain::NoBackendAvailable;
    if (error == QKeychain::NoError && guard) {
        s.token = guard->textData();
    } else if (error != QKeychain::EntryNotFound) {
        giveUpOnSecretStore();
        qCInfo(lcSecretStore) << "no secret store: the sign-in token is kept in memory only";
    }
}

QCoro::Task<bool> CacheHelper::saveData(const QString &token)
{
    TokenStore &s = store();
    s.token = token;
    if (!s.available) {
        tellNotRemembered();
        co_return false;
    }
    auto *job = newJob<QKeychain::WritePasswordJob>();
    job->setTextData(token);
    s.mayHoldToken = true;
    const auto error = co_await finish(job, "storing the sign-in token");
    if (error == QKeychain::NoError)
        co_return true;
    giveUpOnSecretStore();
    tellNotRemembered();
    co_return false;
}

std::optional<QString> CacheHelper::loadData()
{
    return store().token;
}

QCoro::Task<bool> CacheHelper::removeData()
{
    TokenStore &s = store();
    s.token.reset();
    if (!s.mayHoldToken)
        co_return s.available;
    // Tried even when an earlier call gave up on the store: a slow store would otherwise keep
    // the old sign-in, and the next start would sign that user in again.
    const auto error =
        co_await finish(newJob<QKeychain::DeletePasswordJob>(), "removing the sign-in token");
    if (error == QKeychain::NoError || error == QKeychain::EntryNotFound) {
        s.mayHoldToken = false;
        co_return true;
    }
    giveUpOnSecretStore();
    qCWarning(lcSecretStore) << "the stored sign-in could not be removed";
    if (s.notRemovedNotifier)
        s.notRemovedNotifier();
    co_return false;
}

bool CacheHelper::isRemembered()
{
    return store().available;
}

void CacheHelper::setNotRememberedNotifier(std::function<void()> notify)
{
    store().notRememberedNotifier = std::move(notify);
}

void CacheHelper::setNotRemovedNotifier(std::function<void()> notify)
{
    store().notRemovedNotifier = std::move(notify);
}

void CacheHelper::setCallTimeout(std::chrono::milliseconds timeout)
{
    store().callTimeout = timeout;
}
