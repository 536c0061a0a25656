#pragma once

// How typed letters spell pinyin syllables, and how near a word comes to another when one
// key went wrong. The one rule of tolerance that search applies everywhere lives here.

#include <string_view>
#include <utility>
#include <vector>

namespace vantrel {

using Syllables = std::vector<std::string_view>;

// How many syllables, from si on, the typed letters q spell: each syllable typed whole, by
// its first letter, or by its two-letter initial (zh, ch, sh); the last one reached may be
// typed in part, as the user is still typing it. A syllable's v (for ü) may be typed as u.
// -1 when they do not spell them.
int spelled(const Syllables &syllables, std::size_t si, std::string_view q);

// The first syllable from which q spells some syllables, and how many; {-1, 0} for none.
std::pair<int, int> spelledAnywhere(const Syllables &syllables, std::string_view q);

// How far a typed word is from a word: 0 the same; 1 one slip that is a sound people mix up
// in pinyin (an h after z, c or s, or a g after n, missing or extra: shizong for shizhong);
// 2 any other slip: a letter wrong, missing or extra, or two neighbours swapped (snwo);
// -1 further.
int editDistance(std::string_view typed, std::string_view word);

// How near q comes to spelling a run of syllables typed whole, one slip off, nearest first;
// -1 when further. The cut after two or more syllables is nearer than after one, and that
// nearer than a cut inside a syllable; then the slip as editDistance grades it.
int nearness(const Syllables &syllables, std::string_view q);

// An English word's nearness on the same scale, before every pinyin one.
int englishNearness(std::string_view typed, std::string_view word);

} // namespace vantrel
