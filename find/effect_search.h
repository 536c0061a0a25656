#pragma once

// Finding an effect by what a person remembers of it: part of its name, a word for what it
// does (日历, calendar), the pinyin of either (whole syllables or initials, "shubiao" or "sb"
// for 鼠标, "youxi" for 游戏), a word of its code, or a sentence of such words
// ("跟着鼠标走的文字", "text follows mouse").
// Plain C++ over the constant catalogue; the index is built once and every query only
// scans it.

#include "catalog/effect_catalog.h"
#include "find/search_query.h"

#include <cstdint>
#include <memory>
#include <optional>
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
    // For a query of several words (EffectSearch::words): bit i set when word i matched, and
    // in nearWords when it matched only one slip off. A hit of the whole query sets them all.
    std::uint32_t matchedWords = 0;
    std::uint32_t nearWords = 0;
    int wordCount = 0;

    bool matchesEveryWord() const { return wordCount > 0 && matchedWords == (1u << wordCount) - 1; }
};

class EffectSearch final {
public:
    // Reads every effect's text once.
    EffectSearch();

    // Every item that matches, once, for its best reason, best first. The query is read as a
    // whole and as words (Chinese cut at word boundaries, other text at spaces, fillers such
    // as 的 and "the" left out): an item that holds the whole query comes first, then those
    // that match every word, then those that match most, then those that needed a word's
    // slip forgiven; among equals by kind, then the earlier match (a character of the name, a
    // keyword, or a line of the code), then the shorter name or code, then catalogue order.
    // Each word is looked for in the name, the keywords (a word may add an English ending:
    // follows finds follow), the description and the pinyin. Case and tone marks do not
    // matter (shízhōng), v stands for ü; spaces and apostrophes inside the query do not count
    // for pinyin ("cai dan", "xi'an"). A word that nothing holds may match one slip off (see
    // editDistance) when another word matched. Code is searched only for a query that looks
    // like code (it holds a sign such as < . ( = or a capital inside a word) or when nothing
    // else matches. An empty query finds nothing.
    std::vector<SearchHit> find(std::string_view query) const;

    // For a query that finds nothing: the items it misses by one slip per word (a letter
    // wrong, missing, extra, or two swapped) in their name's or keywords' pinyin or in an
    // English keyword or name, nearest first, at most `most`; "shubao" gives the names with
    // 鼠标. Their kind says what was nearly typed.
    std::vector<SearchHit> nearest(std::string_view query, std::size_t most = 5) const;

    // The words the query is read as, folded (lower case, no tone marks), in the order the
    // bits of SearchHit::matchedWords count them.
    std::vector<std::string> words(std::string_view query) const;

    // The one-line description of an item, from the catalogue's meanings.
    std::string_view description(const EffectItem &item) const;

    std::size_t itemCount() const { return m_entries.size(); }

    EffectSearch(const EffectSearch &) = delete;
    EffectSearch &operator=(const EffectSearch &) = delete;
    ~EffectSearch();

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
        std::string_view code;              // the text the code view shows; empty for a ready-made page
        std::string lowerCode;              // the same bytes with ASCII letters in lower case
        std::vector<std::string> nameWords; // the Latin words of the name, lower case
    };
    // How one word (or the whole query) matched one item; `near` is 0 for an exact match,
    // else how far off (spelling.h's scale).
    struct WordMatch {
        MatchKind kind;
        int rank;
        std::string_view text;
        std::size_t at;
        std::size_t length;
        int near = 0;
    };
    struct Ranked;

    static std::optional<WordMatch> exactMatch(const Entry &e, std::string_view text, const SearchWord &word);
    static std::optional<WordMatch> keywordMatch(const Entry &e, std::string_view text);
    static std::optional<WordMatch> pinyinMatch(const Entry &e, const SearchWord &word);
    static std::optional<WordMatch> nearMatch(const Entry &e, const SearchWord &word);
    std::optional<Ranked> rankEntry(std::size_t order, const SearchQuery &q, std::uint32_t loose) const;
    std::vector<Ranked> rankAll(const SearchQuery &q, std::uint32_t loose, std::uint32_t *found) const;
    void addCodeHits(const SearchQuery &q, std::vector<Ranked> &ranked) const;
    static std::vector<SearchHit> bestFirst(std::vector<Ranked> ranked, std::size_t most);

    std::vector<Entry> m_entries;
    std::unique_ptr<QueryReader> m_reader;
};

} // namespace vantrel
