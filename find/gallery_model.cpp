/*
 * Turns the catalogue and the search's hits into one flat list of tiles for a Qt list view.
 * setFilter rebuilds the whole list, from catalogue order for empty text or from find otherwise,
 * and swaps it in under a model reset. data then answers each role from the tile's category and
 * item pointers.
 */
#include "find/gallery_model.h"

#include "desktop/utf8.h"

namespace vantrel {

GalleryModel::GalleryModel(const EffectSearch &search, QObject *parent) : QAbstractListModel(parent), m_search(search)
{
    setFilter(-1, {});
}

void GalleryModel::setFilter(int category, const QString &text)
{
    const auto categories = EffectCatalog::instance().categories();
    // Any index outside the catalogue, such as -1, leaves only null, which lets every category
    // through.
    const EffectCategory *only =
        category >= 0 && category < int(categories.size()) ? &categories[std::size_t(category)] : nullptr;
    std::vector<Tile> tiles;
    bool nearestOnly = false;
    int elsewhere = 0;
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        for (const EffectCategory &c : categories)
            if (!only || only == &c)
                for (const EffectItem &item : c.items)
                    tiles.push_back({&c, &item});
    } else {
        const std::string query = typed.toStdString();
        std::vector<SearchHit> hits = m_search.find(query);
        // When find gives nothing the nearest misses stand in, and nearestOnly records that for
        // the caller.
        if (hits.empty()) {
            hits = m_search.nearest(query);
            nearestOnly = true;
        }
        for (const SearchHit &hit : hits) {
            // Hits from other categories are counted, not shown: three hits with one in the chosen
            // category give one tile and elsewhere 2.
            if (!only || only == hit.category)
                tiles.push_back({hit.category, hit.item});
            else
                ++elsewhere;
        }
    }
    // Only the swap sits inside the reset, so views never read a half-built list.
    beginResetModel();
    m_tiles = std::move(tiles);
    m_nearestOnly = nearestOnly;
    m_elsewhere = elsewhere;
    endResetModel();
}

int GalleryModel::rowOf(const QString &selector, int listIndex) const
{
    // A linear scan over the shown tiles, matching both selector and item index.
    for (std::size_t row = 0; row < m_tiles.size(); ++row)
        if (toQString(m_tiles[row].category->selector) == selector && m_tiles[row].item->index == listIndex)
            return int(row);
    return -1;
}

int GalleryModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: any valid parent has no rows.
    return parent.isValid() ? 0 : int(m_tiles.size());
}

QVariant GalleryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_tiles.size()))
        return {};
    const Tile &tile = m_tiles[std::size_t(index.row())];
    switch (role) {
    case SelectorRole:
        return toQString(tile.category->selector);
    case IndexRole:
        return tile.item->index;
    case NameRole:
        return toQString(tile.item->name);
    case DescriptionRole:
        return toQString(m_search.description(*tile.item));
    case CategoryRole:
        return toQString(tile.category->resetTitle);
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return toQString(tile.item->name) + QStringLiteral("，") + toQString(tile.category->resetTitle);
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return toQString(tile.item->name) + QLatin1Char('\n') + toQString(m_search.description(*tile.item)) +
               QLatin1Char('\n') + toQString(tile.category->resetTitle);
    default:
        return {};
    }
}

} // namespace vantrel
