#pragma once

// For tests: a clock that stands still until the test moves it. Alarms whose time comes
// while it moves run in the order of their times, each with the clock showing its time.

#include "desktop/clock.h"

#include <QList>
#include <algorithm>
#include <utility>

namespace vantrel {

class ManualClock final : public Clock {
public:
    // Takes the place of the system's clock for as long as it lives.
    ManualClock() { Clock::use(this); }
    ~ManualClock() override
    {
        Clock::use(nullptr);
        for (Alarm *a : std::as_const(m_alarms))
            a->m_clock = nullptr; // an alarm that outlives the clock never rings
    }
    ManualClock(const ManualClock &) = delete;
    ManualClock &operator=(const ManualClock &) = delete;

    qint64 msNow() const override { return m_now; }

    std::unique_ptr<ClockAlarm> alarm(std::function<void()> action) override
    {
        return std::make_unique<Alarm>(*this, std::move(action));
    }

    void advance(qint64 ms)
    {
        const qint64 until = m_now + ms;
        while (Alarm *next = nextDue(until)) {
            m_now = next->m_due;
            next->m_active = false;
            next->m_action(); // may delete or restart any alarm, this one too
        }
        m_now = until;
    }

    // Alarms waiting now.
    int pending() const
    {
        return int(std::count_if(m_alarms.cbegin(), m_alarms.cend(), [](const Alarm *a) { return a->m_active; }));
    }

private:
    class Alarm final : public ClockAlarm {
    public:
        Alarm(ManualClock &clock, std::function<void()> action) : m_clock(&clock), m_action(std::move(action))
        {
            m_clock->m_alarms.append(this);
        }
        ~Alarm() override
        {
            if (m_clock)
                m_clock->m_alarms.removeOne(this);
        }

        void start(int ms) override
        {
            if (!m_clock)
                return;
            m_due = m_clock->m_now + ms;
            m_order = ++m_clock->m_started;
            m_active = true;
        }
        void stop() override { m_active = false; }
        bool isActive() const override { return m_active; }

        ManualClock *m_clock;
        std::function<void()> m_action;
        qint64 m_due = 0;
        quint64 m_order = 0;
        bool m_active = false;
    };

    Alarm *nextDue(qint64 until) const
    {
        Alarm *next = nullptr;
        for (Alarm *a : m_alarms)
            if (a->m_active && a->m_due <= until &&
                (!next || a->m_due < next->m_due || (a->m_due == next->m_due && a->m_order < next->m_order)))
                next = a;
        return next;
    }

    qint64 m_now = 0;
    quint64 m_started = 0;
    QList<Alarm *> m_alarms;
};

} // namespace vantrel
