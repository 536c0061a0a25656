/*
 * Runs the program's timings on the system's steady clock unless Clock::use has put another clock
 * in its place. A SystemClock counts milliseconds from its own construction, and its alarms are
 * single-shot precise QTimers whose timeout runs the action. A ClockTimer takes an alarm from
 * whichever clock is current when it is built and keeps it, restarting it after each firing unless
 * single shot.
 */
#include "desktop/clock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace vantrel {

namespace {

class SystemAlarm final : public ClockAlarm {
public:
    explicit SystemAlarm(std::function<void()> action)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5% early
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(action));
    }

    void start(int ms) override { m_timer.start(ms); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class SystemClock final : public Clock {
public:
    SystemClock() { m_since.start(); }

    qint64 msNow() const override { return m_since.elapsed(); }
    std::unique_ptr<ClockAlarm> alarm(std::function<void()> action) override
    {
        return std::make_unique<SystemAlarm>(std::move(action));
    }

private:
    QElapsedTimer m_since;
};

Clock *clockInUse = nullptr;

} // namespace

Clock &Clock::current()
{
    static SystemClock system;
    return clockInUse ? *clockInUse : system;
}

void Clock::use(Clock *clock)
{
    clockInUse = clock;
}

// The alarm comes from the clock current at construction, so a later Clock::use leaves this timer
// where it was.
ClockTimer::ClockTimer(QObject *parent) : QObject(parent), m_alarm(Clock::current().alarm([this] { due(); })) {}

ClockTimer::~ClockTimer() = default;

void ClockTimer::start()
{
    // The interval is the last one set, or 0 when none was.
    m_alarm->start(m_interval);
}

void ClockTimer::start(int ms)
{
    m_interval = ms;
    start();
}

void ClockTimer::stop()
{
    m_alarm->stop();
}

bool ClockTimer::isActive() const
{
    return m_alarm->isActive();
}

void ClockTimer::due()
{
    // Rescheduled before the signal, so a slot that stops the timer has the last word.
    if (!m_singleShot)
        m_alarm->start(m_interval);
    emit timeout();
}

} // namespace vantrel
