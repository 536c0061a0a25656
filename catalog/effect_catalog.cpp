#include "catalog/effect_catalog.h"

#include "catalog/catalog_data.h"

#include <string>
#include <unordered_map>

namespace vantrel {

namespace {

std::string textKey(std::string_view store, std::string_view array, std::optional<int> element)
{
    std::string key;
    key.reserve(24);
    key.append(store).append("/").append(array);
    if (element)
        key.append("-").append(std::to_string(*element));
    return key;
}

// Built once, on the first read: a hash look-up keeps every read constant-time.
const std::unordered_map<std::string, std::string_view> &textsByKey()
{
    static const auto map = [] {
        std::unordered_map<std::string, std::string_view> m;
        m.reserve(data::kEmbeddedTextCount);
        for (std::size_t i = 0; i < data::kEmbeddedTextCount; ++i) {
            const auto &t = data::kEmbeddedTexts[i];
            m.emplace(std::string(t.key), std::string_view(t.bytes ? t.bytes : "", t.size));
        }
        return m;
    }();
    return map;
}

} // namespace

std::string_view compositionModeName(CompositionMode mode)
{
    switch (mode) {
    case CompositionMode::WithStandardTemplate:
        return "WithStandardTemplate";
    case CompositionMode::WithBannerTemplate:
        return "WithBannerTemplate";
    case CompositionMode::SnippetOnly:
        return "SnippetOnly";
    case CompositionMode::ExternalPage:
        return "ExternalPage";
    }
    return {};
}

const EffectCatalog &EffectCatalog::instance()
{
    static const EffectCatalog catalog;
    return catalog;
}

std::span<const EffectCategory> EffectCatalog::categories() const
{
    return data::kCategories;
}

std::span<const SnippetStore> EffectCatalog::stores() const
{
    return data::kStores;
}

const EffectCategory *EffectCatalog::categoryOf(std::string_view selector) const
{
    for (const auto &c : data::kCategories) {
        if (c.selector == selector)
            return &c;
    }
    return nullptr;
}

const EffectItem *EffectCatalog::item(const EffectCategory &category, int listIndex) const
{
    if (listIndex < 0 || static_cast<std::size_t>(listIndex) >= category.items.size())
        return nullptr;
    return &category.items[static_cast<std::size_t>(listIndex)];
}

std::string_view EffectCatalog::text(std::string_view store, std::string_view array, std::optional<int> element) const
{
    const auto &map = textsByKey();
    const auto it = map.find(textKey(store, array, element));
    return it == map.end() ? std::string_view() : it->second;
}

std::string_view EffectCatalog::snippetText(const SnippetRef &ref) const
{
    return text(ref.store, ref.array, ref.element);
}

std::string_view EffectCatalog::templateText(PageTemplate which) const
{
    return text(which == PageTemplate::Standard ? "Form50" : "Form2", "Text1", std::nullopt);
}

} // namespace vantrel
