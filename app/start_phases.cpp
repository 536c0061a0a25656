#include "app/start_phases.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::startPhases {

namespace {

struct Notes {
    long long launchNs = -1; // -1: not asked for
    std::vector<std::pair<const char *, double>> phases;
};

Notes &notes()
{
    static Notes n = [] {
        Notes fresh;
        if (const char *launch = std::getenv("VANTREL_START_PHASES"))
            fresh.launchNs = std::strtoll(launch, nullptr, 10);
        return fresh;
    }();
    return n;
}

class ExposeWatch final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed() && !m_seen) {
            m_seen = true;
            note("shown");
            // Once the window is painted, and then once more the work that waited for it
            // has run (queued behind this during the same expose).
            QMetaObject::invokeMethod(
                this,
                [this] {
                    note("painted");
                    QMetaObject::invokeMethod(this, &ExposeWatch::report, Qt::QueuedConnection);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void report()
    {
        std::string line;
        for (const auto &[phase, ms] : notes().phases)
            line += std::string(line.empty() ? "" : " ") + phase + '=' + std::to_string(ms);
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        std::_Exit(0); // the figures are all that was asked for
    }

    bool m_seen = false;
};

class AfterExpose final : public QObject {
public:
    AfterExpose(QObject *parent, std::function<void()> then) : QObject(parent), m_then(std::move(then)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed() && m_then) {
            // After this expose has been handled and painted, at the loop's next turn; once,
            // however many exposes come before that.
            // (The work may run an event loop of its own, a message box, in which the window
            // and this filter may go.)
            QMetaObject::invokeMethod(
                this,
                [self = QPointer<AfterExpose>(this), then = std::exchange(m_then, {})] {
                    then();
                    if (self)
                        self->deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

} // namespace

void afterFirstExpose(QWidget *window, std::function<void()> then)
{
    window->winId(); // the native window, which receives the expose
    window->windowHandle()->installEventFilter(new AfterExpose(window->windowHandle(), std::move(then)));
}

bool enabled()
{
    return notes().launchNs >= 0;
}

void note(const char *phase)
{
    Notes &n = notes();
    if (n.launchNs < 0)
        return;
    const long long now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    n.phases.emplace_back(phase, double(now - n.launchNs) / 1e6);
}

void reportOnFirstExpose(QWidget *window)
{
    if (!enabled())
        return;
    window->winId();
    window->windowHandle()->installEventFilter(new ExposeWatch(window->windowHandle()));
}

} // namespace vantrel::startPhases
