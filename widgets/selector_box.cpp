#include "widgets/selector_box.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace vantrel {

namespace {

// Enter in the field would make QLineEdit announce the end of editing, which a box takes as
// "choose the item with this name"; swallowing the key keeps it a field you only type into.
// Where QComboBox's own connections could not be cut, the field also loses the focus with
// its signals blocked, so leaving it announces nothing either.
class TypingOnly final : public QObject {
public:
    TypingOnly(QObject *parent, bool silentFocusOut) : QObject(parent), m_silentFocusOut(silentFocusOut) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            return key == Qt::Key_Return || key == Qt::Key_Enter;
        }
        if (event->type() == QEvent::FocusOut && m_silentFocusOut) {
            const QSignalBlocker silent(watched);
            watched->event(event);
            return true;
        }
        return false;
    }

private:
    bool m_silentFocusOut;
};

} // namespace

SelectorBox::SelectorBox(QWidget *parent, TypedTextGuard guard) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(20);
    // The wheel neither chooses nor gives the box the focus.
    setFocusPolicy(Qt::StrongFocus);
    // Leaving the field (Tab, a click elsewhere) also ends editing, and QComboBox then picks
    // the item whose name was typed. Those two private connections are the only ones that
    // choose from typed text; cut them. They are Qt's internals: should a Qt version name
    // them differently, say so and keep the field quiet on leaving instead.
    bool cut = false;
    if (guard == TypedTextGuard::CutQtConnections) {
        const bool editing = disconnect(lineEdit(), SIGNAL(editingFinished()), this, SLOT(_q_editingFinished()));
        const bool enter = disconnect(lineEdit(), SIGNAL(returnPressed()), this, SLOT(_q_returnPressed()));
        cut = editing && enter;
        if (!cut)
            qWarning("SelectorBox: QComboBox's connections to its field were not found; the field's signals are "
                     "blocked when it loses the focus instead");
    }
    m_silentFocusOut = !cut;
    lineEdit()->installEventFilter(new TypingOnly(this, m_silentFocusOut));
}

void SelectorBox::focusOutEvent(QFocusEvent *event)
{
    // The box hands its focus events on to its field itself, past the field's filters.
    if (!m_silentFocusOut)
        return QComboBox::focusOutEvent(event);
    const QSignalBlocker silent(lineEdit());
    QComboBox::focusOutEvent(event);
}

void SelectorBox::showTitle(const QString &title)
{
    setCurrentIndex(-1);
    setEditText(title);
    lineEdit()->setCursorPosition(0);
}

void SelectorBox::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

void SelectorBox::paintListOpaque()
{
    // The list's window takes a menu's palette under some styles and may be left to a
    // compositing window manager to blend; paint it ourselves, black like the box.
    QAbstractItemView *list = view();
    QWidget *popup = list->window();
    QPalette pal = palette();
    popup->setPalette(pal);
    popup->setAttribute(Qt::WA_TranslucentBackground, false);
    popup->setAttribute(Qt::WA_NoSystemBackground, false);
    popup->setAutoFillBackground(true);
    popup->setWindowOpacity(1.0);
    list->setPalette(pal);
    list->setAutoFillBackground(true);
    list->viewport()->setAutoFillBackground(true);
}

void SelectorBox::showPopup()
{
    paintListOpaque();
    QComboBox::showPopup();
    QAbstractItemView *list = view();
    QWidget *popup = list->window();
    // Frames and the scroll bar, then the widest row as the list's own delegate draws it.
    const int chrome = popup->width() - list->viewport()->width();
    const int needed = list->sizeHintForColumn(0) + chrome;
    if (popup->width() >= needed)
        return;
    QRect g = popup->geometry();
    g.setWidth(needed);
    if (const QScreen *s = screen()) {
        const QRect room = s->availableGeometry();
        if (g.right() > room.right())
            g.moveRight(room.right());
        if (g.left() < room.left())
            g.moveLeft(room.left());
    }
    popup->setGeometry(g);
}

} // namespace vantrel
