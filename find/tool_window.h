#pragma once

// What the search window and the gallery share: a small window of its own beside the main
// window, in its colours, that only finds. It keeps off the task bar and never ends the
// program; Escape closes it; closing it gives back the memory of its pictures; choosing a row
// closes it and then names the row's item, which the main window carries out as a choice in
// that item's selector. Its text field keeps the keyboard while the arrows move in its list.
//
// It is a window of its own, not a child window of the main one: on X11 Qt activates the main
// window again after a choice only by asking the window manager, which it skips for a parent
// of the window that has the focus.

#include <QWidget>

class QAbstractItemView;
class QLineEdit;
class QModelIndex;

namespace vantrel {

class PictureStills;

class ToolWindow : public QWidget {
    Q_OBJECT

public:
    QWidget *owner() const { return m_owner; }
    // The item of the list's current row, for an action on it (插入到网页…); false when the
    // current row is no item.
    bool currentItem(QString *selector, int *listIndex) const;

signals:
    // A row was chosen: its item, by the selector it belongs to and its place in that list.
    void chosen(const QString &selector, int listIndex);
    // The window has the keyboard (the window manager activated it).
    void activated();

protected:
    // objectName and title name the window for tests and for screen readers.
    ToolWindow(QWidget *owner, const QString &objectName, const QString &title);

    // Places the window by its owner (or in the middle of the screen without one), shows it
    // in front and asks for the keyboard.
    void showBesideOwner();
    // Where the window goes beside the owner's frame, given the room the screen leaves and
    // the window's own frame.
    virtual QPoint placeBeside(const QRect &owner, const QRect &room, QSize frame) const = 0;
    // A place moved as little as it takes for a window of that frame to be whole on the screen.
    static QPoint keptOnScreen(QPoint at, const QRect &room, QSize frame);

    // The stills of the window's pictures, at a size; they are given back as the window closes.
    PictureStills *makeStills(QSize size);
    PictureStills *stills() const { return m_stills; }

    // Up, Down, Page Up and Page Down typed into the field move in the list, Enter chooses
    // the list's current row; the keyboard stays in the field.
    void watchField(QLineEdit *field, QAbstractItemView *list);
    // Moves in the list for such a key; by default the list takes the key as its own.
    virtual void moveInList(const QKeyEvent &key);
    // The row Enter in the field chooses; by default the list's current row.
    virtual QModelIndex rowToChoose() const;

    // Hides the window, then emits chosen() for the row's item; a row that is not an item
    // to choose (a message) and a hidden window do nothing.
    void choose(const QModelIndex &row);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placeNearOwner();

    QWidget *m_owner;
    PictureStills *m_stills = nullptr;
    QLineEdit *m_field = nullptr;
    QAbstractItemView *m_list = nullptr;
};

} // namespace vantrel
