#pragma once

// The gallery: every effect as a tile with its moving picture, its name, what it does and its
// category, to choose an effect by how it looks. The category box and the text field filter
// the tiles (the text as the search window finds it); arrows, Page Up/Down (a page), Home and
// End move, Enter or a click chooses as a choice in the item's selector does. Escape empties a
// filter that holds text, and closes the window when it is empty. Reopened, the gallery keeps
// the last filter, selected, so typing replaces it; Ctrl+A selects it again.
//
// A tile shows the first frame of its picture; only the tile under the pointer, or else the
// current one, plays, for a few rounds, and then rests on its first frame again. While the
// window is closed, or nobody touches it, nothing plays and no timer runs. Closing it gives
// back the memory of its pictures.

#include "find/tool_window.h"

#include <QPersistentModelIndex>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QMovie;

namespace vantrel {

class GalleryModel;
class PictureStills;

class GalleryWindow final : public ToolWindow {
    Q_OBJECT

public:
    // How many times the playing tile goes through its picture before it rests.
    static constexpr int PlayRounds = 3;

    // Beside the main window where the screen has room, else over it, in the middle of the screen.
    explicit GalleryWindow(QWidget *mainWindow);
    ~GalleryWindow() override;

    // Shows the window with the keyboard on the tiles, filtered by text.
    void open(const QString &text = {});

    QComboBox *categories() const { return m_categories; }
    QLineEdit *field() const { return m_field; }
    // Shown when the chosen category has nothing for the text and the others have some:
    // it shows every category.
    QAbstractButton *showAllButton() const { return m_showAll; }
    QLabel *countLabel() const { return m_count; }
    QListView *tiles() const { return m_tiles; }
    PictureStills &stills() const { return *ToolWindow::stills(); }
    // The picture that plays now, and its tile; nullptr and invalid when none plays.
    QMovie *playing() const { return m_movie; }
    QModelIndex playingTile() const { return m_playingTile; }

protected:
    QPoint placeBeside(const QRect &owner, const QRect &room, QSize frame) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildFilter();
    void buildTiles();
    void layOut();
    void connectParts();
    void refilter();
    void setHovered(const QModelIndex &index);
    void play();
    void stopPlaying(bool fromTheMovie = false);
    bool forwardToField(QKeyEvent *key);
    bool tileKey(QKeyEvent *key);
    void movePage(int pages);
    void fillWidth(int viewWidth);
    void showTip(const QPoint &at);
    void sayCount();

    QComboBox *m_categories = nullptr;
    QLineEdit *m_field = nullptr;
    QLabel *m_count = nullptr;
    QAbstractButton *m_showAll = nullptr;
    GalleryModel *m_model = nullptr;
    QListView *m_tiles = nullptr;
    QPersistentModelIndex m_hovered;
    QPersistentModelIndex m_playingTile;
    // The tile that played its rounds and rests: it plays again only once another has had a turn.
    QPersistentModelIndex m_rested;
    QMovie *m_movie = nullptr; // a child of this window
    int m_roundsLeft = 0;
    bool m_selectFilter = false; // select the filter once the window has the keyboard
};

} // namespace vantrel
