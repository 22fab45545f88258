/*
 * Starts a keychain job and waits in a coroutine for its finished signal or the timeout, whichever
 * comes first.
 */
#include "data/sources/local/secret_store_job.h"

#include <QCoro/QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>

namespace {
Q_LOGGING_CATEGORY(lcSecretStore, "quorvel.secrets")
} // namespace

QCoro::Task<std::optional<QKeychain::Error>>
runSecretStoreJob(QKeychain::Job *job, const char *what, std::chrono::milliseconds timeout)
{
    // Becomes null if the job is destroyed during the wait, so nothing below touches a dead job.
    const QPointer<QKeychain::Job> guard(job);
    // Set up before start(), so that an early finish is not missed.
    auto finished = qCoro(job, &QKeychain::Job::finished, timeout);
    job->start();
    const auto result = co_await finished;
    if (!guard)
        co_return std::nullopt;
    if (!result) {
        qCWarning(lcSecretStore) << what << "got no answer from the secret store within"
                                 << timeout.count() << "ms";
        // The late job still needs an owner: its own finish deletes it.
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        co_return std::nullopt;
    }
    job->deleteLater();
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        qCWarning(lcSecretStore) << what << "failed: error" << job->error() << job->errorString();
    co_return job->error();
}
