/*
 * Turns a typed query into a SearchQuery. The phrase is the trimmed text with ASCII letters
 * lowered, and phraseWord is its folded form. A query that looks like code stays one word. Any
 * other query is folded, cut into runs of Latin letters, Han characters or other scripts wherever
 * a space, punctuation or symbol falls, and each Han run is cut again by splitChinese. Fillers are
 * dropped, repeats removed, and at most MostWords words kept. The word break iterator and the
 * catalogue's Chinese words, longest first, live in the Segmenter; the iterator is made on first
 * use and shared by later reads.
 */
#include "find/search_query.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <array>

namespace vantrel {

namespace {

// Words that say nothing about which effect is meant. Every effect here is a piece of a web
// page, so 网页 and 特效 are fillers too: "网页背景下雪" means 背景 and 下雪.
constexpr std::array<std::string_view, 44> ChineseFillers = {
    "的",   "了",   "在",   "是",   "和",   "与",   "及",   "或",   "把",   "被",   "让",
    "给",   "对",   "着",   "地",   "得",   "也",   "都",   "就",   "我",   "你",   "它",
    "要",   "想",   "能",   "会",   "一个", "一些", "这个", "那个", "可以", "怎么", "如何",
    "什么", "一下", "网页", "页面", "网站", "特效", "效果", "代码", "一种", "有",   "个"};
constexpr std::array<std::string_view, 40> EnglishFillers = {
    "the",  "a",    "an",   "of",   "on",     "in",      "at",  "to",   "for",   "with",
    "and",  "or",   "is",   "are",  "be",     "it",      "its", "this", "that",  "my",
    "your", "i",    "me",   "make", "makes",  "want",    "how", "when", "which", "web",
    "page", "site", "html", "code", "effect", "effects", "by",  "from", "into",  "webpage"};

// Compares whole words only, so a filler counts only once splitting has cut it out: 网页背景 as one
// piece is kept.
bool isFiller(std::string_view word)
{
    return std::find(ChineseFillers.begin(), ChineseFillers.end(), word) != ChineseFillers.end() ||
           std::find(EnglishFillers.begin(), EnglishFillers.end(), word) != EnglishFillers.end();
}

std::string toUtf8String(const icu::UnicodeString &text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

icu::UnicodeString unicode(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
}

// Expects folded text, so a capital letter or a tone mark makes the word not pinyin. "xi'an" keeps
// text "xi'an", gets letters "xian" and can be pinyin. An empty word never can.
SearchWord makeWord(std::string text)
{
    SearchWord word;
    for (const char c : text)
        if (c != '\'' && c != ' ')
            word.letters += c;
    word.canBePinyin = !word.letters.empty() && std::all_of(word.letters.begin(), word.letters.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
    word.text = std::move(text);
    return word;
}

enum class Run { None, Latin, Han, Other };

// The apostrophe counts as a letter so "xi'an" stays one run. Spaces, punctuation, symbols and
// control characters only end a run. A script that is neither Latin nor Han still makes a word of
// its own.
Run runOf(UChar32 c)
{
    if (c == '\'' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return Run::Latin;
    if (u_isUWhiteSpace(c) || u_ispunct(c) || (U_GET_GC_MASK(c) & U_GC_S_MASK) || u_iscntrl(c))
        return Run::None;
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(c, &status) == USCRIPT_HAN ? Run::Han : Run::Other;
}

} // namespace

std::string_view trimSpaces(std::string_view s)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

// Only bytes A to Z change; UTF-8 lead and trail bytes are 0x80 or above, so multi-byte characters
// pass through untouched.
std::string lowerAscii(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

// The word break iterator is made on the first Chinese query, not with the index: it loads
// ICU's Chinese dictionary, which a search by pinyin or English never needs.
struct QueryReader::Segmenter {
    std::unique_ptr<icu::BreakIterator> words;
    bool tried = false;
    std::vector<icu::UnicodeString> vocabulary;

    // The iterator is made once at most. If ICU fails, it stays null, and splitChinese then falls
    // back to one character per word.
    icu::BreakIterator *iterator()
    {
        if (!tried) {
            tried = true;
            UErrorCode status = U_ZERO_ERROR;
            words.reset(icu::BreakIterator::createWordInstance(icu::Locale::getSimplifiedChinese(), status));
            if (U_FAILURE(status))
                words.reset();
        }
        return words.get();
    }
};

// Duplicates go first. Only words of two or more characters become cutting candidates, since a
// one-character word would join nothing. A stable sort by length keeps equal lengths in
// alphabetical order.
QueryReader::QueryReader(std::vector<std::string> vocabulary)
    : m_segmenter(std::make_unique<Segmenter>()), m_vocabulary(std::move(vocabulary))
{
    std::sort(m_vocabulary.begin(), m_vocabulary.end());
    m_vocabulary.erase(std::unique(m_vocabulary.begin(), m_vocabulary.end()), m_vocabulary.end());
    std::vector<icu::UnicodeString> words;
    for (const std::string &word : m_vocabulary)
        if (const icu::UnicodeString w = unicode(word); w.countChar32() >= 2)
            words.push_back(w);
    std::stable_sort(words.begin(), words.end(),
                     [](const icu::UnicodeString &a, const icu::UnicodeString &b) { return a.length() > b.length(); });
    m_segmenter->vocabulary = std::move(words);
}

QueryReader::~QueryReader() = default;

// NFKD turns full-width letters into ASCII and splits a toned vowel into the vowel and its marks.
// ǜ becomes u, U+0308 and U+0300: the diaeresis turns the u into v, the tone mark is dropped, and
// "lǜsè" folds to "lvse". Without a normalizer the raw text is walked instead.
std::string QueryReader::fold(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *nfkd = icu::Normalizer2::getNFKDInstance(status);
    icu::UnicodeString decomposed = unicode(text);
    if (U_SUCCESS(status) && nfkd)
        decomposed = nfkd->normalize(decomposed, status);
    if (U_FAILURE(status))
        decomposed = unicode(text);
    icu::UnicodeString out;
    for (int32_t at = 0; at < decomposed.length(); at = decomposed.moveIndex32(at, 1)) {
        const UChar32 c = decomposed.char32At(at);
        if (u_charType(c) == U_NON_SPACING_MARK) {
            // ü is how pinyin writes the sound an input method types as v (lüse: lvse).
            if (c == 0x0308 && !out.isEmpty() && (out.endsWith(u'u') || out.endsWith(u'U')))
                out.setCharAt(out.length() - 1, u'v');
            continue;
        }
        out.append(c >= 'A' && c <= 'Z' ? UChar32(c - 'A' + 'a') : c);
    }
    return toUtf8String(out);
}

// At each place the longest catalogue word that starts there is tried, but it is taken only if it
// ends on an ICU boundary. Otherwise ICU's next boundary ends the piece. With boundaries 0, 2, 3
// in 跑马灯, the word 跑马灯 ends at 3 and is taken whole.
std::vector<std::string> QueryReader::splitChinese(std::string_view run) const
{
    const icu::UnicodeString text = unicode(run);
    icu::BreakIterator *breaks = m_segmenter->iterator();
    if (breaks)
        breaks->setText(text);
    std::vector<std::string> words;
    for (int32_t at = 0; at < text.length();) {
        // A word the catalogue knows joins ICU's pieces (its dictionary cuts 跑马灯 as 跑马 灯),
        // but never cuts one: in 上下雪 ICU sees 上 下雪, and 上下 would take the 下 of 下雪.
        int32_t end = -1;
        for (const icu::UnicodeString &word : m_segmenter->vocabulary) {
            const int32_t wordEnd = at + word.length();
            if (text.compare(at, word.length(), word) == 0 && (!breaks || breaks->isBoundary(wordEnd))) {
                end = wordEnd;
                break;
            }
        }
        if (end < 0)
            end = breaks ? breaks->following(at) : text.moveIndex32(at, 1);
        // Guards against an iterator that gives no boundary, or one that does not move forward:
        // the rest of the run then becomes one word, so the loop always ends.
        if (end == icu::BreakIterator::DONE || end <= at)
            end = text.length();
        words.push_back(toUtf8String(text.tempSubString(at, end - at)));
        at = end;
    }
    return words;
}

SearchQuery QueryReader::read(std::string_view query) const
{
    SearchQuery q;
    const std::string_view typed = trimSpaces(query);
    q.phrase = lowerAscii(typed);
    if (q.phrase.empty())
        return q;
    const std::string folded = fold(typed);
    q.phraseWord = makeWord(folded);
    // The raw typed text is checked, not the lowered phrase, because lowering would erase the
    // capital inside setInterval.
    q.looksLikeCode = looksLikeCode(typed);
    if (q.looksLikeCode) {
        // Code is searched for as it stands: splitting "document.write" at the dot would find
        // every page that says "write".
        q.words.push_back(makeWord(q.phrase));
        return q;
    }
    std::vector<std::string> words;
    const icu::UnicodeString text = unicode(folded);
    Run current = Run::None;
    int32_t start = 0;
    // Emits the piece from start to end under the run type it had. Run::None pieces, which are
    // spaces and signs, are dropped. The loop starts in None, so the first change emits nothing.
    // "css动画" gives "css" and a Han run with no space between them.
    const auto close = [&](int32_t end) {
        if (current == Run::Han) {
            for (std::string &word : splitChinese(toUtf8String(text.tempSubString(start, end - start))))
                words.push_back(std::move(word));
        } else if (current != Run::None) {
            words.push_back(toUtf8String(text.tempSubString(start, end - start)));
        }
    };
    for (int32_t at = 0; at < text.length(); at = text.moveIndex32(at, 1)) {
        const Run run = runOf(text.char32At(at));
        if (run == current)
            continue;
        close(at);
        current = run;
        start = at;
    }
    close(text.length());

    std::vector<std::string> kept;
    // A lone apostrophe makes a Latin run of its own and is dropped here like a filler.
    for (std::string &word : words)
        if (!isFiller(word) && word.find_first_not_of('\'') != std::string::npos)
            kept.push_back(std::move(word));
    // A query of nothing but fillers still means what it says (网页 alone).
    if (kept.empty())
        kept = std::move(words);
    // The first of any repeated word is kept. Words past the sixteenth are ignored.
    for (std::string &word : kept) {
        if (q.words.size() == MostWords)
            break;
        if (std::none_of(q.words.begin(), q.words.end(), [&](const SearchWord &w) { return w.text == word; }))
            q.words.push_back(makeWord(std::move(word)));
    }
    return q;
}

bool looksLikeCode(std::string_view query)
{
    // Any one of these signs is enough, so even "a-b" or "x, y" reads as code.
    if (query.find_first_of("<>(){}[];=.:#/\\_$\"&+*!|,-") != std::string_view::npos)
        return true;
    // A lower-case letter followed by a capital marks camelCase; "Snow" does not count, since its
    // capital is first.
    for (std::size_t i = 1; i < query.size(); ++i)
        if (query[i] >= 'A' && query[i] <= 'Z' && query[i - 1] >= 'a' && query[i - 1] <= 'z')
            return true;
    return false;
}

} // namespace vantrel
