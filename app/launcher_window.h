#pragma once

// Form42: the small always-on-top button that brings the main window back.

#include <QPoint>
#include <QWidget>

namespace vantrel {

class DesktopServices;
class PictureBox;

class LauncherWindow final : public QWidget {
    Q_OBJECT

public:
    explicit LauncherWindow(DesktopServices &desktop);

signals:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DesktopServices &m_desktop;
    PictureBox *m_picture = nullptr;
    QPoint m_pressAt;
    bool m_pressed = false;
    bool m_moving = false;
};

} // namespace vantrel
