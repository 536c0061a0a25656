#pragma once

// The search window: a text field over a list of the effects that match what is typed,
// best first. Up and Down move in the list, Enter or a click chooses, Escape closes. It
// only finds; the main window carries out the choice as it does a choice in a selector.

#include "find/effect_search.h"

#include <QWidget>

class QAbstractButton;
class QLineEdit;
class QListView;
class QModelIndex;

namespace vantrel {

class PictureStills;

class SearchPalette final : public QWidget {
    Q_OBJECT

public:
    // A small tool window placed beside the main window. It is a window of its own, not a
    // child window of the main one: on X11 Qt activates the main window again after a
    // choice only by asking the window manager, which it skips for a parent of the window
    // that has the focus.
    explicit SearchPalette(QWidget *mainWindow);

    // Shows the window next to the main window with the field ready for typing; the last
    // query stays, selected, so typing replaces it and Enter chooses its first hit again.
    void open();

    QLineEdit *field() const { return m_field; }
    // One row per hit: the name on the first line, with what matched marked and the kind
    // of match; the category's title and what the item does, or for a hit in the code the
    // line that holds it, on the second; the still of the item's picture beside them. With no hit, a first row says 没有找到 and the
    // names nearest to what was typed follow it.
    QListView *results() const { return m_results; }

    // Opens the gallery instead, with what was typed (also the gallery key, Ctrl+G).
    QAbstractButton *galleryButton() const { return m_galleryButton; }

signals:
    void chosen(const QString &selector, int listIndex);
    void galleryRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void refresh();
    void moveCurrent(int by);
    void choose(const QModelIndex &row);
    void placeNearOwner();

    const EffectSearch m_search;
    QLineEdit *m_field = nullptr;
    QAbstractButton *m_galleryButton = nullptr;
    class Results;
    Results *m_model = nullptr;
    QListView *m_results = nullptr;
    PictureStills *m_stills = nullptr;
    QWidget *m_owner;
};

} // namespace vantrel
