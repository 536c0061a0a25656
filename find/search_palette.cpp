#include "find/search_palette.h"

#include "desktop/utf8.h"
#include "find/effect_role.h"
#include "find/picture_stills.h"
#include "find/search_index.h"
#include "widgets/look.h"

#include <QAbstractListModel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vantrel {

namespace {

// A code line longer than this is cut: the row shows where the word is, not the whole line.
constexpr qsizetype LongestCodeLine = 160;
// How much of a code line is kept before the word that matched: enough to read it in its
// place, little enough that the word is in view in a narrow row.
constexpr qsizetype CodeBeforeWord = 12;

// The number of UTF-16 units of the first `bytes` bytes of a UTF-8 text.
qsizetype unitsOf(std::string_view text, std::size_t bytes)
{
    return toQString(text.substr(0, std::min(bytes, text.size()))).size();
}

QString kindWord(MatchKind kind)
{
    switch (kind) {
    case MatchKind::Name:
        return QStringLiteral("名称");
    case MatchKind::Keyword:
        return QStringLiteral("关键词");
    case MatchKind::Description:
        return QStringLiteral("说明");
    case MatchKind::Pinyin:
        return QStringLiteral("拼音");
    case MatchKind::Code:
        return QStringLiteral("代码");
    }
    return {};
}

} // namespace

// The hits as a model: refilling it is one reset, where a list of widget items would add
// and lay out every row one by one (30 ms for a hundred rows). With no hit, its first row
// says so and the rows after it are the names nearest to what was typed.
class SearchPalette::Results final : public QAbstractListModel {
public:
    Results(const EffectSearch &search, QObject *parent) : QAbstractListModel(parent), m_search(search) {}

    // words: what the query was read as, for saying which of them a hit lacks.
    void setHits(std::vector<SearchHit> hits, QStringList words = {}, QString notFound = {})
    {
        beginResetModel();
        m_hits = std::move(hits);
        m_words = std::move(words);
        m_notFound = std::move(notFound);
        endResetModel();
    }

