#include "shell/selector_box.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QWheelEvent>

namespace vantrel {

namespace {

// Enter in the field would make QLineEdit announce the end of editing, which a box takes as
// "choose the item with this name"; swallowing the key keeps it a field you only type into.
class TypingOnly final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            return key == Qt::Key_Return || key == Qt::Key_Enter;
        }
        return false;
    }
};

} // namespace

SelectorBox::SelectorBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(20);
    // The wheel neither chooses nor gives the box the focus.
    setFocusPolicy(Qt::StrongFocus);
    lineEdit()->installEventFilter(new TypingOnly(this));
    // Leaving the field (Tab, a click elsewhere) also ends editing, and QComboBox then picks
    // the item whose name was typed. Those two private connections are the only ones that
    // choose from typed text; cut them.
    disconnect(lineEdit(), SIGNAL(editingFinished()), this, SLOT(_q_editingFinished()));
    disconnect(lineEdit(), SIGNAL(returnPressed()), this, SLOT(_q_returnPressed()));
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
