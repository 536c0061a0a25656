#include "find/effect_search.h"

#include "catalog/effect_meaning.h"
#include "find/name_pinyin.h"
#include "find/spelling.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace vantrel {

namespace {

int characterCount(std::string_view utf8)
{
    return int(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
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

// The words of a name in Latin letters ("lights out"), for forgiving a slip in them.
std::vector<std::string> latinWords(std::string_view lowerName)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : lowerName) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            word += c;
            continue;
        }
        if (word.size() >= 3)
            words.push_back(word);
        word.clear();
    }
    if (word.size() >= 3)
        words.push_back(word);
    return words;
}

// Whether an English word is a keyword with an ending added: follows, clicks, blinking.
bool keywordWithEnding(std::string_view word, std::string_view keyword)
{
    if (keyword.size() < 3 || !word.starts_with(keyword))
        return false;
    const std::string_view ending = word.substr(keyword.size());
    return ending == "s" || ending == "es" || ending == "ed" || ending == "d" || ending == "ing";
}

} // namespace

EffectSearch::EffectSearch()
{
    const auto &catalog = EffectCatalog::instance();
    const auto meanings = effectMeanings();
    std::vector<std::string> vocabulary;
    std::size_t n = 0;
    for (const auto &category : catalog.categories()) {
        for (const auto &item : category.items) {
            if (n >= NamePinyinCount || n >= meanings.size() || n >= KeywordPinyinCount)
                throw std::logic_error("the pinyin table or the meanings are older than the catalogue");
            const EffectMeaning &meaning = meanings[n];
            if (meaning.selector != category.selector || meaning.index != item.index)
                throw std::logic_error("the meanings are not in catalogue order");
            Entry e{&category,
                    &item,
                    lowerAscii(item.name),
                    characterCount(item.name),
                    splitTokens(NamePinyin[n]),
                    meaning.description,
                    lowerAscii(meaning.description),
                    splitOn(meaning.keywords, ' '),
                    {},
                    {},
                    {},
                    {},
                    {}};
            for (const std::string_view keyword : e.keywords)
                e.lowerKeywords.push_back(lowerAscii(keyword));
            for (const std::string_view part : splitOn(KeywordPinyin[n], '|'))
                e.keywordSyllables.push_back(part.empty() ? std::vector<std::string_view>{} : splitTokens(part));
            if (e.keywordSyllables.size() != e.keywords.size())
                throw std::logic_error("the keywords' pinyin is older than the keywords");
            if (item.snippet)
                e.code = catalog.snippetText(*item.snippet);
            e.lowerCode = lowerAscii(e.code);
            e.nameWords = latinWords(e.lowerName);
            for (std::size_t k = 0; k < e.keywords.size(); ++k)
                if (!e.keywordSyllables[k].empty())
                    vocabulary.emplace_back(e.keywords[k]);
            m_entries.push_back(std::move(e));
            ++n;
        }
    }
    if (n != NamePinyinCount || n != meanings.size() || n != KeywordPinyinCount)
        throw std::logic_error("the pinyin table or the meanings do not match the catalogue");
    m_reader = std::make_unique<QueryReader>(std::move(vocabulary));
}

EffectSearch::~EffectSearch() = default;

std::string_view EffectSearch::description(const EffectItem &item) const
{
    for (const Entry &e : m_entries)
        if (e.item == &item)
            return e.description;
    return {};
}

std::vector<std::string> EffectSearch::words(std::string_view query) const
{
    std::vector<std::string> texts;
    for (const SearchWord &word : m_reader->read(query).words)
        texts.push_back(word.text);
    return texts;
}

struct EffectSearch::Ranked {
    SearchHit hit;
    int missed = 0;      // words not matched
    int near = 0;        // how far off the words matched one slip off are, together
    bool phrase = false; // the whole query matched
    int kinds = 0;       // the kinds of the words' matches, together: a name hit is worth most
    int at = 0;
    std::size_t length = 0;
    std::size_t order = 0;

    auto key() const { return std::tuple(missed, near, !phrase, kinds, at, length, order); }
};

std::optional<EffectSearch::WordMatch> EffectSearch::keywordMatch(const Entry &e, std::string_view text)
{
    // A keyword that starts with the word ("cal" for calendar), or an English keyword with an
    // ending added; the earlier keyword among those of its language, the more it says.
    for (std::size_t k = 0, chinese = 0, english = 0; k < e.keywords.size(); ++k) {
        const bool isEnglish = e.keywordSyllables[k].empty();
        const int rank = int(isEnglish ? english++ : chinese++);
        const std::string_view keyword = e.lowerKeywords[k];
        if (keyword.starts_with(text))
            return WordMatch{MatchKind::Keyword, rank, e.keywords[k], 0, text.size()};
        if (isEnglish && keywordWithEnding(text, keyword))
            return WordMatch{MatchKind::Keyword, rank, e.keywords[k], 0, keyword.size()};
    }
    return std::nullopt;
}

