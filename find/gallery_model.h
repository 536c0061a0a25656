#pragma once

// The gallery's tiles as a list model: every effect, or those of one category, or those that
// match what is typed, found as the search window finds them and in its order, best first.

#include "find/effect_role.h"
#include "find/effect_search.h"

#include <QAbstractListModel>
#include <vector>

namespace vantrel {

class GalleryModel final : public QAbstractListModel {
    Q_OBJECT

public:
    // Each tile gives SelectorRole, IndexRole, NameRole, DescriptionRole and CategoryRole.
    explicit GalleryModel(const EffectSearch &search, QObject *parent = nullptr);

    // Shows the items of one category (its position in the catalogue, or -1 for every
    // category) that match text. An empty text shows them all in catalogue order. When
    // nothing matches, the names nearest to the text are shown instead and nearestOnly() says so.
    void setFilter(int category, const QString &text);
    bool nearestOnly() const { return m_nearestOnly; }
    // With one category chosen and text typed: how many the other categories hold.
    int elsewhere() const { return m_elsewhere; }

    // The row of an item, or -1 when it is not shown.
    int rowOf(const QString &selector, int listIndex) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    struct Tile {
        const EffectCategory *category;
        const EffectItem *item;
    };

    const EffectSearch &m_search;
    std::vector<Tile> m_tiles;
    bool m_nearestOnly = false;
    int m_elsewhere = 0;
};

} // namespace vantrel
