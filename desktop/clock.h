#pragma once

// The time that the program's own timings follow: the splash's three seconds, the notices'
// ticks and the store release. The program runs on the system's steady clock; a test puts
// a clock it moves by hand in its place, so timings are checked exactly and at once.

#include <QObject>
#include <functional>
#include <memory>

namespace vantrel {

// One pending call on a clock: runs its action once, from the event loop, when its time
// has come, unless stopped first. Destroying it stops it.
class ClockAlarm {
public:
    virtual ~ClockAlarm() = default;
    // (Re)starts: the action runs ms milliseconds from now.
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since a fixed moment of this clock; only differences mean anything.
    virtual qint64 msNow() const = 0;
    virtual std::unique_ptr<ClockAlarm> alarm(std::function<void()> action) = 0;

    // The clock every timing of the program follows.
    static Clock &current();
    // Puts another clock in place of the system's (nullptr: back to the system's). Timers
    // made before keep the clock they were made with.
    static void use(Clock *clock);
};

// A QTimer-like timer on the current clock: single shot or repeating, with a name that
// tests find it by.
class ClockTimer final : public QObject {
    Q_OBJECT

public:
    explicit ClockTimer(QObject *parent = nullptr);
    ~ClockTimer() override;

    void setInterval(int ms) { m_interval = ms; }
    int interval() const { return m_interval; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    bool isSingleShot() const { return m_singleShot; }

    void start();
    void start(int ms);
    void stop();
    bool isActive() const;

signals:
    void timeout();

private:
    void due();

    std::unique_ptr<ClockAlarm> m_alarm;
    int m_interval = 0;
    bool m_singleShot = false;
};

} // namespace vantrel
