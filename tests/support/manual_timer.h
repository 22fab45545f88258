#pragma once

#include "core/utils/app_timer.h"

#include <QList>
#include <QPointer>
#include <QTest>

#include <chrono>

// A timer that fires only when the test says so. Install ManualTimers::install() before the
// code under test makes its timers; every timer made then is kept in the list.
class ManualTimer final : public AppTimer
{
public:
    explicit ManualTimer(QObject *parent) : AppTimer(parent) {}

    void start(std::chrono::milliseconds interval, bool repeating) override
    {
        m_interval = interval;
        m_repeating = repeating;
        m_active = true;
        ++m_starts;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    // One elapse of the interval: fires when running, as the event loop's timer would.
    void elapse()
    {
        if (!m_active)
            return;
        if (!m_repeating)
            m_active = false;
        emit timeout();
    }

    std::chrono::milliseconds interval() const { return m_interval; }
    bool repeating() const { return m_repeating; }
    int starts() const { return m_starts; }

private:
    std::chrono::milliseconds m_interval{0};
    bool m_repeating = false;
    bool m_active = false;
    int m_starts = 0;
};

class ManualTimers
{
public:
    ManualTimers()
    {
        AppTimer::setFactory([this](QObject *parent) {
            auto *timer = new ManualTimer(parent);
            m_made.append(timer);
            return timer;
        });
    }
    ~ManualTimers() { AppTimer::setFactory({}); }
    ManualTimers(const ManualTimers &) = delete;
    ManualTimers &operator=(const ManualTimers &) = delete;

    // The timers made so far that still exist, oldest first.
    QList<ManualTimer *> made() const
    {
        QList<ManualTimer *> alive;
        for (const auto &timer : m_made) {
            if (timer)
                alive.append(timer);
        }
        return alive;
    }
    ManualTimer *last() const
    {
        const auto alive = made();
        return alive.isEmpty() ? nullptr : alive.last();
    }
    // Waits (event loop running) until the newest timer runs: the wait or countdown the code
    // under test has just started. Null when none runs within the time.
    ManualTimer *waitForRunning(int timeoutMs) const
    {
        ManualTimer *timer = nullptr;
        const bool running = QTest::qWaitFor(
            [&] {
                timer = last();
                return timer && timer->isActive();
            },
            timeoutMs);
        return running ? timer : nullptr;
    }

private:
    QList<QPointer<ManualTimer>> m_made;
};
