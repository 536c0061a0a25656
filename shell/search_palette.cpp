/*
 * Shows a tool window for finding an effect. Each change to the field's text runs m_search.find
 * and resets a list model with the hits, with the first hit made current. Arrow, page and Enter
 * keys pressed in the field are caught by eventFilter to move in the list or choose from it, so
 * the focus never leaves the field. choose() hides the palette and emits chosen(selector, index),
 * both read from custom roles of the row; Escape only hides it. open() places the window beside
 * its owner, shows it and selects the field's text.
 */
#include "shell/search_palette.h"

#include "desktop/task_bar.h"
#include "desktop/utf8.h"
#include "shell/look.h"

#include <QAbstractListModel>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QVBoxLayout>

namespace vantrel {

namespace {

// Carry a hit's selector and item index, which choose() reads back from the row.
constexpr int SelectorRole = Qt::UserRole;
constexpr int IndexRole = Qt::UserRole + 1;
// A code line longer than this is cut: the row shows where the word is, not the whole line.
constexpr qsizetype LongestCodeLine = 160;

} // namespace

// The hits as a model: refilling it is one reset, where a list of widget items would add
// and lay out every row one by one (30 ms for a hundred rows).
class SearchPalette::Results final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setHits(std::vector<SearchHit> hits)
    {
        beginResetModel();
        m_hits = std::move(hits);
        endResetModel();
    }

    // A flat list: only the invisible root has rows.
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(m_hits.size()); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Rows past the end of m_hits get no data.
        if (!index.isValid() || index.row() >= int(m_hits.size()))
            return {};
        const SearchHit &hit = m_hits[std::size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole: {
            // The item's name, then its category's title on a second line; a code hit adds its
            // line number and the line, so a 200-character line shows 160 characters and an
            // ellipsis.
            QString text = toQString(hit.item->name) + QLatin1Char('\n') + toQString(hit.category->resetTitle);
            if (hit.kind == MatchKind::Code) {
                QString line = toQString(hit.codeLine);
                if (line.size() > LongestCodeLine)
                    line = line.left(LongestCodeLine) + QChar(0x2026);
                text += QStringLiteral("　第%1行：%2").arg(hit.lineNumber).arg(line);
            }
            return text;
        }
        case SelectorRole:
            return toQString(hit.category->selector);
        case IndexRole:
            return hit.item->index;
        default:
            return {};
        }
    }

private:
    std::vector<SearchHit> m_hits;
};

// A parentless Tool window, so it is not clipped to the main window; m_owner is used only for
// placement.
SearchPalette::SearchPalette(QWidget *mainWindow) : QWidget(nullptr, Qt::Tool), m_owner(mainWindow)
{
    keepOffTaskBar(this);
    setObjectName(QStringLiteral("SearchPalette"));
    setWindowTitle(QStringLiteral("搜索特效"));
    // Closing the palette does not count toward quitting the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(400, 260);

    look::paintBlackOnOrange(this); // the main window's colours

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("SearchField"));
    m_field->setPlaceholderText(QStringLiteral("特效名称、拼音或代码中的词"));
    m_field->setClearButtonEnabled(true);
    m_field->setAccessibleName(QStringLiteral("搜索特效"));
    m_field->setAccessibleDescription(
        QStringLiteral("输入特效名称的一部分、它的拼音或首字母，或代码中的词；上下键在结果中移动，回车选中，Esc 关闭"));
    m_field->installEventFilter(this);

    m_model = new Results(this);
    m_results = new QListView(this);
    m_results->setModel(m_model);
    m_results->setObjectName(QStringLiteral("SearchResults"));
    m_results->setAccessibleName(QStringLiteral("搜索结果"));
    m_results->setAccessibleDescription(QStringLiteral("找到的特效，最相符的在前；回车或单击选中"));
    m_results->setTextElideMode(Qt::ElideRight);
    m_results->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every row is the same size, so the view measures one row rather than all of them.
    m_results->setUniformItemSizes(true); // every row is two lines
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(m_field);
    layout->addWidget(m_results);

    // An emptied field refreshes too, with whatever find() returns for empty text.
    connect(m_field, &QLineEdit::textChanged, this, &SearchPalette::refresh);
    // A click chooses; so does Enter in the list (activation). Choosing hides the window,
    // so the second of the two signals a click may give finds nothing to do.
    connect(m_results, &QListView::clicked, this, &SearchPalette::choose);
    // Enter in the field goes through eventFilter to choose() rather than through activation.
    connect(m_results, &QListView::activated, this, &SearchPalette::choose);
}

