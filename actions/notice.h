#pragma once

// The two small black notices that answer copy and preview and hide themselves.

#include "desktop/clock.h"

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QLabel;

namespace vantrel {

struct NoticeLook {
    const char *objectName;
    QRect geometry; // on the screen
    QString text;
    QColor textColour;
    QRect labelGeometry;
    QPoint imagePos;
    QString picture; // resource path of the 32 x 32 face
};

// A notice hides on every tick of a 1500 ms clock that starts when the notice is
// created, so its first showing lasts 1.5 s and a later one until the next tick.
// The tick is only scheduled while the notice is visible, so a hidden notice costs
// the program no wake-ups.
class Notice final : public QWidget {
    Q_OBJECT

public:
    static constexpr int TickMs = 1500;

    explicit Notice(const NoticeLook &look);

    // Shows the notice at its place in front of other windows; when it is already
    // visible it only comes to the front and its clock goes on unchanged.
    void showNotice();
    qint64 msSinceCreation() const { return Clock::current().msNow() - m_created; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void scheduleNextTick();

    qint64 m_created; // on the clock
    ClockTimer m_tick;
    QLabel *m_label = nullptr;
    QLabel *m_image = nullptr;
};

// Creates each notice the first time it is shown and keeps it until closeAll().
class Notices final {
public:
    Notices() = default;
    ~Notices();
    Notices(const Notices &) = delete;
    Notices &operator=(const Notices &) = delete;

    void showNothingSelected(); // Form47
    void showCopied();          // Form48
    Notice *nothingSelected() const { return m_nothingSelected; }
    Notice *copied() const { return m_copied; }
    void closeAll();

    static NoticeLook nothingSelectedLook();
    static NoticeLook copiedLook();

private:
    Notice *m_nothingSelected = nullptr;
    Notice *m_copied = nullptr;
};

} // namespace vantrel
