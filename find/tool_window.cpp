/*
 * Base for small tool windows beside a main window. Each is a top-level Qt::Tool window with no
 * parent. showBesideOwner asks the subclass's placeBeside where to go, then shows and activates
 * it. watchField installs this object as the field's event filter, so arrow and page keys reach
 * the list and Enter reaches choose, with rowToChoose picking the row. choose hides the window
 * before emitting chosen, and hiding releases the stills made by makeStills.
 */
#include "find/tool_window.h"

#include "desktop/accessible_role.h"
#include "desktop/task_bar.h"
#include "find/effect_role.h"
#include "find/picture_stills.h"
#include "widgets/look.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>

namespace vantrel {

ToolWindow::ToolWindow(QWidget *owner, const QString &objectName, const QString &title)
    : QWidget(nullptr, Qt::Tool), m_owner(owner)
{
    keepOffTaskBar(this);
    setObjectName(objectName);
    setWindowTitle(title);
    setAccessibleRole(this, QAccessible::Dialog);
    // Closing this window does not count toward Qt quitting when the last window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    look::paintBlackOnOrange(this); // the main window's colours
}

void ToolWindow::showBesideOwner()
{
    placeNearOwner();
    show();
    raise();
    activateWindow();
}

void ToolWindow::placeNearOwner()
{
    const QWidget *owner = m_owner;
    // Falls back to the primary screen, then to a 1024×768 rectangle if no screen is known.
    const QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Takes the larger of frame and client size, so the size used for placing is never below the
    // window's own.
    const QSize frame = frameGeometry().size().expandedTo(size());
    if (owner)
        move(placeBeside(owner->frameGeometry(), room, frame));
    else
        move(room.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

QPoint ToolWindow::keptOnScreen(QPoint at, const QRect &room, QSize frame)
{
    // The upper bound is raised to left or top when the window is larger than the room, so clamp's
    // bounds never cross and such a window sits at the left or top edge. With a room whose right
    // edge is at x = 1919, a width of 400 and x = 1700, x becomes 1519.
    return {std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - frame.width())),
            std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - frame.height()))};
}

PictureStills *ToolWindow::makeStills(QSize size)
{
    m_stills = new PictureStills(size, this);
    return m_stills;
}

void ToolWindow::watchField(QLineEdit *field, QAbstractItemView *list)
{
    m_field = field;
    m_list = list;
    field->installEventFilter(this);
}

void ToolWindow::moveInList(const QKeyEvent &key)
{
    // The filter consumes the original event, so a copy with the same type, key, modifiers and
    // text goes to the list, and sendEvent delivers it at once.
    QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text());
    QCoreApplication::sendEvent(m_list, &copy);
}

bool ToolWindow::currentItem(QString *selector, int *listIndex) const
{
    if (!m_list)
        return false;
    const QModelIndex row = rowToChoose(); // the row Enter would choose
    // Rows without SelectorRole data, or disabled ones such as a message row, are not items. The
    // out parameters stay untouched when false is returned.
    if (!row.isValid() || !(row.flags() & Qt::ItemIsEnabled) || !row.data(SelectorRole).isValid())
        return false;
    *selector = row.data(SelectorRole).toString();
    *listIndex = row.data(IndexRole).toInt();
    return true;
}

QModelIndex ToolWindow::rowToChoose() const
{
    return m_list->currentIndex();
}

void ToolWindow::choose(const QModelIndex &row)
{
    // Once the window is hidden, another Enter or click does nothing, so a row cannot be chosen
    // twice.
    if (!row.isValid() || !isVisible() || !(row.flags() & Qt::ItemIsEnabled))
        return;
    const QString selector = row.data(SelectorRole).toString();
    const int listIndex = row.data(IndexRole).toInt();
    // Out of the way first: a ready-made page shows a message box over the main window.
    hide();
    emit chosen(selector, listIndex);
}

bool ToolWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && m_field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            moveInList(*key);
            // Returning true keeps the key from the field, so its cursor and text stay as they
            // were.
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            choose(rowToChoose());
            return true;
        // Every other key goes on to the field for typing.
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ToolWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape only hides the window, so it can be shown again, and hideEvent still releases the
        // stills.
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ToolWindow::hideEvent(QHideEvent *event)
{
    if (m_stills)
        m_stills->release(); // the pictures' memory goes back while the window is closed
    QWidget::hideEvent(event);
}

void ToolWindow::changeEvent(QEvent *event)
{
    // ActivationChange arrives on both losing and gaining the keyboard; only gaining it emits
    // activated.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        emit activated();
    QWidget::changeEvent(event);
}

} // namespace vantrel
