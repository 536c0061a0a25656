#include "find/gallery_window.h"

#include "catalog/effect_catalog.h"
#include "desktop/picture_file.h"
#include "desktop/picture_folder.h"
#include "desktop/utf8.h"
#include "find/effect_role.h"
#include "find/gallery_model.h"
#include "find/picture_stills.h"
#include "find/search_index.h"
#include "widgets/look.h"

#include <QBuffer>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMovie>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace vantrel {

namespace {

// A picture as the tile shows it: the pictures are made at twice this, sharp on a screen at
// scale 2.
constexpr QSize PictureSize{240, 150};
constexpr int Pad = 6; // inside a tile, around its picture and text
constexpr int Gap = 4; // between tiles
// A tile's own width; a wider window gives each tile a wider cell, with the tile in its middle.
constexpr int TileWidth = PictureSize.width() + 2 * Pad + Gap;

QRect tileIn(const QRect &cell)
{
    const int width = std::min(cell.width(), TileWidth);
    return {cell.left() + (cell.width() - width) / 2, cell.top(), width, cell.height()};
}

QRect fitted(QSize picture, const QRect &box)
{
    const QSize size = picture.scaled(box.size(), Qt::KeepAspectRatio);
    return {box.left() + (box.width() - size.width()) / 2, box.top() + (box.height() - size.height()) / 2, size.width(),
            size.height()};
}

} // namespace

