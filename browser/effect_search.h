#pragma once

// Finding an effect by what a person remembers of it: part of its name, the name's pinyin
// (whole syllables or initials, "shubiao" or "sb" for 鼠标), or a word of its code.
// Plain C++ over the constant catalogue; the index is built once and every query only
// scans it.

#include "catalog/effect_catalog.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// Better kinds of match come first: a hit in the name beats one in its pinyin, which
// beats one in the code.
enum class MatchKind { Name, Pinyin, Code };

struct SearchHit {
    const EffectCategory *category = nullptr;
    const EffectItem *item = nullptr;
    MatchKind kind = MatchKind::Name;
    // For a code hit: the first line that holds the query, without its indent, and its
    // number counted from 1. Empty and 0 for the other kinds.
    std::string_view codeLine;
    int lineNumber = 0;
};

class EffectSearch final {
public:
    // Reads every effect's text once.
    EffectSearch();

    // Every item that matches, best first: by kind, then the earlier match (a character of
    // the name, or a line of the code), then the shorter name or code, then catalogue
    // order. Case does not matter; spaces around the query do not count, and spaces and
    // apostrophes inside it do not count for pinyin ("cai dan", "xi'an"). An empty query
    // finds nothing.
    std::vector<SearchHit> find(std::string_view query) const;

    std::size_t itemCount() const { return m_entries.size(); }

private:
    struct Entry {
        const EffectCategory *category;
        const EffectItem *item;
        std::string lowerName;
        int nameLength; // in characters
        std::vector<std::string_view> syllables;
        std::string_view code; // the text the code view shows; empty for a ready-made page
        std::string lowerCode; // the same bytes with ASCII letters in lower case
    };
    std::vector<Entry> m_entries;
};

} // namespace vantrel
