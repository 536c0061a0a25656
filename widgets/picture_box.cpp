/*
 * A bordered label on black that shows a picture and turns input into signals. A left press sets
 * m_pressed, and the matching left release inside the box emits clicked. Moves emit pointerMoved
 * even with no button held. Focus changes repaint, so paintEvent can draw the focus mark over the
 * plain label.
 */
#include "widgets/picture_box.h"

#include "widgets/action_label.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace vantrel {

PictureBox::PictureBox(const QString &objectName, bool sizesToPicture, QWidget *parent)
    : QLabel(parent), m_sizesToPicture(sizesToPicture)
{
    setObjectName(objectName);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80)); // the border
    setPalette(pal);
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureBox::setPicture(const QPixmap &picture)
{
    setPixmap(picture);
    // The box is the picture plus one pixel of border on each side: a 100×60 picture gives 102×62,
    // and resize keeps the top-left corner.
    if (m_sizesToPicture)
        resize(picture.size() + QSize(2, 2));
}

bool PictureBox::loadPicture(const QString &path)
{
    QPixmap picture;
    if (!picture.load(path))
        return false;
    setPicture(picture);
    return true;
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    // A release dragged off the box, or one with no left press before it, clears the flag without
    // a click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit pointerMoved();
}

} // namespace vantrel

namespace vantrel {

void PictureBox::keyPressEvent(QKeyEvent *event)
{
    if (!takeClickKey(event, [this] { emit clicked(); }))
        QLabel::keyPressEvent(event);
}

void PictureBox::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    update();
}

void PictureBox::focusOutEvent(QFocusEvent *event)
{
    QLabel::focusOutEvent(event);
    update();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    paintPictureFocusMark(this);
}

} // namespace vantrel
