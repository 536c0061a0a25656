#pragma once

// What each effect does and the words people use for it, for finding effects by meaning and
// for the one-line description shown beside them. Plain C++, constant data.

#include <span>
#include <string_view>

namespace vantrel {

struct EffectMeaning {
    std::string_view selector; // the item's selector, as in the catalogue
    int index;                 // the item's index in its list
    std::string_view description; // one line: what it does
    // Words separated by single spaces: Chinese words a web author would type, and plain
    // English words, in lower case. The pinyin of the Chinese words is made at build time.
    std::string_view keywords;
};

// One entry per item, in catalogue order (categories in display order, items in list order).
std::span<const EffectMeaning> effectMeanings();

} // namespace vantrel
