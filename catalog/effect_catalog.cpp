/*
 * Serves the texts compiled into the program by a key built from store, array and optional
 * element, and keeps one loaded flag per store slot. Every read through text marks its store
 * loaded before the look-up, even when no text has that key. The load callback runs only when a
 * flag goes from false to true. release clears the flag, so the next read of that store runs the
 * callback again. The catalogue is one function-static instance, and its tables are returned as
 * spans over the data arrays.
 */
#include "catalog/effect_catalog.h"

#include "catalog/catalog_data.h"

#include <string>
#include <unordered_map>

namespace vantrel {

namespace {

// For example, store "Form51", array "Text1" and element 3 give "Form51/Text1-3"; without an
// element the key is "Form33/Text1", with no suffix.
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
    // A null byte pointer becomes an empty view. If a key appears twice, the first text is kept,
    // because emplace does not overwrite.
    static const auto map = [] {
        std::unordered_map<std::string, std::string_view> m;
        m.reserve(data::EmbeddedTextCount);
        for (std::size_t i = 0; i < data::EmbeddedTextCount; ++i) {
            const auto &t = data::EmbeddedTexts[i];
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
    return data::Categories;
}

std::span<const SnippetStore> EffectCatalog::stores() const
{
    return data::Stores;
}

const EffectCategory *EffectCatalog::categoryOf(std::string_view selector) const
{
    for (const auto &c : data::Categories) {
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

namespace {

// Thirty-nine store names: every store in the table except Form2. anyReleasableLoaded checks only
// these.
constexpr std::array<std::string_view, 39> ReleaseList = {
    "Form50", "Form51", "Form52", "Form53", "Form54", "Form55", "Form56", "Form57", "Form3",  "Form4",
    "Form5",  "Form6",  "Form7",  "Form8",  "Form9",  "Form10", "Form11", "Form12", "Form13", "Form14",
    "Form15", "Form16", "Form17", "Form18", "Form19", "Form20", "Form21", "Form22", "Form23", "Form24",
    "Form25", "Form26", "Form27", "Form28", "Form29", "Form30", "Form31", "Form32", "Form33"};

// Searches the 40 stores in order. It returns -1 for an unknown name, which isLoaded reports as
// not loaded and which release and markLoaded ignore.
int storeSlot(std::string_view store)
{
    for (std::size_t i = 0; i < data::Stores.size(); ++i)
        if (data::Stores[i].name == store)
            return int(i);
    return -1;
}

} // namespace

std::span<const std::string_view> EffectCatalog::releaseList()
{
    return ReleaseList;
}

bool EffectCatalog::isLoaded(std::string_view store) const
{
    const int slot = storeSlot(store);
    return slot >= 0 && m_loaded[std::size_t(slot)];
}

void EffectCatalog::release(std::string_view store) const
{
    if (const int slot = storeSlot(store); slot >= 0)
        m_loaded[std::size_t(slot)] = false;
}

bool EffectCatalog::anyReleasableLoaded() const
{
    for (const auto store : ReleaseList)
        if (isLoaded(store))
            return true;
    return false;
}

void EffectCatalog::markLoaded(std::string_view store) const
{
    const int slot = storeSlot(store);
    if (slot < 0 || m_loaded[std::size_t(slot)])
        return;
    m_loaded[std::size_t(slot)] = true;
    if (m_onLoad)
        m_onLoad();
}

// Returns an empty view when no text has the key.
std::string_view EffectCatalog::text(std::string_view store, std::string_view array, std::optional<int> element) const
{
    markLoaded(store);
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
    // Standard reads Form50/Text1; any other template reads Form2/Text1.
    return text(which == PageTemplate::Standard ? "Form50" : "Form2", "Text1", std::nullopt);
}

} // namespace vantrel