    // The row of the first hit: after the "not found" row when there is one.
    int firstHitRow() const { return m_notFound.isEmpty() ? 0 : 1; }
    bool hasHits() const { return !m_hits.empty(); }

    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : int(m_hits.size()) + firstHitRow();
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (index.row() < firstHitRow())
            return Qt::ItemNeverHasChildren; // a message, not an item to choose
        return QAbstractListModel::flags(index);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount({}))
            return {};
        if (index.row() < firstHitRow())
            return messageData(role);
        const SearchHit &hit = m_hits[std::size_t(index.row() - firstHitRow())];
        switch (role) {
        case NameRole:
            return toQString(hit.item->name);
        case DetailRole:
            return detail(hit);
        case KindRole:
            return m_notFound.isEmpty() && hit.nearWords == 0 ? kindWord(hit.kind) : QStringLiteral("相近");
        case MarkRole:
        case MarkLengthRole:
            // A name offered as near to the query matched nothing to mark.
            return m_notFound.isEmpty() ? mark(hit, role) : QVariant();
        case Qt::DisplayRole:
            return toQString(hit.item->name) + QLatin1Char('\n') + detail(hit);
        case Qt::AccessibleTextRole:
        case Qt::ToolTipRole:
            // The kind is a badge drawn beside the name; a screen reader says it in words.
            {
                const QString kind = data(index, KindRole).toString();
                const QString near = QStringLiteral("相近");
                return toQString(hit.item->name) +
                       QStringLiteral("（%1）\n").arg(kind == near ? near : kind + QStringLiteral("相符")) +
                       detail(hit);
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
    QVariant messageData(int role) const
    {
        switch (role) {
        case NameRole:
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
        case Qt::ToolTipRole:
            return m_notFound;
        case DetailRole:
            return m_hits.empty() ? QStringLiteral("换个词试试：特效的名称、用途（如 日历、游戏、菜单）或拼音")
                                  : QStringLiteral("下面是名称或拼音相近的特效");
        default:
            return {};
        }
    }

    // The second line: the category, then what the item does; for a hit of some of several
    // words the words it has; for a hit in a keyword the keyword first, for a hit in the code
    // the line that holds it instead.
    QString detail(const SearchHit &hit) const { return lead(hit) + rest(hit); }

    // The part of the second line before the text the mark counts in.
    QString lead(const SearchHit &hit) const
    {
        QString text = toQString(hit.category->resetTitle) + QStringLiteral("　") + wordsNote(hit);
        if (hit.kind == MatchKind::Code)
            return text + QStringLiteral("第%1行：").arg(hit.lineNumber);
        if (matchedKeyword(hit))
            return text + QStringLiteral("「");
        return text;
    }

    QString rest(const SearchHit &hit) const
    {
        if (hit.kind == MatchKind::Code)
            return codeExcerpt(hit).first;
        if (matchedKeyword(hit))
            return toQString(hit.matchedText) + QStringLiteral("」") + toQString(m_search.description(*hit.item));
        return toQString(m_search.description(*hit.item));
    }

    // "含：背景 下雪" for a hit that has only some of the query's words.
    QString wordsNote(const SearchHit &hit) const
    {
        if (hit.wordCount < 2 || hit.matchesEveryWord() || hit.wordCount != m_words.size())
            return {};
        QStringList has;
        for (int i = 0; i < hit.wordCount; ++i)
            if (hit.matchedWords >> i & 1)
                has << m_words[i];
        return QStringLiteral("含：%1　").arg(has.join(QLatin1Char(' ')));
    }

    // The code line cut around the word that matched, and where the word starts in it: a
    // long line cut from its start hid the word behind the row's end.
    static std::pair<QString, qsizetype> codeExcerpt(const SearchHit &hit)
    {
        QString line = toQString(hit.codeLine);
        qsizetype at = unitsOf(hit.matchedText, hit.matchAt);
        if (at > CodeBeforeWord) {
            const qsizetype cut = at - CodeBeforeWord;
            line = QChar(0x2026) + line.mid(cut);
            at = CodeBeforeWord + 1;
        }
        if (line.size() > LongestCodeLine)
            line = line.left(LongestCodeLine) + QChar(0x2026);
        return {line, at};
    }

    bool matchedKeyword(const SearchHit &hit) const
    {
        return hit.matchedText.data() != hit.item->name.data() && hit.kind != MatchKind::Code &&
               hit.kind != MatchKind::Description;
    }

    QVariant mark(const SearchHit &hit, int role) const
    {
        int line = 0;
        qsizetype start = 0;
        qsizetype length = 0;
        if (hit.matchedText.data() == hit.item->name.data()) {
            start = unitsOf(hit.matchedText, hit.matchAt);
            length = unitsOf(hit.matchedText, hit.matchAt + hit.matchLength) - start;
        } else {
            line = 1;
            const qsizetype at = unitsOf(hit.matchedText, hit.matchAt);
            length = unitsOf(hit.matchedText, hit.matchAt + hit.matchLength) - at;
            start = lead(hit).size() + (hit.kind == MatchKind::Code ? codeExcerpt(hit).second : at);
        }
        return role == MarkRole ? QVariant(QPoint(line, int(start))) : QVariant(int(length));
    }

    const EffectSearch &m_search;
    std::vector<SearchHit> m_hits;
    QStringList m_words;
    QString m_notFound;
};

// Paints a row: the still of the item's picture at the left, then two lines: the name, with
// what the query matched in it marked and the kind of match at the right; below it, smaller,
// the category and what the item does.
class SearchRowDelegate final : public QStyledItemDelegate {
public:
    SearchRowDelegate(PictureStills *stills, QObject *parent) : QStyledItemDelegate(parent), m_stills(stills) {}

    // A row's height, for a font: two lines, and room for a picture that can still be made out.
    static int rowHeight(const QFont &font) { return std::max(QFontMetrics(font).height() * 2 + 8, 44); }
    // The still beside a row, in the shape of the pictures.
    static QSize pictureSize(const QFont &font)
    {
        const int h = rowHeight(font) - 6;
        return {h * 8 / 5, h};
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return {200, rowHeight(option.font)};
    }

    // Paints the still of the row's item; returns where the text may start.
    int paintPicture(QPainter *painter, const QStyleOptionViewItem &opt, const QModelIndex &index) const
    {
        const QString selector = index.data(SelectorRole).toString();
        if (selector.isEmpty())
            return opt.rect.left(); // a message row
        const QRect box(QPoint(opt.rect.left() + 4, opt.rect.top() + 3), pictureSize(opt.font));
        painter->fillRect(box, look::shade);
        const qreal ratio = opt.widget ? opt.widget->devicePixelRatioF() : 1.0;
        const PictureStills::Still still = m_stills->still(selector, index.data(IndexRole).toInt(), ratio);
        if (still.state == PictureStills::State::Ready) {
            const QSize size = still.pixmap.deviceIndependentSize().toSize();
            painter->drawPixmap(QRect(box.left() + (box.width() - size.width()) / 2,
                                      box.top() + (box.height() - size.height()) / 2, size.width(), size.height()),
                                still.pixmap);
        } else if (const QString problem = PictureStills::problemText(still.state); !problem.isEmpty()) {
            QFont small = opt.font;
            small.setPixelSize(10);
            painter->setFont(small);
            painter->setPen(look::dim);
            painter->drawText(box, Qt::AlignCenter | Qt::TextWordWrap, problem);
        }
        painter->setPen(look::rim);
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        return box.right() + 3;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const bool current = opt.state & QStyle::State_Selected;
        const bool message = !(index.flags() & Qt::ItemIsEnabled);
        painter->save();
        painter->fillRect(opt.rect, current ? look::orange : Qt::black);
        const QColor ink = current ? QColor(Qt::black) : look::orange;
        const QColor dim = current ? look::dimOnOrange : look::dim;
        const QFontMetrics fm(opt.font);
        const int left = paintPicture(painter, opt, index);
        painter->setFont(opt.font);
        const QRect area = QRect(QPoint(left, opt.rect.top()), opt.rect.bottomRight()).adjusted(6, 4, -6, -4);
        const QString kind = index.data(KindRole).toString();
        int right = area.right();
        if (!kind.isEmpty()) {
            // The kind of match, in a small box at the right of the first line.
            const int w = fm.horizontalAdvance(kind) + 8;
            const QRect box(area.right() - w + 1, area.top(), w, fm.height());
            painter->setPen(ink);
            painter->drawRoundedRect(box.adjusted(0, 0, -1, -1), 3, 3);
            painter->drawText(box, Qt::AlignCenter, kind);
            right = box.left() - 6;
        }
        const QPoint mark = index.data(MarkRole).toPoint();
        const int markLength = index.data(MarkLengthRole).toInt();
        const auto line = [&](int which, const QString &text, const QColor &colour, bool bold, int r) {
            QFont font = opt.font;
            font.setBold(bold);
            painter->setFont(font);
            const QFontMetrics lfm(font);
            const QRect rect(area.left(), area.top() + which * fm.height(), r - area.left() + 1, fm.height());
            const QString shown = lfm.elidedText(text, Qt::ElideRight, rect.width());
            painter->setPen(colour);
            painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, shown);
            if (markLength <= 0 || mark.x() != which || mark.y() >= shown.size())
                return;
            // What matched: underlined and in the strongest colour of the row.
            const int x = rect.left() + lfm.horizontalAdvance(shown.left(mark.y()));
            const QString part = shown.mid(mark.y(), markLength);
            const QRect partRect(x, rect.top(), lfm.horizontalAdvance(part), rect.height());
            painter->fillRect(partRect, current ? QColor(Qt::white) : look::rim);
            painter->setPen(current ? QColor(Qt::black) : look::matchOnBlack);
            painter->drawText(partRect, Qt::AlignLeft | Qt::AlignVCenter, part);
            painter->drawLine(partRect.bottomLeft(), partRect.bottomRight());
        };
        line(0, index.data(NameRole).toString(), ink, !message, right);
        line(1, index.data(DetailRole).toString(), dim, false, area.right());
        if (opt.state & QStyle::State_HasFocus && current)
            painter->drawRect(opt.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }

private:
    PictureStills *m_stills;
};

SearchPalette::SearchPalette(QWidget *mainWindow)
    : ToolWindow(mainWindow, QStringLiteral("SearchPalette"), QStringLiteral("搜索特效"))
{
    resize(400, 260);
    buildField();
    buildResults();
    buildGalleryButton();
    layOut();
    watchField(m_field, m_results);
    connect(m_field, &QLineEdit::textChanged, this, &SearchPalette::refresh);
    // A click chooses; so does Enter in the list (activation). Choosing hides the window,
    // so the second of the two signals a click may give finds nothing to do.
    connect(m_results, &QListView::clicked, this, &SearchPalette::choose);
    connect(m_results, &QListView::activated, this, &SearchPalette::choose);
}

void SearchPalette::buildField()
{
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("SearchField"));
    m_field->setPlaceholderText(QStringLiteral("名称、用途（日历、游戏、snow）、拼音或代码中的词"));
    m_field->setClearButtonEnabled(true);
    // The clear button shows only a picture; a screen reader says what it does.
    if (auto *clear = m_field->findChild<QToolButton *>()) {
        clear->setAccessibleName(QStringLiteral("清除搜索内容"));
        clear->setToolTip(QStringLiteral("清除搜索内容"));
    }
    m_field->setAccessibleName(QStringLiteral("搜索特效"));
    m_field->setAccessibleDescription(
        QStringLiteral("输入特效名称的一部分、它的用途（中文或英文）、拼音或首字母，或代码中的词；"
                       "上下键在结果中移动，回车选中，Esc 关闭"));
}

