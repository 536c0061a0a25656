#include "picker/colour_picker_controller.h"

#include "picker/colour_picker_window.h"

namespace vantrel {

ColourPickerController::ColourPickerController(DesktopServices &desktop, ScreenSampler &sampler, QObject *parent)
    : QObject(parent), m_desktop(desktop), m_sampler(sampler)
{
}

ColourPickerController::~ColourPickerController()
{
    // The window refers to our position and services, so it must not outlive us.
    delete m_window.data();
}

void ColourPickerController::open()
{
    // It takes the keyboard, so Escape closes it, also when it is open already.
    if (m_window) {
        m_window->raise();
        m_window->activateWindow();
        return;
    }
    m_window = new ColourPickerWindow(m_desktop, m_sampler, m_lastCursorPos);
    // A closed window is only deleted later; from its closing on it counts as gone, so a
    // click right after a double-click already opens a fresh picker.
    connect(m_window.data(), &ColourPickerWindow::closed, this, [this] { m_window.clear(); });
    m_window->show();
    m_window->activateWindow();
}

void ColourPickerController::close()
{
    if (m_window)
        m_window->close();
}

QWidget *ColourPickerController::window() const
{
    return m_window.data();
}

} // namespace vantrel
