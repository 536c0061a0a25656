#pragma once

// The constant effect catalogue: categories, items, the text stores and the two page
// templates. Plain C++ on purpose: the export tool and the tests use it without a GUI.

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace vantrel {

enum class CompositionMode {
    WithStandardTemplate, // the text, then the standard template
    WithBannerTemplate,   // the text, then the banner-only template
    SnippetOnly,          // the text alone
    ExternalPage,         // no text: a ready-made page in by\ is opened instead
};

std::string_view compositionModeName(CompositionMode mode);

// Where an item's text is kept: a store, the array in it (Text1 or Text2) and the
// element index, absent for a store's single Text1.
struct SnippetRef {
    std::string_view store;
    std::string_view array;
    std::optional<int> element;

    friend bool operator==(const SnippetRef &, const SnippetRef &) = default;
};

struct EffectItem {
    std::string_view name;
    int index;
    CompositionMode mode;
    std::optional<SnippetRef> snippet; // absent exactly for ExternalPage items
    std::string_view externalPage;     // "by\..." for ExternalPage items, empty otherwise
};

struct EffectCategory {
    std::string_view selector;
    int position;
    std::string_view designTitle; // what the selector shows when the window opens
    std::string_view resetTitle;  // what it shows after an item of another category was chosen
    std::span<const EffectItem> items;
};

struct SnippetElement {
    std::string_view array;
    std::optional<int> element;
};

struct SnippetStore {
    std::string_view name;
    std::span<const SnippetElement> elements;
};

enum class PageTemplate { Standard, Banner };

class EffectCatalog final {
public:
    static const EffectCatalog &instance();

    // The seven categories in display order, top to bottom.
    std::span<const EffectCategory> categories() const;
    // The 38 text stores, then the two template stores Form50 and Form2.
    std::span<const SnippetStore> stores() const;

    const EffectCategory *categoryOf(std::string_view selector) const;
    // The item at a list index as a selector reports it; nullptr for -1 or any index
    // at or past the item count.
    const EffectItem *item(const EffectCategory &category, int listIndex) const;

    // The element's text exactly as stored (CR LF line ends, nothing trimmed); empty
    // for an empty element or one that does not exist.
    std::string_view text(std::string_view store, std::string_view array, std::optional<int> element) const;
    std::string_view snippetText(const SnippetRef &ref) const;
    std::string_view templateText(PageTemplate which) const;

    // Stores come into memory when a text is read from them and are released again by
    // the program's store-release timer, which runs while one is loaded. Release changes no
    // text: the next read gives the same.
    bool isLoaded(std::string_view store) const;
    void release(std::string_view store) const;
    // The stores the timer releases, in order: Form50, Form51 to Form57, Form3 to Form33.
    // Form2, the banner-only template's store, stays loaded once read.
    static std::span<const std::string_view> releaseList();
    bool anyReleasableLoaded() const;
    // Called whenever a read loads a store that was not loaded.
    void setOnLoad(std::function<void()> onLoad) const { m_onLoad = std::move(onLoad); }

private:
    EffectCatalog() = default;
    void markLoaded(std::string_view store) const;

    mutable std::array<bool, 40> m_loaded{};
    mutable std::function<void()> m_onLoad;
};

} // namespace vantrel
