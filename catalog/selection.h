#pragma once

// What choosing an item in a selector means, worked out without touching any window.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// Shown in place of code for the three ready-made-page items.
inline constexpr std::string_view TooMuchCodeNotice = "代码过多，请在浏览特效时查看源码。";

struct TitleReset {
    std::string_view selector;
    std::string_view title;

    friend bool operator==(const TitleReset &, const TitleReset &) = default;
};

struct SelectionOutcome {
    std::vector<TitleReset> titleResets;    // one per other selector, in display order
    std::optional<std::string> codeText;    // absent when the index names no item
    std::optional<std::string> previewPage; // absent when the index names no item; may be empty
    std::string externalPage;               // "by\..." for a ready-made-page item, else empty
};

// selector: cb1, Combo2 ... Combo7. listIndex: as the selector reports it, -1 for none.
SelectionOutcome selectEffect(std::string_view selector, int listIndex);

} // namespace vantrel