std::optional<EffectSearch::WordMatch> EffectSearch::pinyinMatch(const Entry &e, const SearchWord &word)
{
    if (!word.canBePinyin)
        return std::nullopt;
    if (const auto [start, count] = spelledAnywhere(e.syllables, word.letters); start >= 0) {
        const auto [at, length] = tokenBytes(e.item->name, start, count);
        return WordMatch{MatchKind::Pinyin, start, e.item->name, at, length};
    }
    // A keyword's pinyin counts from its first syllable, as a word is typed; after every
    // name's pinyin.
    for (std::size_t k = 0; k < e.keywords.size(); ++k)
        if (!e.keywordSyllables[k].empty() && spelled(e.keywordSyllables[k], 0, word.letters) > 0)
            return WordMatch{MatchKind::Pinyin, 100 + int(k), e.keywords[k], 0, e.keywords[k].size()};
    return std::nullopt;
}

std::optional<EffectSearch::WordMatch> EffectSearch::exactMatch(const Entry &e, std::string_view text,
                                                                const SearchWord &word)
{
    if (text.empty())
        return std::nullopt;
    if (const std::size_t at = findIn(e.lowerName, text); at != std::string::npos)
        return WordMatch{MatchKind::Name, characterCount(std::string_view(e.lowerName).substr(0, at)), e.item->name, at,
                         text.size()};
    if (auto keyword = keywordMatch(e, text))
        return keyword;
    if (const std::size_t at = findIn(e.lowerDescription, text); at != std::string::npos)
        return WordMatch{MatchKind::Description, characterCount(std::string_view(e.lowerDescription).substr(0, at)),
                         e.description, at, text.size()};
    return pinyinMatch(e, word);
}

std::optional<EffectSearch::WordMatch> EffectSearch::nearMatch(const Entry &e, const SearchWord &word)
{
    // One slip means little in a word of one or two letters.
    if (!word.canBePinyin || word.letters.size() < 3)
        return std::nullopt;
    std::optional<WordMatch> best;
    const auto consider = [&](int near, MatchKind kind, int rank, std::string_view text) {
        if (near > 0 && (!best || std::tie(near, rank) < std::tie(best->near, best->rank)))
            best = WordMatch{kind, rank, text, 0, text.size(), near};
    };
    // Among slips equally near, the name before a keyword; which keyword says nothing more.
    for (const std::string &nameWord : e.nameWords)
        consider(englishNearness(word.letters, nameWord), MatchKind::Name, 0, e.item->name);
    consider(nearness(e.syllables, word.letters), MatchKind::Pinyin, 0, e.item->name);
    for (std::size_t k = 0; k < e.keywords.size(); ++k) {
        if (e.keywordSyllables[k].empty())
            consider(englishNearness(word.letters, e.lowerKeywords[k]), MatchKind::Keyword, 1, e.keywords[k]);
        else
            consider(nearness(e.keywordSyllables[k], word.letters), MatchKind::Pinyin, 1, e.keywords[k]);
    }
    return best;
}

std::optional<EffectSearch::Ranked> EffectSearch::rankEntry(std::size_t order, const SearchQuery &q,
                                                            std::uint32_t loose) const
{
    const Entry &e = m_entries[order];
    const int wordCount = int(q.words.size());
    const std::uint32_t every = (std::uint32_t(1) << wordCount) - 1;
    Ranked r{SearchHit{e.category, e.item, MatchKind::Name, {}, 0, {}, 0, 0, 0, 0, wordCount}};
    r.length = std::size_t(e.nameLength);
    r.order = order;
    const auto take = [&](const WordMatch &m) {
        r.hit.kind = m.kind;
        r.hit.matchedText = m.text;
        r.hit.matchAt = m.at;
        r.hit.matchLength = m.length;
        r.at = m.rank;
    };
    if (const auto whole = exactMatch(e, q.phrase, q.phraseWord)) {
        take(*whole);
        r.hit.matchedWords = every;
        r.phrase = true;
        r.kinds = int(whole->kind);
        return r;
    }
    std::optional<WordMatch> best;
    for (int i = 0; i < wordCount; ++i) {
        const SearchWord &word = q.words[std::size_t(i)];
        auto m = exactMatch(e, word.text, word);
        if (!m && (loose >> i & 1))
            m = nearMatch(e, word);
        if (!m)
            continue;
        r.hit.matchedWords |= std::uint32_t(1) << i;
        if (m->near > 0)
            r.hit.nearWords |= std::uint32_t(1) << i;
        r.near += m->near;
        r.kinds += int(m->kind);
        if (!best || std::tuple(m->near, m->kind, m->rank) < std::tuple(best->near, best->kind, best->rank))
            best = m;
    }
    if (!best)
        return std::nullopt;
    take(*best);
    r.missed = wordCount - std::popcount(r.hit.matchedWords);
    // A slip forgiven: the name's length says nothing of how near it came.
    if (r.near > 0)
        r.length = 0;
    return r;
}

