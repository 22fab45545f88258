#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

// The key each student's downloads are sealed under, kept in the operating system's secret
// store (service = the application name, entry "offline-key-<student id>") and in memory for the
// run. Without a secret store there is no key, and so no download: nothing falls back to a
// plain file.
class OfflineKeys
{
public:
    // The student's key; with `create`, a new one is made and stored when there is none. None
    // when the store cannot be reached or has none (and `create` is false).
    static QCoro::Task<std::optional<QByteArray>> keyFor(QString studentId, bool create);
    // The key as read earlier in this run, without asking the store.
    static std::optional<QByteArray> knownKey(const QString &studentId);
    // Removes the student's key from the store and from memory; true once it is gone.
    static QCoro::Task<bool> remove(QString studentId);
    static void setCallTimeout(std::chrono::milliseconds timeout);
};