void SearchPalette::open()
{
    placeNearOwner();
    show();
    raise();
    activateWindow();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

void SearchPalette::placeNearOwner()
{
    const QWidget *owner = m_owner;
    // Without an owner, the window stays where it was.
    if (!owner)
        return;
    // Below the main window, left edges together; above it when the screen ends first.
    const QRect main = owner->frameGeometry();
    const QScreen *screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, a 1024x768 area at the owner's corner stands in for the screen.
    const QRect room = screen ? screen->availableGeometry() : QRect(main.topLeft(), QSize(1024, 768));
    // Before the first show the frame may not yet include decorations, so it is at least the
    // client size.
    const QSize frame = frameGeometry().size().expandedTo(size());
    QPoint at(main.left(), main.bottom() + 8);
    // For example, an owner spanning y 500 to 700 puts the palette at 708; 708 + 260 passes a
    // bottom of 767, so it moves above, to 500 - 8 - 260 = 232.
    if (at.y() + frame.height() > room.bottom())
        at.setY(main.top() - 8 - frame.height());
    // std::max keeps the upper bound from falling below the lower one when the window is wider
    // than the screen.
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - frame.width())));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - frame.height())));
    move(at);
}

void SearchPalette::refresh()
{
    m_model->setHits(m_search.find(m_field->text().toStdString()));
    // The first hit is made current, so Enter chooses the best match with no arrow keys.
    if (m_model->rowCount({}) > 0)
        m_results->setCurrentIndex(m_model->index(0));
}

void SearchPalette::moveCurrent(int by)
{
    const int rows = m_model->rowCount({});
    if (rows == 0)
        return;
    // From no current row (-1), Down reaches row 0; a page past either end stops at the first or
    // last row.
    const int row = std::clamp(m_results->currentIndex().row() + by, 0, rows - 1);
    m_results->setCurrentIndex(m_model->index(row));
    m_results->scrollTo(m_results->currentIndex());
}

void SearchPalette::choose(const QModelIndex &row)
{
    // A hidden palette ignores the call, so the second of the two signals a click gives does
    // nothing.
    if (!row.isValid() || !isVisible())
        return;
    // Out of the way first: a ready-made page shows a message box over the main window.
    hide();
    emit chosen(row.data(SelectorRole).toString(), row.data(IndexRole).toInt());
}

bool SearchPalette::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // One page is the number of visible rows less one, at least 1; for example, 200 pixels of
        // 34-pixel rows gives 4. The inner max guards against an empty list's row hint.
        const int page = std::max(1, m_results->height() / std::max(1, m_results->sizeHintForRow(0)) - 1);
        switch (key->key()) {
        case Qt::Key_Down:
            moveCurrent(1);
            return true;
        case Qt::Key_Up:
            moveCurrent(-1);
            return true;
        case Qt::Key_PageDown:
            moveCurrent(page);
            return true;
        case Qt::Key_PageUp:
            moveCurrent(-page);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            choose(m_results->currentIndex());
            return true;
        default:
            break;
        }
    }
    // Other keys reach the field, so typing works as usual.
    return QWidget::eventFilter(watched, event);
}

void SearchPalette::keyPressEvent(QKeyEvent *event)
{
    // Escape hides and keeps the text and hits; open() selects the text so that new typing
    // replaces it.
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vantrel