// Paints a tile: the picture (moving when it is the one that plays) with its category in a
// tag at its foot, the name below it and, smaller, what the effect does. The current tile is
// framed and its text is black on orange, as the current row of the search window is.
class GalleryTileDelegate final : public QStyledItemDelegate {
public:
    GalleryTileDelegate(GalleryWindow *gallery, QObject *parent) : QStyledItemDelegate(parent), m_gallery(gallery) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        const QFontMetrics fm(option.font);
        return {PictureSize.width() + 2 * Pad + Gap, Pad + PictureSize.height() + 4 + 2 * fm.height() + Pad + Gap};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool current = option.state & QStyle::State_Selected;
        const QRect tile = tileIn(option.rect).adjusted(Gap / 2, Gap / 2, -(Gap - Gap / 2), -(Gap - Gap / 2));
        const QRect picture(tile.left() + Pad, tile.top() + Pad, PictureSize.width(), PictureSize.height());
        painter->save();
        painter->fillRect(tile, Qt::black);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        paintPicture(painter, index, picture);
        paintCategoryTag(painter, option, index.data(CategoryRole).toString(), picture);
        paintPictureFrame(painter, option, picture);
        paintText(painter, option, index, tile, picture);
        if (current && (option.state & QStyle::State_HasFocus)) {
            // The keyboard is on the tiles: the frame takes in the text too.
            painter->setPen(QPen(look::orange, 1, Qt::DotLine));
            painter->drawRect(tile.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

private:
    // The frame that plays, or the still, or what keeps the still from showing.
    void paintPicture(QPainter *painter, const QModelIndex &index, const QRect &picture) const
    {
        painter->fillRect(picture, look::shade);
        QMovie *movie = m_gallery->playing();
        if (movie && m_gallery->playingTile() == index) {
            const QPixmap frame = movie->currentPixmap();
            painter->drawPixmap(fitted(frame.deviceIndependentSize().toSize(), picture), frame);
            return;
        }
        const PictureStills::Still still =
            m_gallery->stills().still(index.data(SelectorRole).toString(), index.data(IndexRole).toInt(),
                                      m_gallery->tiles()->devicePixelRatioF());
        if (still.state == PictureStills::State::Ready) {
            painter->drawPixmap(fitted(still.pixmap.deviceIndependentSize().toSize(), picture), still.pixmap);
        } else if (const QString problem = PictureStills::problemText(still.state); !problem.isEmpty()) {
            painter->setPen(look::dim);
            painter->drawText(picture, Qt::AlignCenter, problem);
        }
    }

    // The category, in a tag at the picture's foot.
    static void paintCategoryTag(QPainter *painter, const QStyleOptionViewItem &option, const QString &category,
                                 const QRect &picture)
    {
        QFont small = option.font;
        small.setPixelSize(std::max(9, option.font.pixelSize() - 1));
        painter->setFont(small);
        const QFontMetrics sfm(small);
        const QRect tag(picture.left(), picture.bottom() - sfm.height() - 3, sfm.horizontalAdvance(category) + 10,
                        sfm.height() + 4);
        painter->fillRect(tag, look::tagGround);
        painter->setPen(look::orange);
        painter->drawText(tag, Qt::AlignCenter, category);
    }

    // The frame: solid orange for the current tile, thinner under the pointer.
    static void paintPictureFrame(QPainter *painter, const QStyleOptionViewItem &option, const QRect &picture)
    {
        const bool current = option.state & QStyle::State_Selected;
        const bool hovered = option.state & QStyle::State_MouseOver;
        painter->setBrush(Qt::NoBrush);
        if (current || hovered) {
            painter->setPen(QPen(look::orange, current ? 2 : 1));
            painter->drawRect(current ? picture.adjusted(-1, -1, 0, 0) : picture.adjusted(0, 0, -1, -1));
        } else {
            painter->setPen(look::rim);
            painter->drawRect(picture.adjusted(0, 0, -1, -1));
        }
    }

    // The name and, below it, what the effect does.
    static void paintText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                          const QRect &tile, const QRect &picture)
    {
        const bool current = option.state & QStyle::State_Selected;
        const QFontMetrics fm(option.font);
        const QRect text(tile.left() + Pad - 2, picture.bottom() + 3, tile.width() - 2 * Pad + 4, 2 * fm.height() + 2);
        if (current)
            painter->fillRect(text, look::orange);
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(current ? QColor(Qt::black) : look::orange);
        const QRect nameLine = text.adjusted(2, 1, -2, 0);
        painter->drawText(
            nameLine, Qt::AlignLeft | Qt::AlignTop,
            QFontMetrics(bold).elidedText(index.data(NameRole).toString(), Qt::ElideRight, nameLine.width()));
        painter->setFont(option.font);
        painter->setPen(current ? look::dimOnOrange : look::dim);
        const QRect detailLine = nameLine.adjusted(0, fm.height(), 0, 0);
        painter->drawText(detailLine, Qt::AlignLeft | Qt::AlignTop,
                          fm.elidedText(index.data(DescriptionRole).toString(), Qt::ElideRight, detailLine.width()));
    }

    GalleryWindow *m_gallery;
};

GalleryWindow::GalleryWindow(QWidget *mainWindow)
    : ToolWindow(mainWindow, QStringLiteral("GalleryWindow"), QStringLiteral("特效画廊"))
{
    if (mainWindow)
        setFont(mainWindow->font());
    buildFilter();
    buildTiles();
    layOut();
    watchField(m_field, m_tiles);
    connectParts();
    refilter();
}

void GalleryWindow::buildFilter()
{
    m_categories = new QComboBox(this);
    m_categories->setObjectName(QStringLiteral("GalleryCategory"));
    m_categories->addItem(QStringLiteral("全部类别"));
    for (const EffectCategory &c : EffectCatalog::instance().categories())
        m_categories->addItem(toQString(c.resetTitle));
    m_categories->setAccessibleName(QStringLiteral("类别"));
    m_categories->setAccessibleDescription(QStringLiteral("只看一个类别的特效"));
    look::paintBlackOnOrange(m_categories);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("GalleryField"));
    m_field->setPlaceholderText(QStringLiteral("直接打字筛选：名称、用途（日历、游戏、snow）或拼音"));
    m_field->setClearButtonEnabled(true);
    // The clear button shows only a picture; a screen reader says what it does.
    if (auto *clear = m_field->findChild<QToolButton *>()) {
        clear->setAccessibleName(QStringLiteral("清除筛选内容"));
        clear->setToolTip(QStringLiteral("清除筛选内容"));
    }
    m_field->setAccessibleName(QStringLiteral("筛选特效"));
    m_field->setAccessibleDescription(
        QStringLiteral("与搜索窗口一样查找：名称的一部分、用途（中文或英文）、拼音或首字母；"
                       "在画廊里直接打字也会写到这里"));
    look::paintBlackOnOrange(m_field);

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("GalleryCount"));
    look::paintBlackOnOrange(m_count);

    auto *showAll = new QToolButton(this);
    showAll->setObjectName(QStringLiteral("GalleryShowAll"));
    showAll->setText(QStringLiteral("看全部类别"));
    showAll->setFocusPolicy(Qt::StrongFocus);
    showAll->setAccessibleName(QStringLiteral("看全部类别"));
    showAll->setAccessibleDescription(QStringLiteral("这个类别里没有找到；在全部类别里看找到的特效"));
    look::paintBlackOnOrange(showAll);
    showAll->hide();
    m_showAll = showAll;
    // Typing goes to the field also from the category list, which would otherwise take the
    // letters as a search among its own items and lose them.
    m_categories->installEventFilter(this);
}

