/*
 * Turns a label into a button or link: a left press released inside it, a click key, or click()
 * emits clicked(). The press records whether it used the left button, and the release checks that
 * together with the position. When focused, text is painted with its colours swapped, while a
 * pixmap or movie is painted normally and then outlined by paintPictureFocusMark. isClickKey
 * decides which keys takeClickKey accepts.
 */
#include "widgets/action_label.h"

#include "desktop/accessible_role.h"
#include "widgets/look.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vantrel {

ActionLabel::ActionLabel(const QString &text, QAccessible::Role role, QWidget *parent) : QLabel(parent)
{
    setAccessibleRole(this, role);
    // A strong focus policy lets Tab or a click give focus, so keys and the focus painting can
    // apply.
    setFocusPolicy(Qt::StrongFocus);
    setText(text);
}

void ActionLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ActionLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A right press, or a release outside the label, emits nothing. m_pressed is cleared before
    // the base handler runs.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void ActionLabel::keyPressEvent(QKeyEvent *event)
{
    if (!takeClickKey(event, [this] { emit clicked(); }))
        QLabel::keyPressEvent(event);
}

void ActionLabel::paintEvent(QPaintEvent *event)
{
    if (!hasFocus()) {
        QLabel::paintEvent(event);
        return;
    }
    if (!pixmap().isNull() || movie()) {
        QLabel::paintEvent(event);
        paintPictureFocusMark(this);
        return;
    }
    // Text: drawn in the background's colour on the text's colour.
    QPainter p(this);
    p.fillRect(rect(), palette().color(foregroundRole()));
    p.setPen(palette().color(backgroundRole()));
    p.setFont(font());
    p.drawText(contentsRect(), int(alignment()), text());
}

void paintPictureFocusMark(QWidget *w)
{
    QPainter p(w);
    QPen pen(look::orange, 2);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A 2-pixel pen is centred on the line: this keeps both pixels inside the widget.
    p.drawRect(QRectF(w->rect()).adjusted(1, 1, -1, -1));
}

bool isClickKey(const QKeyEvent *event)
{
    const int key = event->key();
    // The keypad modifier is ignored so that keypad Enter counts. Shift+Space does not count.
    return (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace vantrel