void SearchPalette::buildResults()
{
    m_model = new Results(searchIndex(), this);
    m_results = new QListView(this);
    m_results->setModel(m_model);
    m_results->setObjectName(QStringLiteral("SearchResults"));
    m_results->setAccessibleName(QStringLiteral("搜索结果"));
    m_results->setAccessibleDescription(QStringLiteral("找到的特效，最相符的在前；回车或单击选中"));
    m_results->setTextElideMode(Qt::ElideRight);
    m_results->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_results->setUniformItemSizes(true); // every row is two lines
    PictureStills *stills = makeStills(SearchRowDelegate::pictureSize(m_results->font()));
    m_results->setItemDelegate(new SearchRowDelegate(stills, m_results));
    connect(stills, &PictureStills::ready, m_results->viewport(), qOverload<>(&QWidget::update));
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->installEventFilter(this);
}

void SearchPalette::buildGalleryButton()
{
    // The way to the gallery, for a pointer as for the keyboard (Tab reaches it).
    auto *gallery = new QToolButton(this);
    gallery->setObjectName(QStringLiteral("SearchGallery"));
    gallery->setText(QStringLiteral("画廊"));
    gallery->setFocusPolicy(Qt::StrongFocus);
    gallery->setAccessibleName(QStringLiteral("特效画廊"));
    gallery->setAccessibleDescription(QStringLiteral("打开画廊，看每个特效的动态预览，带上这里输入的文字"));
    look::paintBlackOnOrange(gallery);
    m_galleryButton = gallery;
    connect(gallery, &QToolButton::clicked, this, &SearchPalette::galleryRequested);
}

