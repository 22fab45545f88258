#pragma once

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

#include <qt6keychain/keychain.h>

// One call of the secret store, given up on after `timeout`: a locked store with a display
// waits for a prompt for good. Nothing when it did not finish in time (the job then deletes
// itself whenever it does); otherwise its error (NoError on success). A failure is logged
// under `what`, never with the secret.
QCoro::Task<std::optional<QKeychain::Error>>
runSecretStoreJob(QKeychain::Job *job, const char *what, std::chrono::milliseconds timeout);