void GalleryWindow::buildTiles()
{
    m_model = new GalleryModel(searchIndex(), this);
    makeStills(PictureSize);
    m_tiles = new QListView(this);
    m_tiles->setObjectName(QStringLiteral("GalleryTiles"));
    m_tiles->setAccessibleName(QStringLiteral("特效"));
    m_tiles->setAccessibleDescription(
        QStringLiteral("每个特效一格，有它的动态预览；方向键、Page Up/Page Down、Home/End 移动，回车或单击选中，"
                       "Esc 关闭"));
    m_tiles->setViewMode(QListView::IconMode);
    m_tiles->setMovement(QListView::Static);
    m_tiles->setResizeMode(QListView::Adjust);
    m_tiles->setWrapping(true);
    m_tiles->setUniformItemSizes(true);
    m_tiles->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always there, so the tiles' width never changes as the list grows past a page; and
    // orange, as the style's dark grey is lost on black.
    m_tiles->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_tiles->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: %1; width: 12px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: %2; min-height: 24px; border-radius: 3px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(look::shade.name(), look::orange.name()));
    m_tiles->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tiles->setFrameShape(QFrame::NoFrame);
    m_tiles->setMouseTracking(true);
    m_tiles->setItemDelegate(new GalleryTileDelegate(this, m_tiles));
    m_tiles->setModel(m_model);
    look::paintBlackOnOrange(m_tiles);
    look::paintBlackOnOrange(m_tiles->viewport());
    const QSize grid = m_tiles->itemDelegate()->sizeHint(QStyleOptionViewItem(), {});
    m_tiles->setGridSize(QSize(PictureSize.width() + 2 * Pad + Gap, grid.height()));
    m_tiles->installEventFilter(this);
    m_tiles->viewport()->installEventFilter(this);
}

void GalleryWindow::layOut()
{
    auto *bar = new QHBoxLayout;
    bar->setSpacing(6);
    bar->addWidget(m_categories);
    bar->addWidget(m_field, 1);
    auto *countLine = new QHBoxLayout;
    countLine->setSpacing(6);
    countLine->addWidget(m_count, 1);
    countLine->addWidget(m_showAll);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(bar);
    layout->addLayout(countLine);
    layout->addWidget(m_tiles, 1);
    setTabOrder(m_tiles, m_categories);
    setTabOrder(m_categories, m_field);
    setTabOrder(m_field, m_showAll);

    // Three tiles across and two and a half down: the half row says there is more.
    const int across = 3 * TileWidth + m_tiles->verticalScrollBar()->sizeHint().width() + 4;
    resize(across + 12,
           5 * m_tiles->gridSize().height() / 2 + m_field->sizeHint().height() + m_count->sizeHint().height() + 20);
}

void GalleryWindow::connectParts()
{
    connect(m_field, &QLineEdit::textChanged, this, &GalleryWindow::refilter);
    // Activation itself takes the selection away from a field without the focus: select again
    // once the window has the keyboard.
    connect(this, &ToolWindow::activated, this, [this] {
        if (m_selectFilter)
            QTimer::singleShot(0, this, [this] {
                m_selectFilter = false;
                m_field->selectAll();
            });
    });
    connect(m_categories, &QComboBox::currentIndexChanged, this, &GalleryWindow::refilter);
    connect(m_showAll, &QAbstractButton::clicked, this, [this] {
        m_categories->setCurrentIndex(0);
        m_tiles->setFocus(Qt::OtherFocusReason);
    });
    connect(m_tiles, &QListView::clicked, this, &GalleryWindow::choose);
    connect(m_tiles, &QListView::activated, this, &GalleryWindow::choose);
    connect(m_tiles->selectionModel(), &QItemSelectionModel::currentChanged, this, &GalleryWindow::play);
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        stopPlaying();
        m_rested = QPersistentModelIndex();
    });
    connect(&stills(), &PictureStills::ready, this, [this](const QString &selector, int listIndex) {
        if (const int row = m_model->rowOf(selector, listIndex); row >= 0)
            m_tiles->update(m_model->index(row));
    });
}

GalleryWindow::~GalleryWindow()
{
    stopPlaying();
}

