#pragma once

#include <QColor>
#include <QPoint>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace vantrel {

class DesktopServices;
class PortalColourPick;
class ScreenSampler;

// The little window (Formqs) that shows the colour under the mouse pointer: the colour's
// text in lblData over a swatch of it, Picture1. It samples every 50 ms while open, can be
// dragged by either control with any mouse button, and a double-click or Escape closes it.
// Where the screen cannot be read, the desktop portal lets the user choose a point instead,
// when the picker opens and again on Space or Enter, and the colour shows in the same place.
class ColourPickerWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr QPoint openingPlace{599, 183};
    static constexpr QSize clientSize{50, 32};
    static constexpr int tickMs = 50;

    // lastCursorPos belongs to the caller, who keeps it for the whole run: a picker opened
    // again goes on from the position the last one handled.
    ColourPickerWindow(DesktopServices &desktop, ScreenSampler &sampler, QPoint &lastCursorPos);

    // "#RRGGBB", as web pages write colours.
    static QString colourText(const QColor &colour);
    // Shown when the pixel under the pointer could not be read; nobody can take it for a colour.
    static QString unreadableText();
    // Shown while the desktop portal lets the user choose a point.
    static QString portalText();

    QColor swatchColour() const;

public slots:
    // One sampling step; the timer calls it, tests may call it directly.
    void tick();

signals:
    // Emitted as the window closes, before it is deleted.
    void closed();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showColour(const QColor &colour);
    void dropIcon();
    // Where the screen cannot be read: the desktop portal picks the colour instead.
    void askThePortal();

    DesktopServices &m_desktop;
    ScreenSampler &m_sampler;
    QPoint &m_lastCursorPos;
    QLabel *m_data;
    QWidget *m_swatch;
    QTimer m_timer;
    PortalColourPick *m_portal = nullptr;
};

} // namespace vantrel
