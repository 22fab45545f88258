/*
 * Routes the process's log messages into one static list, because Qt's message handler is a plain
 * function and cannot carry an object.
 */
#include "log_capture.h"

#include <QLoggingCategory>

namespace {

QStringList &captured()
{
    static QStringList lines;
    return lines;
}

void collect(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    captured().append(QString::fromLatin1(context.category ? context.category : "default") +
                      QStringLiteral(": ") + message);
}

} // namespace

LogCapture::LogCapture()
{
    captured().clear();
    // Later rules win, so Qt's own debug output stays off while other categories' debug messages
    // are let through.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true\nqt.*.debug=false"));
    m_previous = qInstallMessageHandler(collect);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    QLoggingCategory::setFilterRules(QString());
}

QStringList LogCapture::lines() const
{
    return captured();
}

bool LogCapture::contains(const QString &message) const
{
    // Matches the whole message whatever its category, since the separator is part of the compared
    // ending.
    return std::any_of(captured().begin(), captured().end(), [&](const QString &line) {
        return line.endsWith(QStringLiteral(": ") + message);
    });
}
