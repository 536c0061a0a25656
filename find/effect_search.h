#pragma once

// Finding an effect by what a person remembers of it: part of its name, a word for what it
// does (日历, calendar), the pinyin of either (whole syllables or initials, "shubiao" or "sb"
// for 鼠标, "youxi" for 游戏), or a word of its code.
// Plain C++ over the constant catalogue; the index is built once and every query only
// scans it.

#include "catalog/effect_catalog.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// Better kinds of match come first: a hit in the name beats one in the words for what it
// does, then in its description, then in the pinyin of its name or of those words, then in
// its code.
enum class MatchKind { Name, Keyword, Description, Pinyin, Code };

struct SearchHit {
    const EffectCategory *category = nullptr;
    const EffectItem *item = nullptr;
    MatchKind kind = MatchKind::Name;
    // For a code hit: the first line that holds the query, without its indent, and its
    // number counted from 1. Empty and 0 for the other kinds.
    std::string_view codeLine;
    int lineNumber = 0;
    // What matched, for showing it: the text the query was found in (the name, the keyword,
    // the description or the code line; for a pinyin hit the name, or the keyword whose pinyin
    // matched) and the part of it that matched, in bytes.
    std::string_view matchedText;
    std::size_t matchAt = 0;
    std::size_t matchLength = 0;
};

class EffectSearch final {
public:
    // Reads every effect's text once.
    EffectSearch();

    // Every item that matches, once, for its best reason, best first: by kind, then the
    // earlier match (a character of the name, a keyword, or a line of the code), then the
    // shorter name or code, then catalogue order. Case does not matter; spaces around the
    // query do not count, and spaces and apostrophes inside it do not count for pinyin
    // ("cai dan", "xi'an"). Code is searched only for a query that looks like code (it holds
    // a sign such as < . ( = or a capital inside a word) or when nothing else matches. An
    // empty query finds nothing.
    std::vector<SearchHit> find(std::string_view query) const;

    // For a query that finds nothing: the items whose name or keyword pinyin, or English
    // keyword, it misses by one letter (one wrong, missing or extra), best first, at most
    // `most`; "shubao" gives the names with 鼠标. Their kind says what was nearly typed.
    std::vector<SearchHit> nearest(std::string_view query, std::size_t most = 5) const;

    // The one-line description of an item, from the catalogue's meanings.
    std::string_view description(const EffectItem &item) const;

    std::size_t itemCount() const { return m_entries.size(); }

private:
    struct Entry {
        const EffectCategory *category;
        const EffectItem *item;
        std::string lowerName;
        int nameLength; // in characters
        std::vector<std::string_view> syllables;
        std::string_view description;
        std::string lowerDescription;
        std::vector<std::string_view> keywords; // as written
        std::vector<std::string> lowerKeywords;
        // The pinyin syllables of each keyword (empty for a keyword with no Chinese).
        std::vector<std::vector<std::string_view>> keywordSyllables;
        std::string_view code; // the text the code view shows; empty for a ready-made page
        std::string lowerCode; // the same bytes with ASCII letters in lower case
    };
    std::vector<Entry> m_entries;
};

} // namespace vantrel