void GalleryWindow::open(const QString &text)
{
    if (!text.isNull())
        m_field->setText(text);
    showBesideOwner();
    m_tiles->setFocus(Qt::ShortcutFocusReason);
    // The last filter stays in view, selected: typing replaces it (the tiles pass typing on
    // to the field), so nothing is added to an old word by surprise.
    m_field->selectAll();
    m_selectFilter = true;
    if (!m_tiles->currentIndex().isValid() && m_model->rowCount() > 0)
        m_tiles->setCurrentIndex(m_model->index(0));
    m_tiles->scrollTo(m_tiles->currentIndex());
    play();
}

QPoint GalleryWindow::placeBeside(const QRect &owner, const QRect &room, QSize frame) const
{
    // Beside the main window where the screen has room for it, else in the middle of the
    // screen: over the main window, but clear of the launcher in its corner.
    const QPoint beside[] = {{owner.right() + 8, owner.top()},
                             {owner.left() - 8 - frame.width(), owner.top()},
                             {owner.left(), owner.bottom() + 8},
                             {owner.left(), owner.top() - 8 - frame.height()}};
    for (const QPoint p : beside) {
        const QPoint at = keptOnScreen(p, room, frame);
        if (!QRect(at, frame).intersects(owner))
            return at;
    }
    return room.center() - QPoint(frame.width() / 2, frame.height() / 2);
}

void GalleryWindow::refilter()
{
    m_model->setFilter(m_categories->currentIndex() - 1, m_field->text().trimmed());
    sayCount();
    if (m_model->rowCount() > 0) {
        m_tiles->setCurrentIndex(m_model->index(0));
        m_tiles->scrollToTop();
    }
    play();
}

void GalleryWindow::sayCount()
{
    const QString typed = m_field->text().trimmed();
    const int shown = m_model->rowCount();
    const bool offer = shown == 0 && m_model->elsewhere() > 0;
    m_showAll->setVisible(offer);
    if (typed.isEmpty())
        m_count->setText(QStringLiteral("%1 个特效").arg(shown));
    else if (offer)
        m_count->setText(QStringLiteral("“%1”里没有找到“%2”；其他类别有 %3 个")
                             .arg(m_categories->currentText(), typed)
                             .arg(m_model->elsewhere()));
    else if (!m_model->nearestOnly())
        m_count->setText(QStringLiteral("找到 %1 个特效").arg(shown));
    else if (shown > 0)
        m_count->setText(QStringLiteral("没有找到“%1”，下面是名称或拼音相近的特效").arg(typed));
    else
        m_count->setText(QStringLiteral("没有找到“%1”").arg(typed));
}

void GalleryWindow::setHovered(const QModelIndex &index)
{
    if (index == m_hovered)
        return;
    m_hovered = index;
    play();
}

void GalleryWindow::play()
{
    // The tile under the pointer plays; with none there, the current one.
    QModelIndex want = m_hovered.isValid() ? QModelIndex(m_hovered) : m_tiles->currentIndex();
    if (!isVisible())
        want = {};
    if (want == m_playingTile && (m_movie || !want.isValid()))
        return;
    if (want.isValid() && want == m_rested)
        return; // it had its rounds: it plays again once another tile has had a turn
    stopPlaying();
    m_rested = QPersistentModelIndex();
    if (!want.isValid())
        return;
    const QString file = pictureFile(want.data(SelectorRole).toString(), want.data(IndexRole).toInt());
    // Read here, within the size any picture has: QMovie would read any file whole.
    QByteArray bytes;
    if (readPictureFile(file, bytes) != PictureFileRead::Read)
        return;
    auto *movie = new QMovie(this);
    auto *buffer = new QBuffer(movie);
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    movie->setFormat("webp");
    movie->setDevice(buffer);
    if (!movie->isValid()) {
        delete movie;
        return;
    }
    movie->setScaledSize(PictureSize * m_tiles->devicePixelRatioF());
    m_movie = movie;
    m_playingTile = want;
    m_roundsLeft = PlayRounds;
    const auto rest = [this] {
        m_rested = m_playingTile;
        stopPlaying(true);
    };
    connect(movie, &QMovie::frameChanged, this, [this, rest](int frame) {
        if (frame == 0 && m_roundsLeft-- == 0) {
            rest();
            return;
        }
        m_tiles->update(m_playingTile);
    });
    connect(movie, &QMovie::finished, this, rest);
    movie->start();
}

