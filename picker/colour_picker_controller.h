#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

namespace vantrel {

class ColourPickerWindow;
class DesktopServices;
class ScreenSampler;

// Opens and closes the one colour picker of the program, and keeps what must outlive a
// picker window: the pointer position the last sampling handled.
class ColourPickerController final : public QObject {
    Q_OBJECT
public:
    ColourPickerController(DesktopServices &desktop, ScreenSampler &sampler, QObject *parent = nullptr);
    ~ColourPickerController() override;

    // Shows the picker, topmost, at its opening place with its opening looks. While one is
    // open this changes nothing: no second picker, no move, no reset.
    void open();
    // Closes the picker if it is open (the program's exit does this).
    void close();
    // The open picker window, or nullptr when none is open.
    QWidget *window() const;
    // Starts at (0, 0) and survives closing the picker.
    QPoint lastCursorPos() const { return m_lastCursorPos; }

private:
    DesktopServices &m_desktop;
    ScreenSampler &m_sampler;
    QPoint m_lastCursorPos;
    QPointer<ColourPickerWindow> m_window;
};

} // namespace vantrel