void SearchPalette::layOut()
{
    auto *bar = new QHBoxLayout;
    bar->setSpacing(4);
    bar->addWidget(m_field, 1);
    bar->addWidget(m_galleryButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(bar);
    layout->addWidget(m_results);
    setTabOrder(m_field, m_galleryButton);
    setTabOrder(m_galleryButton, m_results);
}

void SearchPalette::open()
{
    showBesideOwner();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

QPoint SearchPalette::placeBeside(const QRect &owner, const QRect &room, QSize frame) const
{
    // Below the main window, left edges together; above it when the screen ends first.
    QPoint at(owner.left(), owner.bottom() + 8);
    if (at.y() + frame.height() > room.bottom())
        at.setY(owner.top() - 8 - frame.height());
    return keptOnScreen(at, room, frame);
}

void SearchPalette::refresh()
{
    const EffectSearch &search = searchIndex();
    const QString typed = m_field->text();
    const std::string query = typed.toStdString();
    std::vector<SearchHit> hits = search.find(query);
    QStringList words;
    for (const std::string &word : search.words(query))
        words << QString::fromStdString(word);
    if (!hits.empty() || typed.trimmed().isEmpty())
        m_model->setHits(std::move(hits), words);
    else
        m_model->setHits(search.nearest(query), words, QStringLiteral("没有找到“%1”").arg(typed.trimmed()));
    highlight(m_model->hasHits() ? m_model->index(m_model->firstHitRow()) : QModelIndex());
}

QModelIndex SearchPalette::highlighted() const
{
    return m_results->selectionModel()->selectedIndexes().value(0);
}

void SearchPalette::highlight(const QModelIndex &row)
{
    // While the field has the keyboard the row Enter would choose is only selected, not the
    // list's current item: a current item tells a screen reader it has the focus too.
    if (m_results->hasFocus())
        m_results->setCurrentIndex(row);
    else
        m_results->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
    if (row.isValid())
        m_results->scrollTo(row);
}

bool SearchPalette::eventFilter(QObject *watched, QEvent *event)
{
    // Tabbed into, the list takes the highlighted row as its current one; left, it lets go of
    // it, so only the field says it has the focus.
    if (watched == m_results && event->type() == QEvent::FocusIn && highlighted().isValid())
        m_results->setCurrentIndex(highlighted());
    else if (watched == m_results && event->type() == QEvent::FocusOut)
        m_results->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    return ToolWindow::eventFilter(watched, event);
}

void SearchPalette::moveInList(const QKeyEvent &key)
{
    const int page = std::max(1, m_results->height() / std::max(1, m_results->sizeHintForRow(0)) - 1);
    switch (key.key()) {
    case Qt::Key_Down:
        moveCurrent(1);
        break;
    case Qt::Key_Up:
        moveCurrent(-1);
        break;
    case Qt::Key_PageDown:
        moveCurrent(page);
        break;
    case Qt::Key_PageUp:
        moveCurrent(-page);
        break;
    default:
        break;
    }
}

void SearchPalette::moveCurrent(int by)
{
    const int rows = m_model->rowCount({});
    if (rows == 0)
        return;
    if (!m_model->hasHits())
        return;
    const int row = std::clamp(highlighted().row() + by, m_model->firstHitRow(), rows - 1);
    highlight(m_model->index(row));
}

} // namespace vantrel
