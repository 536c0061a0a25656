#include "app/launcher_window.h"

#include "desktop/accessible_role.h"
#include "desktop/desktop_services.h"
#include "desktop/task_bar.h"
#include "widgets/picture_box.h"

#include <QApplication>
#include <QMouseEvent>

namespace vantrel {

LauncherWindow::LauncherWindow(DesktopServices &desktop) : QWidget(nullptr, Qt::FramelessWindowHint), m_desktop(desktop)
{
    setObjectName(QStringLiteral("Form42"));
    setWindowTitle(QStringLiteral("Vantrel网页精品特效启动按钮")); // never shown: the window has no title bar
    keepOffTaskBar(this);
    setAttribute(Qt::WA_QuitOnClose, false);
    // Its tooltip is for whoever points at it, whichever of our windows is active.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setGeometry(18, 23, 41, 39);
    setFixedSize(41, 39);
    // The desktop's inactive-border grey shows as a strip on the right and at the bottom.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(212, 208, 200));
    setPalette(pal);
    // Above every other window from the start, the main window included.
    m_desktop.KeepOnTop(this);

    m_picture = new PictureBox(QStringLiteral("Picture1"), false, this);
    m_picture->setGeometry(0, 0, 39, 37);
    QPalette white = m_picture->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_picture->setPalette(white);
    m_picture->setPicture(QPixmap(QStringLiteral(":/art/launcher_logo.gif")));
    m_picture->setToolTip(QStringLiteral("可以拖动>点击显示主界面"));
    m_picture->setAccessibleName(QStringLiteral("显示主界面"));
    m_picture->setAccessibleDescription(QStringLiteral("单击或按空格键显示主界面；按住可以拖动"));
    // It takes the keyboard (a click, or a screen reader), and Space or Enter shows the main
    // window as a click does; the mouse's clicks come through the filter below.
    setAccessibleRole(this, QAccessible::Window);
    setAccessibleRole(m_picture, QAccessible::Button);
    connect(m_picture, &PictureBox::clicked, this, &LauncherWindow::clicked);
    m_picture->installEventFilter(this);
}

bool LauncherWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_picture)
        return false;
    // Only mouse events are QMouseEvents: paint, enter, tool-tip and the rest pass here too.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    const auto *me = static_cast<const QMouseEvent *>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        // Any button. The move starts as soon as the mouse goes anywhere with it; a
        // press and release in place is a click.
        m_pressed = true;
        m_moving = false;
        m_pressAt = me->globalPosition().toPoint();
        return true;
    case QEvent::MouseMove:
        if (m_pressed && !m_moving &&
            (me->globalPosition().toPoint() - m_pressAt).manhattanLength() >=
                QApplication::startDragDistance() / 2 + 1) {
            m_moving = true;
            m_pressed = false;
            m_desktop.BeginWindowMove(this);
        }
        return true;
    case QEvent::MouseButtonRelease: {
        const bool click = m_pressed && !m_moving && me->button() == Qt::LeftButton;
        m_pressed = false;
        if (click)
            emit clicked();
        return true;
    }
    default:
        return false;
    }
}

} // namespace vantrel
