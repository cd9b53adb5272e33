/*
 * Replaces text in another application's element by selecting it through accessibility and then
 * sending a delete, keystrokes or a paste over the selection. The overload for a proposal works
 * out the range and hands over to the overload for a range, which does the writing. Both move to
 * the main executor first. A step that fails ends the task with its own error before any key is
 * sent.
 */
#include "Scribora/focus-tracking/AXTextReplacer.hpp"

#include "Scribora/settings-store/AppLogger.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"
#include "platform/appkit/Pasteboard.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/runtime/Executor.hpp"

#include <unicode/uchar.h>

namespace Scribora {

namespace ax = AccessibilityExtensions;
using platform::foundation::toUtf8;
using platform::runtime::Task;

AXTextReplacer::AXTextReplacer()
    : log_(appLogger("AXTextReplacer")), keyInputManager_(KeyInputManager::shared()), linebreaksRegex_(u"[\n\r]+") {}

Task<ReplacementResult> AXTextReplacer::replace(CorrectionProposal proposal, std::u16string replacement,
                                                AXUIElement element, std::string app, bool validateSelection) {
    co_await platform::runtime::hopTo(platform::runtime::Executor::main());
    const auto range = elementRange(proposal, element);
    if (!range) co_return ReplacementResult::failure(ReplacerError::proposalTextPartNotFound);
    auto replacing = replace(platform::foundation::toUtf16(proposal.text), *range, std::move(replacement),
                             std::move(element), std::move(app), validateSelection, std::nullopt);
    co_return co_await replacing;
}

Task<ReplacementResult> AXTextReplacer::replace(std::u16string text, ContentParser::NSRange range,
                                                std::u16string replacement, AXUIElement element, std::string app,
                                                bool validateSelection, std::optional<CorrectionProposal>) {
    co_await platform::runtime::hopTo(platform::runtime::Executor::main());
    const auto role = ax::role(element);
    if (!role) co_return ReplacementResult::failure(ReplacerError::roleNotFound);
    // Key input goes to the focused element, so focus comes before the selection and the keys.
    ax::makeFocused(element);

    std::optional<std::u16string> selected;
    std::u16string expected = std::move(text);
    if (*role == "AXStaticText" || *role == "AXWebArea") {
        ax::setSelectedTextMarkerRange(element, range.location, range.length);
        selected = ax::selectedTextViaTextMarkers(element);
        if (selected) {
            if (app == "com.apple.mail") selected = removingListMarker(*selected, element);
            // Web text reports line breaks where the checked text has spaces.
            selected = linebreaksRegex_.replaceAll(*selected, u" ");
            // Both sides are folded alike, and a whole run gives one space: a carriage return plus
            // newline between two words becomes a single space.
            expected = linebreaksRegex_.replaceAll(expected, u" ");
        }
    } else {
        ax::setSelectedTextRange(element, range);
        selected = ax::selectedText(element);
    }
    if (!selected) {
        log_.error("🖍️ replace > selection failed > no selected text");
        co_return ReplacementResult::failure(ReplacerError::selectedTextNotFound);
    }
    // Without validation a selection that differs is overwritten too, yet a missing one still
    // fails above.
    if (validateSelection && *selected != expected) {
        log_.error("🖍️ replace > selectedText “%s” does not match expected “%s”", toUtf8(*selected), toUtf8(expected));
        co_return ReplacementResult::failure(ReplacerError::selectedTextValidationFailed);
    }

    // The limit counts graphemes, so an emoji of several UTF-16 units counts once. Success below
    // means that the input was sent; the text is not read back.
    if (replacement.empty()) keyInputManager_.pressDelete();
    else if (platform::foundation::graphemeCount(replacement) > kMaxTypedCharacters)
        keyInputManager_.insertWithPasteboard(replacement, platform::appkit::PasteboardType::string);
    else keyInputManager_.insertWithKeyEvent(replacement);
    co_return ReplacementResult::success();
}

std::u16string AXTextReplacer::removingListMarker(std::u16string_view text, const AXUIElement& element) const {
    // The marker is looked for beside the first static text, as the first child of its parent;
    // with any other layout the text comes back as it was.
    const auto staticText = ax::firstDescendant(element, "AXStaticText");
    const auto parent = staticText ? ax::parent(*staticText) : std::nullopt;
    if (!parent) return std::u16string(text);
    const auto children = ax::children(*parent);
    if (children.empty() || ax::role(children.front()) != "AXListMarker") return std::u16string(text);

    const std::u16string marker = ax::stringValue(children.front());
    std::u16string rest(text);
    // An empty marker would be found at once and erase nothing, so the loop would never end.
    if (!marker.empty()) {
        for (auto found = rest.find(marker); found != std::u16string::npos; found = rest.find(marker, found)) {
            rest.erase(found, marker.size());
        }
    }
    // What followed the marker: spaces, a dot or a bracket.
    std::size_t start = 0;
    // With the marker "1)" the text "1) Milk" has become " Milk" here and leaves as "Milk". A
    // surrogate pair is read as one code point, so that its halves are skipped or kept together.
    while (start < rest.size()) {
        char32_t codePoint = rest[start];
        std::size_t units = 1;
        if (U16_IS_LEAD(rest[start]) && start + 1 < rest.size() && U16_IS_TRAIL(rest[start + 1])) {
            codePoint = U16_GET_SUPPLEMENTARY(rest[start], rest[start + 1]);
            units = 2;
        }
        if (!u_isUWhiteSpace(static_cast<UChar32>(codePoint)) && !u_ispunct(static_cast<UChar32>(codePoint))) break;
        start += units;
    }
    return rest.substr(start);
}

}  // namespace Scribora
