#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects every log message of the process (all categories, debug included) while it lives.
// One at a time.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // "category: message" per message, in order.
    QStringList lines() const;
    QString text() const { return lines().join(QLatin1Char('\n')); }
    bool contains(const QString &message) const;

private:
    QtMessageHandler m_previous;
};
