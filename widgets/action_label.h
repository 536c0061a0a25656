#pragma once

// A text or picture label that works as a button or a link: a click, or Space or Enter while
// it has the keyboard focus, emits clicked(). It keeps the label's look; with the focus a text
// shows inverted (its colour as the background) and a picture gets a solid outline, so the
// focus is plain to see on black.

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>

namespace vantrel {

class ActionLabel final : public QLabel {
    Q_OBJECT

public:
    // role: QAccessible::Button or QAccessible::Link, what screen readers are told it is.
    ActionLabel(const QString &text, QAccessible::Role role, QWidget *parent);

public slots:
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_pressed = false;
};

// The focus mark of a picture that works as a button: two pixels of solid orange just inside
// its edge, over its border.
void paintPictureFocusMark(QWidget *w);

// Whether the key works as a click on a focused button: Space, Return or Enter, alone.
bool isClickKey(const QKeyEvent *event);

// Takes a click key (above) pressed on a focused button: accepts it and calls click once per
// press, not for the key's repeats. False for any other key, left to the widget.
template <class Click>
bool takeClickKey(QKeyEvent *event, Click click)
{
    if (!isClickKey(event))
        return false;
    event->accept();
    if (!event->isAutoRepeat())
        click();
    return true;
}

} // namespace vantrel
