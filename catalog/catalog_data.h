#pragma once

// The catalogue's tables and the texts compiled into the program. Internal to catalog/.

#include "catalog/effect_catalog.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace vantrel::data {

extern const std::array<EffectCategory, 7> Categories;
extern const std::array<SnippetStore, 40> Stores;

// One file of catalog/snippets, compiled in by the build: key "Form51/Text1-3" or "Form33/Text1".
struct EmbeddedText {
    std::string_view key;
    const char *bytes;
    std::size_t size;
};

extern const EmbeddedText EmbeddedTexts[];
extern const std::size_t EmbeddedTextCount;

} // namespace vantrel::data
