#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

// The sign-in token, kept in the operating system's secret store (service =
// the application name, entry "token") and mirrored in memory for the run.
// When no secret store answers (none installed, locked, refused or too slow),
// the token lives in memory only; it is never written to a plain file.
class CacheHelper
{
public:
    // Never fails hard: without a secret store the helper keeps the token in memory.
    static QCoro::Task<> init();
    // Memory changes at once; true once the secret store holds the token.
    static QCoro::Task<bool> saveData(const QString &token);
    static std::optional<QString> loadData();
    // Memory is cleared at once; true once the secret store no longer holds a token. The delete
    // is tried whenever the store may hold one, also after earlier calls failed.
    static QCoro::Task<bool> removeData();
    // False while running without a secret store.
    static bool isRemembered();
    // Called once per run, the first time a token cannot be remembered.
    static void setNotRememberedNotifier(std::function<void()> notify);
    // Called each time a stored token may be left behind because the delete failed.
    static void setNotRemovedNotifier(std::function<void()> notify);
    // How long one secret-store call may take before it counts as "no secret store".
    static void setCallTimeout(std::chrono::milliseconds timeout);
};
