#pragma once

// Form1, the effect browser: seven category selectors, the code view, the copy, preview
// and more-effects buttons, the intro picture and the two corner labels.

#include "actions/effect_actions.h"
#include "actions/notice.h"

#include <QImage>
#include <QKeySequence>
#include <QPixmap>
#include <QWidget>
#include <array>

class QComboBox;
class QMenu;

namespace vantrel {

class ActionLabel;
class CodeView;
class DesktopServices;
class GalleryWindow;
class IntoPage;
class PictureBox;
class SearchPalette;
class SelectorBox;
struct SelectionOutcome;

class MainWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr QColor ResetPurple{0x80, 0x00, 0x80};

    explicit MainWindow(DesktopServices &desktop);
    ~MainWindow() override;

    QString codeText() const;
    void setCodeText(const QString &text);
    const QString &previewPage() const { return m_previewPage; }
    Notices &notices() { return m_notices; }

    // A choice in a selector: titles, intro picture, code view, page, then the
    // ready-made page, in that order.
    void ApplySelectionOutcome(const QString &selector, const SelectionOutcome &outcome);
    // Chooses an item as a choice in its selector's list does: the selector shows the
    // item's name, then selectEffect and ApplySelectionOutcome.
    void chooseEffect(const QString &selector, int listIndex);
    // Opens the search window next to this one (Ctrl+F); created on first use.
    void openSearch();
    SearchPalette *searchPalette() const { return m_search; }
    // Opens the gallery of every effect (Ctrl+G); created on first use. Opened from the
    // search window, it takes over what was typed there, and the search window goes.
    void openGallery();
    GalleryWindow *gallery() const { return m_gallery; }
    void ResetHoverFeedback();
    // Brings the window to the front, unchanged, also out of a minimised state.
    void showMainWindow();
    // The window's own menu (a right click, or the menu key): the ways to an effect with
    // their keys, so they are found without reading about them. Made on first use.
    QMenu *contextMenu();

    // Keys for the window's actions. None is one the code view or a selector's field uses
    // itself: Ctrl+C there copies a selection, so copying the effect is Ctrl+Shift+C.
    static QKeySequence copyKey() { return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C); }
    static QKeySequence previewKey() { return QKeySequence(Qt::Key_F5); }
    static QKeySequence searchKey() { return QKeySequence(Qt::CTRL | Qt::Key_F); }
    static QKeySequence galleryKey() { return QKeySequence(Qt::CTRL | Qt::Key_G); }
    static QKeySequence colourPickerKey() { return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P); }
    static QKeySequence exitKey() { return QKeySequence(Qt::CTRL | Qt::Key_Q); }
    static QKeySequence insertIntoPageKey() { return QKeySequence(Qt::CTRL | Qt::Key_I); }
    static QKeySequence pageListKey() { return QKeySequence(Qt::CTRL | Qt::Key_L); }

    // 插入到网页… (Ctrl+I): the current effect (of the search window or the gallery when one
    // of them has the keyboard, else the one chosen last here) into a page the user names.
    void insertIntoPage();
    // 网页中的特效… (Ctrl+L): which effects a page holds, with remove and update.
    void openPageList();
    IntoPage *intoPage() const { return m_intoPage; }

    // The picture paths of the hover feedback, in the data folder.
    static QString hoverPicture(int number);

signals:
    void aboutRequested();
    void colourPickerRequested();
    void exitRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildCornerLabels();
    void buildCodeView();
    void buildSelectors();
    void buildPictures();
    void connectActions();
    void bindKeys();
    void describeControls();
    void offerMenuOn(QWidget *control);
    void chooseItem(int selectorIndex, int listIndex);
    // A choice made in the search window or the gallery, which have closed.
    void chooseFromWindow(const QString &selector, int listIndex);
    void setLabel1Colour(const QColor &colour);

    DesktopServices &m_desktop;
    Notices m_notices;
    EffectActions m_actions;
    QImage m_background; // one byte a pixel
    std::array<SelectorBox *, 7> m_selectors{};
    CodeView *m_code = nullptr;
    PictureBox *m_copy = nullptr;    // Picture1
    PictureBox *m_preview = nullptr; // Picture2
    PictureBox *m_more = nullptr;    // Picture3
    PictureBox *m_intro = nullptr;   // Picture4
    ActionLabel *m_exit = nullptr;   // Label1
    ActionLabel *m_picker = nullptr; // Label2
    SearchPalette *m_search = nullptr;
    GalleryWindow *m_gallery = nullptr;
    IntoPage *m_intoPage = nullptr;
    QString m_currentSelector; // the effect chosen last; empty before the first choice
    int m_currentIndex = -1;
    QMenu *m_menu = nullptr;
    bool m_menuOnRelease = false; // a right press on the background: the menu opens if it was a click
    QPoint m_pressedAt;           // where the window stood at that press
    QString m_previewPage;
};

} // namespace vantrel