std::vector<EffectSearch::Ranked> EffectSearch::rankAll(const SearchQuery &q, std::uint32_t loose,
                                                        std::uint32_t *found) const
{
    std::vector<Ranked> ranked;
    for (std::size_t order = 0; order < m_entries.size(); ++order) {
        if (auto r = rankEntry(order, q, loose)) {
            if (found)
                *found |= r->hit.matchedWords & ~r->hit.nearWords;
            ranked.push_back(std::move(*r));
        }
    }
    return ranked;
}

void EffectSearch::addCodeHits(const SearchQuery &q, std::vector<Ranked> &ranked) const
{
    std::vector<bool> taken(m_entries.size());
    for (const Ranked &r : ranked)
        taken[r.order] = true;
    const int wordCount = int(q.words.size());
    for (std::size_t order = 0; order < m_entries.size(); ++order) {
        const Entry &e = m_entries[order];
        const std::size_t at = taken[order] ? std::string::npos : findIn(e.lowerCode, q.phrase);
        if (at == std::string::npos)
            continue;
        const std::size_t begin = e.code.rfind('\n', at) == std::string_view::npos ? 0 : e.code.rfind('\n', at) + 1;
        const std::size_t end = std::min(e.code.find_first_of("\r\n", at), e.code.size());
        SearchHit hit{e.category, e.item, MatchKind::Code, {}, 0, {}, 0, 0, 0, 0, wordCount};
        const std::string_view line = e.code.substr(begin, end - begin);
        hit.codeLine = trimSpaces(line);
        hit.lineNumber = 1 + int(std::count(e.code.begin(), e.code.begin() + std::ptrdiff_t(at), '\n'));
        hit.matchedText = hit.codeLine;
        hit.matchAt = at - begin - std::size_t(hit.codeLine.data() - line.data());
        hit.matchLength = q.phrase.size();
        hit.matchedWords = (std::uint32_t(1) << wordCount) - 1;
        Ranked r{hit};
        r.phrase = true;
        r.kinds = int(MatchKind::Code);
        r.at = hit.lineNumber;
        r.length = e.code.size();
        r.order = order;
        ranked.push_back(std::move(r));
    }
}

std::vector<SearchHit> EffectSearch::bestFirst(std::vector<Ranked> ranked, std::size_t most)
{
    std::sort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) { return a.key() < b.key(); });
    std::vector<SearchHit> hits;
    hits.reserve(std::min(most, ranked.size()));
    for (std::size_t i = 0; i < std::min(most, ranked.size()); ++i)
        hits.push_back(ranked[i].hit);
    return hits;
}

std::vector<SearchHit> EffectSearch::find(std::string_view query) const
{
    const SearchQuery q = m_reader->read(query);
    if (q.phrase.empty())
        return {};
    const std::uint32_t every = (std::uint32_t(1) << q.words.size()) - 1;
    std::uint32_t found = 0;
    std::vector<Ranked> ranked = rankAll(q, 0, &found);
    // A word that nothing holds as typed may be a slip ("snwo 背景"); it is forgiven only
    // beside a word that was found, so a query of nothing but slips still says 没有找到 and
    // offers the nearest names.
    if (found != 0 && found != every)
        ranked = rankAll(q, every & ~found, nullptr);
    // The code is where a word of a page turns up in items that have nothing to do with it
    // (a list of links that mentions 日历); it speaks only when asked in code's terms, or
    // when nothing better was found: no item with every word (ICU reads 相册 as 相 册, and
    // an item with only 相 in its description is no better than a page that says 相册).
    if (q.looksLikeCode || std::none_of(ranked.begin(), ranked.end(), [](const Ranked &r) { return r.missed == 0; }))
        addCodeHits(q, ranked);
    return bestFirst(std::move(ranked), std::size_t(-1));
}

std::vector<SearchHit> EffectSearch::nearest(std::string_view query, std::size_t most) const
{
    const SearchQuery q = m_reader->read(query);
    std::uint32_t loose = 0;
    for (std::size_t i = 0; i < q.words.size(); ++i)
        if (q.words[i].canBePinyin && q.words[i].letters.size() >= 3)
            loose |= std::uint32_t(1) << i;
    if (loose == 0)
        return {};
    std::vector<Ranked> ranked = rankAll(q, loose, nullptr);
    std::erase_if(ranked, [](const Ranked &r) { return r.hit.nearWords == 0; });
    return bestFirst(std::move(ranked), most);
}

} // namespace vantrel
