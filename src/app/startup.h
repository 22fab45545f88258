#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

// The program's entry sequence up to the root: each step is awaited before the next starts.
class Startup
{
public:
    enum class Outcome { Ready, AlreadyRunning, Failed };
    struct Result
    {
        Outcome outcome = Outcome::Ready;
        QString message; // for the user when the outcome is not Ready
    };

    QCoro::Task<Result> run();

    // The steps finished so far, in order; written to the start-up log as they happen.
    const QStringList &completedSteps() const { return m_completed; }

private:
    void completed(const char *step);

    QStringList m_completed;
};
