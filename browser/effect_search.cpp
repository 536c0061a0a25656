/*
 * Builds one entry per catalogue item, then answers each query by scanning those entries in a
 * single pass. Each entry holds the item's lower-cased name, the name's length in characters, its
 * pinyin syllables and its code. The constructor walks categories and then items in order, and
 * pairs the n-th item with the n-th line of the pinyin table; it throws if either list runs out
 * first. For each entry, find tries the name, then the pinyin, then the code, and keeps only the
 * first kind that hits. All hits are then sorted by kind, match position, length and catalogue
 * order.
 */
#include "browser/effect_search.h"

#include "browser/name_pinyin.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <tuple>

namespace vantrel {

namespace {

// Lower-casing ASCII only keeps every byte offset, so a hit in the lowered text points at
// the same place in the original; Chinese text has no case to fold.
std::string asciiLower(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives one per
// character: "QQ菜单" is 8 bytes but 4 characters.
int characterCount(std::string_view utf8)
{
    return int(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string_view trimmed(std::string_view s)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

std::size_t findIn(std::string_view haystack, std::string_view needle)
{
    // glibc's memmem is far quicker than a first-character scan over 480 KB of code, where
    // letters such as "e" start thousands of false starts.
    const void *at = memmem(haystack.data(), haystack.size(), needle.data(), needle.size());
    return at ? std::size_t(static_cast<const char *>(at) - haystack.data()) : std::string_view::npos;
}

// Splits at each single space. A leading space or two spaces in a row give an empty token; a
// trailing space adds nothing after it.
std::vector<std::string_view> splitTokens(std::string_view s)
{
    std::vector<std::string_view> tokens;
    while (!s.empty()) {
        const std::size_t space = s.find(' ');
        tokens.push_back(s.substr(0, space));
        if (space == std::string_view::npos)
            break;
        s.remove_prefix(space + 1);
    }
    return tokens;
}

// Whether the typed letters q, from qi on, spell the syllables from si on: each syllable
// typed whole, by its first letter, or by its two-letter initial (zh, ch, sh); the last one
// reached may be typed in part, as the user is still typing it.
bool spells(const std::vector<std::string_view> &syllables, std::size_t si, std::string_view q)
{
    // Worked example with syllables "shu biao" and q "sb". "shu" does not start with "sb", "sb"
    // does not start with "shu", and "sb" does not start with "sh". So the first-letter branch
    // takes "s" and recurses with "b", which "biao" starts with. The branches are tried in order:
    // partial syllable, whole syllable, two-letter initial, first letter.
    if (q.empty())
        return true;
    if (si == syllables.size())
        return false;
    const std::string_view s = syllables[si];
    if (s.starts_with(q))
        return true;
    if (q.starts_with(s) && spells(syllables, si + 1, q.substr(s.size())))
        return true;
    if (s.size() > 1 && s[1] == 'h' && (s[0] == 'z' || s[0] == 'c' || s[0] == 's') && q.starts_with(s.substr(0, 2)) &&
        spells(syllables, si + 1, q.substr(2)))
        return true;
    return q.front() == s.front() && spells(syllables, si + 1, q.substr(1));
}

} // namespace

EffectSearch::EffectSearch()
{
    const auto &catalog = EffectCatalog::instance();
    std::size_t n = 0;
    for (const auto &category : catalog.categories()) {
        for (const auto &item : category.items) {
            if (n >= kNamePinyinCount)
                throw std::logic_error("the pinyin table is older than the catalogue");
            Entry e{&category, &item, asciiLower(item.name), characterCount(item.name), splitTokens(kNamePinyin[n]),
                    {},        {}};
            if (item.snippet)
                e.code = catalog.snippetText(*item.snippet);
            e.lowerCode = asciiLower(e.code);
            m_entries.push_back(std::move(e));
            ++n;
        }
    }
    if (n != kNamePinyinCount)
        throw std::logic_error("the pinyin table is older than the catalogue");
}

std::vector<SearchHit> EffectSearch::find(std::string_view query) const
{
    // letters drops only spaces, apostrophes and tabs, so "xi'an" and "xi an" both become "xian"
    // for the pinyin test, while the name and code tests use q as trimmed.
    const std::string q = asciiLower(trimmed(query));
    if (q.empty())
        return {};
    std::string letters;
    for (const char c : q)
        if (c != ' ' && c != '\'' && c != '\t')
            letters += c;
    // Digits are allowed because digits in a name are tokens in the pinyin table. Any other byte,
    // such as part of a Chinese character, rules the pinyin search out.
    const bool canBePinyin = !letters.empty() && std::all_of(letters.begin(), letters.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });

    struct Ranked {
        SearchHit hit;
        int at;
        std::size_t length;
        std::size_t order;
    };
    std::vector<Ranked> ranked;
    for (std::size_t order = 0; order < m_entries.size(); ++order) {
        const Entry &e = m_entries[order];
        SearchHit hit{e.category, e.item, MatchKind::Name, {}, 0};
        // The byte offset of the hit becomes a character offset, so a hit at the third character
        // ranks 2 however many bytes precede it.
        if (const std::size_t at = findIn(e.lowerName, q); at != std::string::npos) {
            ranked.push_back(
                {hit, characterCount(std::string_view(e.lowerName).substr(0, at)), std::size_t(e.nameLength), order});
            continue;
        }
        if (canBePinyin) {
            std::size_t start = 0;
            // Each syllable is tried as the start, so "biao" also matches "shu biao". The first
            // start that spells the letters becomes the rank, and an earlier start ranks better.
            while (start < e.syllables.size() && !spells(e.syllables, start, letters))
                ++start;
            if (start < e.syllables.size()) {
                hit.kind = MatchKind::Pinyin;
                ranked.push_back({hit, int(start), std::size_t(e.nameLength), order});
                continue;
            }
        }
        if (const std::size_t at = findIn(e.lowerCode, q); at != std::string::npos) {
            // begin is one past the last newline at or before the hit, or 0 if there is none. end
            // is the next CR or LF; when find returns npos, min clamps it to the code's size.
            const std::size_t begin = e.code.rfind('\n', at) == std::string_view::npos ? 0 : e.code.rfind('\n', at) + 1;
            const std::size_t end = std::min(e.code.find_first_of("\r\n", at), e.code.size());
            hit.kind = MatchKind::Code;
            hit.codeLine = trimmed(e.code.substr(begin, end - begin));
            // Counts the newlines before the hit, so a hit on the first line gives 1.
            hit.lineNumber = 1 + int(std::count(e.code.begin(), e.code.begin() + std::ptrdiff_t(at), '\n'));
            // Code hits rank by line number and then by the size of the whole code, not by the
            // name's length.
            ranked.push_back({hit, hit.lineNumber, e.code.size(), order});
        }
    }
    // Putting the kind first relies on the enum's order Name, Pinyin, Code. order is unique per
    // entry, which makes the comparison total.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) {
        return std::tuple(a.hit.kind, a.at, a.length, a.order) < std::tuple(b.hit.kind, b.at, b.length, b.order);
    });
    std::vector<SearchHit> hits;
    hits.reserve(ranked.size());
    for (const Ranked &r : ranked)
        hits.push_back(r.hit);
    return hits;
}

} // namespace vantrel
