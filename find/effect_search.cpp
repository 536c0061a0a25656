#include "find/effect_search.h"

#include "find/name_pinyin.h"
#include "catalog/effect_meaning.h"

#include <algorithm>
#include <cstring>
#include <optional>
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

std::vector<std::string_view> splitOn(std::string_view s, char separator)
{
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t at = s.find(separator);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos)
            break;
        s.remove_prefix(at + 1);
    }
    return parts;
}

// How many syllables, from si on, the typed letters q spell: each syllable typed whole, by
// its first letter, or by its two-letter initial (zh, ch, sh); the last one reached may be
// typed in part, as the user is still typing it. -1 when they do not spell them.
int spelled(const std::vector<std::string_view> &syllables, std::size_t si, std::string_view q)
{
    if (q.empty())
        return 0;
    if (si == syllables.size())
        return -1;
    const std::string_view s = syllables[si];
    if (s.empty())
        return -1;
    if (s.starts_with(q))
        return 1;
    const auto then = [&](std::size_t typed) {
        const int rest = spelled(syllables, si + 1, q.substr(typed));
        return rest < 0 ? -1 : rest + 1;
    };
    if (q.starts_with(s))
        if (const int n = then(s.size()); n > 0)
            return n;
    if (s.size() > 1 && s[1] == 'h' && (s[0] == 'z' || s[0] == 'c' || s[0] == 's') && q.starts_with(s.substr(0, 2)))
        if (const int n = then(2); n > 0)
            return n;
    return q.front() == s.front() ? then(1) : -1;
}

// The first syllable from which q spells some syllables, and how many; {-1, 0} for none.
std::pair<int, int> spelledAnywhere(const std::vector<std::string_view> &syllables, std::string_view q)
{
    for (std::size_t start = 0; start < syllables.size(); ++start)
        if (const int n = spelled(syllables, start, q); n > 0)
            return {int(start), n};
    return {-1, 0};
}

