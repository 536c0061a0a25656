#pragma once

// What a person typed into search, read as words: "跟着鼠标走的文字" or "text follows mouse"
// is four words and a filler, not one string that no effect holds. Plain C++ over ICU.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

struct SearchWord {
    std::string text;         // folded: ASCII lower case, tone marks gone, ü as v, full-width as ASCII
    std::string letters;      // text without apostrophes, for pinyin ("xi'an")
    bool canBePinyin = false; // only ASCII letters and digits
};

struct SearchQuery {
    // The query as typed, trimmed, ASCII letters lowered: what names, keywords, descriptions
    // and code are searched for as a whole, exactly as before a query had words.
    std::string phrase;
    SearchWord phraseWord; // the phrase folded, spaces and apostrophes dropped, for pinyin
    // The words, fillers left out (unless nothing else is left), at most MostWords.
    std::vector<SearchWord> words;
    bool looksLikeCode = false;
};

// Spaces, tabs and line ends off both ends.
std::string_view trimSpaces(std::string_view s);
// ASCII letters lowered, every other byte kept: offsets into the result are offsets into s.
std::string lowerAscii(std::string_view s);

class QueryReader final {
public:
    static constexpr std::size_t MostWords = 16;

    // vocabulary: the Chinese words the catalogue knows (its keywords); a run of Chinese is
    // cut where one of them fits before ICU's own word boundaries are asked.
    explicit QueryReader(std::vector<std::string> vocabulary);
    ~QueryReader();
    QueryReader(const QueryReader &) = delete;
    QueryReader &operator=(const QueryReader &) = delete;

    SearchQuery read(std::string_view query) const;

    // Tone marks off, ü as v, full-width letters as ASCII, ASCII lower case: what a pinyin or
    // English word is compared as.
    static std::string fold(std::string_view text);

private:
    std::vector<std::string> splitChinese(std::string_view run) const;

    struct Segmenter;
    std::unique_ptr<Segmenter> m_segmenter;
    std::vector<std::string> m_vocabulary; // longest first
};

// Whether a query looks like a piece of code: a sign that names and words do not hold, or a
// capital letter inside a word (setInterval).
bool looksLikeCode(std::string_view query);

} // namespace vantrel
