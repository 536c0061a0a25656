#pragma once

// What the rows of the search window and the tiles of the gallery give their delegates and
// tests beside the text Qt shows: one set of roles, so a row of either names its item the
// same way.

#include <Qt>

namespace vantrel {

enum EffectRole {
    SelectorRole = Qt::UserRole, // the selector the item belongs to
    IndexRole,                   // the item's place in that selector's list
    NameRole,                    // the item's name (a message row: the message)
    DescriptionRole,             // what the item does
    CategoryRole,                // the category's title
    DetailRole,                  // a search row's second line
    KindRole,                    // what matched, in a word
    MarkRole,                    // QPoint(line 0 or 1, start) of the part that matched
    MarkLengthRole,
};

} // namespace vantrel
