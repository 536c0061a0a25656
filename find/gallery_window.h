#pragma once

// The gallery: every effect as a tile with its moving picture, its name, what it does and its
// category, to choose an effect by how it looks. The category box and the text field filter
// the tiles (the text as the search window finds it); arrows, Page Up/Down, Home and End
// move, Enter or a click chooses as a choice in the item's selector does, Escape closes.
//
// A tile shows the first frame of its picture; only the tile under the pointer, or else the
// current one, plays, for a few rounds, and then rests on its first frame again. While the
// window is closed, or nobody touches it, nothing plays and no timer runs. Closing it gives
// back the memory of its pictures.

#include "find/tool_window.h"

#include <QPersistentModelIndex>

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
    QListView *tiles() const { return m_tiles; }
    PictureStills &stills() const { return *ToolWindow::stills(); }
    // The picture that plays now, and its tile; nullptr and invalid when none plays.
    QMovie *playing() const { return m_movie; }
    QModelIndex playingTile() const { return m_playingTile; }

protected:
    QPoint placeBeside(const QRect &owner, const QRect &room, QSize frame) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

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

    QComboBox *m_categories = nullptr;
    QLineEdit *m_field = nullptr;
    QLabel *m_count = nullptr;
    GalleryModel *m_model = nullptr;
    QListView *m_tiles = nullptr;
    QPersistentModelIndex m_hovered;
    QPersistentModelIndex m_playingTile;
    // The tile that played its rounds and rests: it plays again only once another has had a turn.
    QPersistentModelIndex m_rested;
    QMovie *m_movie = nullptr; // a child of this window
    int m_roundsLeft = 0;
};

} // namespace vantrel
