#pragma once

#include <QObject>

#include <chrono>
#include <functional>

// The timers of the waits users see (the splash's wait, the code screen's countdown, how long a
// message stays). They are made through create() so that tests can put timers of their own in
// place and move time themselves instead of sleeping.
class AppTimer : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<AppTimer *(QObject *parent)>;

    // A timer running on the UI thread's event loop, or the test's timer when one is set.
    static AppTimer *create(QObject *parent);
    // An empty factory brings back the real timers.
    static void setFactory(Factory factory);

    // Fires once after the interval, or every interval until stopped.
    virtual void start(std::chrono::milliseconds interval, bool repeating) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void timeout();

protected:
    explicit AppTimer(QObject *parent) : QObject(parent) {}
};
