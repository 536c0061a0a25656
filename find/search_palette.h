#pragma once

// The search window: a text field over a list of the effects that match what is typed,
// best first. Up and Down move in the list, Enter or a click chooses, Escape closes. It
// only finds; the main window carries out the choice as it does a choice in a selector.

#include "find/tool_window.h"

#include <QModelIndex>

class QAbstractButton;
class QLineEdit;
class QListView;

namespace vantrel {

class SearchPalette final : public ToolWindow {
    Q_OBJECT

public:
    // Placed below the main window (above it where the screen ends first).
    explicit SearchPalette(QWidget *mainWindow);

    // Shows the window next to the main window with the field ready for typing; the last
    // query stays, selected, so typing replaces it and Enter chooses its first hit again.
    void open();

    QLineEdit *field() const { return m_field; }
    // One row per hit: the name on the first line, with what matched marked and the kind
    // of match; the category's title and what the item does, or for a hit in the code the
    // line that holds it, on the second; the still of the item's picture beside them. With no hit, a first row says
    // 没有找到 and the names nearest to what was typed follow it.
    QListView *results() const { return m_results; }
    // The row Enter chooses: selected in the list (and its current row while the list itself
    // has the keyboard).
    QModelIndex highlighted() const;

    // Opens the gallery instead, with what was typed (also the gallery key, Ctrl+G).
    QAbstractButton *galleryButton() const { return m_galleryButton; }

signals:
    void galleryRequested();

protected:
    QPoint placeBeside(const QRect &owner, const QRect &room, QSize frame) const override;
    void moveInList(const QKeyEvent &key) override;
    QModelIndex rowToChoose() const override { return highlighted(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildField();
    void buildResults();
    void buildGalleryButton();
    void layOut();
    void refresh();
    void moveCurrent(int by);
    void highlight(const QModelIndex &row);

    QLineEdit *m_field = nullptr;
    QAbstractButton *m_galleryButton = nullptr;
    class Results;
    Results *m_model = nullptr;
    QListView *m_results = nullptr;
};

} // namespace vantrel