// Whether a code point reads as letters or digits in pinyin: ASCII letters and digits, and
// Chinese characters; punctuation, symbols and spaces do not.
bool readsAsToken(char32_t c)
{
    if (c < 0x80)
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// The bytes of the tokens [first, first + count) of a name, one token for each character that
// reads as letters or digits (as the pinyin table was made).
std::pair<std::size_t, std::size_t> tokenBytes(std::string_view name, int first, int count)
{
    std::size_t begin = name.size(), end = name.size();
    int token = 0;
    for (std::size_t at = 0; at < name.size();) {
        const unsigned char lead = static_cast<unsigned char>(name[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t i = 1; i < length && at + i < name.size(); ++i)
            c = (c << 6) | (static_cast<unsigned char>(name[at + i]) & 0x3F);
        if (readsAsToken(c)) {
            if (token == first)
                begin = at;
            if (token == first + count - 1) {
                end = std::min(name.size(), at + length);
                break;
            }
            ++token;
        }
        at += length;
    }
    return {begin, end > begin ? end - begin : 0};
}

// A query looks like code when it holds a sign that names and words do not, or a capital
// letter inside a word (setInterval).
bool looksLikeCode(std::string_view query)
{
    if (query.find_first_of("<>(){}[];=.:#/\\_$\"&+*!|,-") != std::string_view::npos)
        return true;
    for (std::size_t i = 1; i < query.size(); ++i)
        if (query[i] >= 'A' && query[i] <= 'Z' && query[i - 1] >= 'a' && query[i - 1] <= 'z')
            return true;
    return false;
}

// Whether a and b differ by at most one letter: one changed, missing or extra.
bool withinOneEdit(std::string_view a, std::string_view b)
{
    if (a.size() > b.size())
        std::swap(a, b);
    if (b.size() - a.size() > 1)
        return false;
    std::size_t i = 0;
    while (i < a.size() && a[i] == b[i])
        ++i;
    if (a.size() == b.size())
        return a.substr(i + (i < a.size())) == b.substr(i + (i < b.size()));
    return a.substr(i) == b.substr(i + 1);
}

// How near q comes to spelling a run of `syllables` typed whole, one letter off ("shubao"
// against "shu biao ..."), compared with the joined syllables from each start, cut to q's
// length, one shorter and one longer: 1 when the cut falls between syllables and takes two
// or more, 2 when it takes one, 3 when it falls inside a syllable; -1 when q is further off.
int nearness(const std::vector<std::string_view> &syllables, std::string_view q)
{
    int best = -1;
    for (std::size_t start = 0; start < syllables.size(); ++start) {
        std::string joined;
        std::vector<std::size_t> ends; // the length of joined after each syllable
        for (std::size_t i = start; i < syllables.size() && joined.size() <= q.size() + 1; ++i) {
            joined += syllables[i];
            ends.push_back(joined.size());
        }
        for (const std::size_t length : {q.size() - 1, q.size(), q.size() + 1}) {
            if (length == 0 || length > joined.size() || !withinOneEdit(q, std::string_view(joined).substr(0, length)))
                continue;
            const auto end = std::find(ends.begin(), ends.end(), length);
            const int score = end == ends.end() ? 3 : end == ends.begin() ? 2 : 1;
            if (best < 0 || score < best)
                best = score;
        }
    }
    return best;
}

} // namespace

EffectSearch::EffectSearch()
{
    const auto &catalog = EffectCatalog::instance();
    const auto meanings = effectMeanings();
    std::size_t n = 0;
    for (const auto &category : catalog.categories()) {
        for (const auto &item : category.items) {
            if (n >= kNamePinyinCount || n >= meanings.size() || n >= kKeywordPinyinCount)
                throw std::logic_error("the pinyin table or the meanings are older than the catalogue");
            const EffectMeaning &meaning = meanings[n];
            if (meaning.selector != category.selector || meaning.index != item.index)
                throw std::logic_error("the meanings are not in catalogue order");
            Entry e{&category, &item, asciiLower(item.name), characterCount(item.name), splitTokens(kNamePinyin[n]),
                    meaning.description, asciiLower(meaning.description), splitOn(meaning.keywords, ' '), {}, {}, {},
                    {}};
            for (const std::string_view keyword : e.keywords)
                e.lowerKeywords.push_back(asciiLower(keyword));
            for (const std::string_view part : splitOn(kKeywordPinyin[n], '|'))
                e.keywordSyllables.push_back(part.empty() ? std::vector<std::string_view>{} : splitTokens(part));
            if (e.keywordSyllables.size() != e.keywords.size())
                throw std::logic_error("the keywords' pinyin is older than the keywords");
            if (item.snippet)
                e.code = catalog.snippetText(*item.snippet);
            e.lowerCode = asciiLower(e.code);
            m_entries.push_back(std::move(e));
            ++n;
        }
    }
    if (n != kNamePinyinCount || n != meanings.size() || n != kKeywordPinyinCount)
        throw std::logic_error("the pinyin table or the meanings do not match the catalogue");
}

std::string_view EffectSearch::description(const EffectItem &item) const
{
    for (const Entry &e : m_entries)
        if (e.item == &item)
            return e.description;
    return {};
}

namespace {

struct Query {
    std::string lower;   // trimmed, ASCII letters lowered
    std::string letters; // without spaces and apostrophes, for pinyin
    bool canBePinyin = false;
};

Query readQuery(std::string_view query)
{
    Query q;
    q.lower = asciiLower(trimmed(query));
    for (const char c : q.lower)
        if (c != ' ' && c != '\'' && c != '\t')
            q.letters += c;
    q.canBePinyin = !q.letters.empty() && std::all_of(q.letters.begin(), q.letters.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
    return q;
}

} // namespace

std::vector<SearchHit> EffectSearch::find(std::string_view query) const
{
    const Query q = readQuery(query);
    if (q.lower.empty())
        return {};

    struct Ranked {
        SearchHit hit;
        int at;
        std::size_t length;
        std::size_t order;
    };
    std::vector<Ranked> ranked;
    std::vector<std::size_t> unmatched; // entries left for the code
    for (std::size_t order = 0; order < m_entries.size(); ++order) {
        const Entry &e = m_entries[order];
        SearchHit hit{e.category, e.item, MatchKind::Name, {}, 0, e.item->name, 0, 0};
        const auto add = [&](MatchKind kind, std::string_view text, std::size_t at, std::size_t length, int rank) {
            hit.kind = kind;
            hit.matchedText = text;
            hit.matchAt = at;
            hit.matchLength = length;
            ranked.push_back({hit, rank, std::size_t(e.nameLength), order});
        };
        if (const std::size_t at = findIn(e.lowerName, q.lower); at != std::string::npos) {
            add(MatchKind::Name, e.item->name, at, q.lower.size(),
                characterCount(std::string_view(e.lowerName).substr(0, at)));
            continue;
        }
        // A keyword that starts with the query ("cal" for calendar); the earlier keyword among
        // those of its language, the more it says about the item.
        bool found = false;
        for (std::size_t k = 0, chinese = 0, english = 0; k < e.keywords.size() && !found; ++k) {
            const bool isEnglish = e.keywordSyllables[k].empty();
            const std::size_t rank = isEnglish ? english++ : chinese++;
            if (e.lowerKeywords[k].starts_with(q.lower)) {
                add(MatchKind::Keyword, e.keywords[k], 0, q.lower.size(), int(rank));
                found = true;
            }
        }
        if (found)
            continue;
        if (const std::size_t at = findIn(e.lowerDescription, q.lower); at != std::string::npos) {
            add(MatchKind::Description, e.description, at, q.lower.size(),
                characterCount(std::string_view(e.lowerDescription).substr(0, at)));
            continue;
        }
        if (q.canBePinyin) {
            if (const auto [start, count] = spelledAnywhere(e.syllables, q.letters); start >= 0) {
                const auto [at, length] = tokenBytes(e.item->name, start, count);
                add(MatchKind::Pinyin, e.item->name, at, length, start);
                continue;
            }
            // A keyword's pinyin counts from its first syllable, as a word is typed; after
            // every name's pinyin.
            for (std::size_t k = 0; k < e.keywords.size() && !found; ++k) {
                if (!e.keywordSyllables[k].empty() && spelled(e.keywordSyllables[k], 0, q.letters) > 0) {
                    add(MatchKind::Pinyin, e.keywords[k], 0, e.keywords[k].size(), 100 + int(k));
                    found = true;
                }
            }
            if (found)
                continue;
        }
        unmatched.push_back(order);
    }
    // The code is where a word of a page turns up in items that have nothing to do with it
    // (a list of links that mentions 日历); it speaks only when asked in code's terms, or
    // when nothing better was found.
    if (ranked.empty() || looksLikeCode(trimmed(query))) {
        for (const std::size_t order : unmatched) {
            const Entry &e = m_entries[order];
            const std::size_t at = findIn(e.lowerCode, q.lower);
            if (at == std::string::npos)
                continue;
            const std::size_t begin = e.code.rfind('\n', at) == std::string_view::npos ? 0 : e.code.rfind('\n', at) + 1;
            const std::size_t end = std::min(e.code.find_first_of("\r\n", at), e.code.size());
            SearchHit hit{e.category, e.item, MatchKind::Code, {}, 0, {}, 0, 0};
            const std::string_view line = e.code.substr(begin, end - begin);
            hit.codeLine = trimmed(line);
            hit.lineNumber = 1 + int(std::count(e.code.begin(), e.code.begin() + std::ptrdiff_t(at), '\n'));
            hit.matchedText = hit.codeLine;
            hit.matchAt = at - begin - std::size_t(hit.codeLine.data() - line.data());
            hit.matchLength = q.lower.size();
            ranked.push_back({hit, hit.lineNumber, e.code.size(), order});
        }
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) {
        return std::tuple(a.hit.kind, a.at, a.length, a.order) < std::tuple(b.hit.kind, b.at, b.length, b.order);
    });
    std::vector<SearchHit> hits;
    hits.reserve(ranked.size());
    for (const Ranked &r : ranked)
        hits.push_back(r.hit);
    return hits;
}

std::vector<SearchHit> EffectSearch::nearest(std::string_view query, std::size_t most) const
{
    const Query q = readQuery(query);
    // One letter off means little in a word of one or two letters.
    if (!q.canBePinyin || q.letters.size() < 3)
        return {};
    // Best first: an English word one letter off (0), then pinyin by nearness (1 to 3); a
    // name before a keyword, then catalogue order.
    struct Near {
        int score;
        bool keyword;
        std::size_t order;
        SearchHit hit;
    };
    std::vector<Near> found;
    for (std::size_t order = 0; order < m_entries.size(); ++order) {
        const Entry &e = m_entries[order];
        std::optional<Near> best;
        const auto consider = [&](int score, bool keyword, MatchKind kind, std::string_view text) {
            if (score < 0 || (best && std::tie(best->score, best->keyword) <= std::tie(score, keyword)))
                return;
            best = Near{score, keyword, order, SearchHit{e.category, e.item, kind, {}, 0, text, 0, text.size()}};
        };
        consider(nearness(e.syllables, q.letters), false, MatchKind::Pinyin, e.item->name);
        for (std::size_t k = 0; k < e.keywords.size(); ++k) {
            if (e.keywordSyllables[k].empty())
                consider(withinOneEdit(q.letters, e.lowerKeywords[k]) ? 0 : -1, true, MatchKind::Keyword,
                         e.keywords[k]);
            else
                consider(nearness(e.keywordSyllables[k], q.letters), true, MatchKind::Pinyin, e.keywords[k]);
        }
        if (best)
            found.push_back(*best);
    }
    std::sort(found.begin(), found.end(), [](const Near &a, const Near &b) {
        return std::tie(a.score, a.keyword, a.order) < std::tie(b.score, b.keyword, b.order);
    });
    std::vector<SearchHit> hits;
    for (std::size_t i = 0; i < std::min(most, found.size()); ++i)
        hits.push_back(found[i].hit);
    return hits;
}

} // namespace vantrel