void GalleryWindow::stopPlaying(bool fromTheMovie)
{
    if (m_movie) {
        m_movie->stop();
        m_movie->disconnect(this);
        // At once, with its file and frames, unless it is the movie's own signal that stops it.
        if (fromTheMovie)
            m_movie->deleteLater();
        else
            delete m_movie;
        m_movie = nullptr;
    }
    if (m_playingTile.isValid())
        m_tiles->update(m_playingTile);
    m_playingTile = QPersistentModelIndex();
}

bool GalleryWindow::forwardToField(QKeyEvent *key)
{
    const bool editing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
    const bool typing = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!editing && !typing)
        return false;
    // The field takes the key as if it had the focus; the focus stays on the tiles, so
    // the arrows go on moving there (and no cursor blinks while nobody types).
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(m_field, &copy);
    return true;
}

bool GalleryWindow::tileKey(QKeyEvent *key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (m_showAll->isVisible())
            m_showAll->click();
        else
            choose(m_tiles->currentIndex());
        return true;
    }
    if (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp) {
        movePage(key->key() == Qt::Key_PageDown ? 1 : -1);
        return true;
    }
    if (key->matches(QKeySequence::SelectAll)) {
        m_field->selectAll(); // the list picks one tile at a time: there is nothing else to select
        return true;
    }
    return forwardToField(key);
}

void GalleryWindow::movePage(int pages)
{
    // The list view's own Page Down moves one row in a grid of tiles.
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    const QSize grid = m_tiles->gridSize();
    const int across = std::max(1, m_tiles->viewport()->width() / std::max(1, grid.width()));
    const int down = std::max(1, m_tiles->viewport()->height() / std::max(1, grid.height()));
    const int row = std::clamp(m_tiles->currentIndex().row() + pages * across * down, 0, rows - 1);
    m_tiles->setCurrentIndex(m_model->index(row));
    m_tiles->scrollTo(m_tiles->currentIndex());
}

void GalleryWindow::fillWidth(int viewWidth)
{
    // As many tiles across as fit, each cell an equal share of the width: a wider window
    // spreads the tiles over it instead of leaving a black band at the right.
    const int across = std::max(1, viewWidth / TileWidth);
    const int cell = std::max(TileWidth, viewWidth / across);
    if (m_tiles->gridSize().width() != cell)
        m_tiles->setGridSize(QSize(cell, m_tiles->gridSize().height()));
}

void GalleryWindow::showTip(const QPoint &at)
{
    // Below the tile, so it never covers the picture that plays under the pointer.
    const QModelIndex index = m_tiles->indexAt(at);
    if (!index.isValid()) {
        QToolTip::hideText();
        return;
    }
    const QRect tile = m_tiles->visualRect(index);
    QToolTip::showText(m_tiles->viewport()->mapToGlobal(QPoint(at.x(), tile.bottom())),
                       index.data(Qt::ToolTipRole).toString(), m_tiles->viewport(), tile);
}

bool GalleryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        if (watched == m_tiles && tileKey(static_cast<QKeyEvent *>(event)))
            return true;
        // Space is the list's own key to open it.
        if (watched == m_categories && static_cast<QKeyEvent *>(event)->key() != Qt::Key_Space &&
            forwardToField(static_cast<QKeyEvent *>(event)))
            return true;
    } else if (watched == m_tiles && event->type() == QEvent::Resize) {
        fillWidth(static_cast<QResizeEvent *>(event)->size().width() -
                  m_tiles->verticalScrollBar()->sizeHint().width());
    } else if (watched == m_tiles->viewport()) {
        if (event->type() == QEvent::MouseMove)
            setHovered(m_tiles->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()));
        else if (event->type() == QEvent::Leave)
            setHovered({});
        else if (event->type() == QEvent::ToolTip) {
            showTip(static_cast<QHelpEvent *>(event)->pos());
            return true;
        }
    }
    return ToolWindow::eventFilter(watched, event); // the field's keys
}

void GalleryWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape first takes back what was typed, then closes: one Escape too many used to lose
    // the window along with a filter the user only wanted gone.
    if (event->key() == Qt::Key_Escape && !m_field->text().isEmpty()) {
        m_field->clear();
        return;
    }
    ToolWindow::keyPressEvent(event);
}

void GalleryWindow::hideEvent(QHideEvent *event)
{
    // Nothing plays behind a closed window (and its pictures' memory goes back).
    stopPlaying();
    m_hovered = QPersistentModelIndex();
    m_rested = QPersistentModelIndex();
    ToolWindow::hideEvent(event);
}

} // namespace vantrel
