#include "catalog/selection.h"

#include "catalog/effect_catalog.h"

namespace vantrel {

namespace {

// Choosing an "other effects" item gives the time selector back its opening title
// rather than its longer reset title.
constexpr std::string_view OtherSelector = "Combo7";
constexpr std::string_view TimeSelector = "Combo6";

} // namespace

SelectionOutcome selectEffect(std::string_view selector, int listIndex)
{
    const auto &catalog = EffectCatalog::instance();
    SelectionOutcome outcome;
    const EffectCategory *chosen = catalog.categoryOf(selector);
    if (!chosen)
        return outcome;

    outcome.titleResets.reserve(6);
    for (const auto &other : catalog.categories()) {
        if (other.selector == chosen->selector)
            continue;
        const bool timeAfterOther = chosen->selector == OtherSelector && other.selector == TimeSelector;
        outcome.titleResets.push_back({other.selector, timeAfterOther ? other.designTitle : other.resetTitle});
    }

    const EffectItem *item = catalog.item(*chosen, listIndex);
    if (!item)
        return outcome;

    if (item->mode == CompositionMode::ExternalPage) {
        outcome.codeText = std::string(TooMuchCodeNotice);
        outcome.previewPage = std::string();
        outcome.externalPage = std::string(item->externalPage);
        return outcome;
    }

    const std::string_view code = item->snippet ? catalog.snippetText(*item->snippet) : std::string_view();
    std::string_view tail;
    if (item->mode == CompositionMode::WithStandardTemplate)
        tail = catalog.templateText(PageTemplate::Standard);
    else if (item->mode == CompositionMode::WithBannerTemplate)
        tail = catalog.templateText(PageTemplate::Banner);

    // A plain join: the text ends with CR LF, so the template starts on a line of its own.
    std::string page;
    page.reserve(code.size() + tail.size());
    page.append(code).append(tail);
    outcome.codeText = std::string(code);
    outcome.previewPage = std::move(page);
    return outcome;
}

} // namespace vantrel
