/*
 * Matches typed letters against pinyin syllables and grades near misses. spelled walks the
 * syllables recursively, letting each be typed whole, by its zh/ch/sh initial or by its first
 * letter, and the last in part. editDistance allows one edit at most and grades a pinyin sound
 * slip below any other. nearness folds that grade and where the typed letters end among the
 * syllables into one score, lower being nearer. English scores 1 or 2 and pinyin 4 to 11, so
 * English words sort first.
 */
#include "find/spelling.h"

#include <algorithm>
#include <string>

namespace vantrel {

namespace {

// One way only: a typed u may stand for a written v, but a typed v never stands for a written u.
bool sameLetter(char typed, char written)
{
    return typed == written || (written == 'v' && typed == 'u');
}

bool typedPrefix(std::string_view typed, std::string_view written)
{
    return typed.size() <= written.size() &&
           std::equal(typed.begin(), typed.end(), written.begin(), [](char t, char w) { return sameLetter(t, w); });
}

// Edits graded 1 and 2 are worth more than a difference in how the syllables were cut.
constexpr int EditSteps = 3;

} // namespace

// Tries a whole syllable, then a zh/ch/sh initial, then a first letter, and takes the first that
// lets the rest match. With syllables {shi, zhong}, "shizh" takes shi whole, then "zh" is a prefix
// of zhong: 2. "sz" is s for shi, then z for zhong: 2.
int spelled(const Syllables &syllables, std::size_t si, std::string_view q)
{
    if (q.empty())
        return 0;
    if (si == syllables.size())
        return -1;
    const std::string_view s = syllables[si];
    if (s.empty())
        return -1;
    if (typedPrefix(q, s))
        return 1;
    const auto then = [&](std::size_t typed) {
        const int rest = spelled(syllables, si + 1, q.substr(typed));
        return rest < 0 ? -1 : rest + 1;
    };
    if (q.size() >= s.size() && typedPrefix(q.substr(0, s.size()), s))
        if (const int n = then(s.size()); n > 0)
            return n;
    if (s.size() > 1 && s[1] == 'h' && (s[0] == 'z' || s[0] == 'c' || s[0] == 's') && q.starts_with(s.substr(0, 2)))
        if (const int n = then(2); n > 0)
            return n;
    return q.front() == s.front() ? then(1) : -1;
}

// The earliest starting syllable wins, even if a later start spells more syllables.
std::pair<int, int> spelledAnywhere(const Syllables &syllables, std::string_view q)
{
    for (std::size_t start = 0; start < syllables.size(); ++start)
        if (const int n = spelled(syllables, start, q); n > 0)
            return {int(start), n};
    return {-1, 0};
}

int editDistance(std::string_view typed, std::string_view word)
{
    if (typed == word)
        return 0;
    std::string_view a = typed, b = word;
    if (a.size() > b.size())
        std::swap(a, b);
    if (b.size() - a.size() > 1)
        return -1;
    std::size_t i = 0;
    // i stops at the first difference; in a run of the same letter that is after the whole run.
    while (i < a.size() && a[i] == b[i])
        ++i;
    if (a.size() == b.size()) {
        if (a.substr(i + 1) == b.substr(i + 1))
            return 2;
        // "snwo" against "snow": i is 2, the tails after 3 differ, but w and o are swapped and the
        // rest matches, giving 2.
        const bool swapped = i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i];
        return swapped && a.substr(i + 2) == b.substr(i + 2) ? 2 : -1;
    }
    // a is the shorter word, so a missing letter and an extra one grade alike. "shizong" against
    // "shizhong": i is 4, "ong" matches, and the extra letter is h after z, giving 1.
    if (a.substr(i) != b.substr(i + 1))
        return -1;
    // The letter one has and the other lacks; in a run of the same letter any of them.
    const char extra = b[i];
    const char before = i > 0 ? b[i - 1] : '\0';
    const bool sound =
        (extra == 'h' && (before == 'z' || before == 'c' || before == 's')) || (extra == 'g' && before == 'n');
    return sound ? 1 : 2;
}

int nearness(const Syllables &syllables, std::string_view q)
{
    int best = -1;
    for (std::size_t start = 0; start < syllables.size(); ++start) {
        std::string joined;
        std::vector<std::size_t> ends; // the length of joined after each syllable
        // Syllables are joined until the text is longer than q by more than one letter, enough for
        // every length compared below.
        for (std::size_t i = start; i < syllables.size() && joined.size() <= q.size() + 1; ++i) {
            joined += syllables[i];
            ends.push_back(joined.size());
        }
        // When q is empty, q.size() - 1 wraps to a huge length and is skipped as longer than
        // joined.
        for (const std::size_t length : {q.size() - 1, q.size(), q.size() + 1}) {
            if (length == 0 || length > joined.size())
                continue;
            const int edit = editDistance(q, std::string_view(joined).substr(0, length));
            // An exact match (0) is not counted here, only a one-slip miss.
            if (edit <= 0)
                continue;
            const auto end = std::find(ends.begin(), ends.end(), length);
            // For q "shizong" and syllables {shi, zhong}, length 8 ends after the second syllable
            // (cut 1) with edit 1, giving score 4.
            const int cut = end == ends.end() ? 3 : end == ends.begin() ? 2 : 1;
            const int score = cut * EditSteps + edit;
            if (best < 0 || score < best)
                best = score;
        }
    }
    return best;
}

int englishNearness(std::string_view typed, std::string_view word)
{
    // An exact word gives -1 here as well, so it is never listed as a near miss.
    const int edit = editDistance(typed, word);
    return edit > 0 ? edit : -1;
}

} // namespace vantrel
