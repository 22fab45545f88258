/*
 * Hands out timers from a replaceable factory, falling back to a QTimer wrapper that forwards the
 * timer's timeout to the base class's signal.
 */
#include "core/utils/app_timer.h"

#include <QTimer>

namespace {

class EventLoopTimer final : public AppTimer
{
public:
    explicit EventLoopTimer(QObject *parent) : AppTimer(parent)
    {
        // Qt's default coarse timers may drift by about 5% of the interval; a precise one aims at
        // the millisecond.
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &AppTimer::timeout);
    }

    void start(std::chrono::milliseconds interval, bool repeating) override
    {
        m_timer.setSingleShot(!repeating);
        m_timer.start(interval);
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

AppTimer::Factory &factory()
{
    static AppTimer::Factory current;
    return current;
}

} // namespace

AppTimer *AppTimer::create(QObject *parent)
{
    if (factory())
        return factory()(parent);
    return new EventLoopTimer(parent);
}

void AppTimer::setFactory(Factory newFactory)
{
    factory() = std::move(newFactory);
}
