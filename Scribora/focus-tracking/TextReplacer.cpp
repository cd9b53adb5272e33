/*
 * Serves the replacers with what does not depend on how text is written: messages for errors, the
 * range a proposal occupies in an element, and the list of web runtime applications. The range
 * starts from offsets stored in the proposal and is converted only when a static text lies behind
 * a web area, with the roles read anew at each call.
 */
#include "Scribora/focus-tracking/TextReplacer.hpp"

#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"

#include <algorithm>
#include <array>

namespace Scribora {

namespace ax = AccessibilityExtensions;

std::string description(ReplacerError error) {
    switch (error) {
        case ReplacerError::parentNotFound: return "The parent element was not found";
        case ReplacerError::roleNotFound: return "The element's role was not found";
        case ReplacerError::selectedTextNotFound: return "The selected text was not found";
        case ReplacerError::proposalTextPartNotFound: return "The TextPart for the CorrectionProposal could not be found";
        case ReplacerError::selectedTextValidationFailed: return "The selected text did not match the expected text";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return {};
}

std::optional<ContentParser::NSRange> TextReplacer::elementRange(const CorrectionProposal& proposal,
                                                                 const AXUIElement& element) {
    if (!proposal.textPart) return std::nullopt;
    const ContentParser::TextPart& part = *proposal.textPart;
    // The flag picks the location while the length stays the same: 12 in the element or 340
    // absolute, with length 5, gives {12, 5} or {340, 5}.
    const ContentParser::NSRange fallback{
        part.useRelativeTextSelectionRange ? proposal.locationInElement : proposal.absoluteElementLocation,
        proposal.totalElementLength};
    const auto partRole = ax::role(part.element);
    if (!partRole) return fallback;
    if (*partRole == "AXStaticText" && ax::role(element) == "AXWebArea") {
        // A static text's own offsets moved into the web area's marker indexes.
        if (const auto converted = ax::textRange(part.element, proposal.locationInElement, proposal.totalElementLength, element)) {
            // A failed conversion falls through to the fallback, so a returned range does not
            // prove that one took place.
            return converted;
        }
    }
    return fallback;
}

bool isWebRuntimeApplication(std::string_view bundleID) {
    static constexpr std::array<std::string_view, 6> webRuntimeBundleIDs = {
        "md.obsidian", "org.whispersystems.signal-desktop", "com.tinyspeck.slackmacgap",
        "com.microsoft.teams", "com.hnc.Discord", "notion.id"};
    return std::find(webRuntimeBundleIDs.begin(), webRuntimeBundleIDs.end(), bundleID) != webRuntimeBundleIDs.end();
}

}  // namespace Scribora
