#pragma once

// The replacer of accessibility-native applications: it selects the range,
// reads the selection back and, when asked, checks it against the expected
// text before it overwrites anything.

#include "Scribora/focus-tracking/KeyInputManager.hpp"
#include "Scribora/focus-tracking/TextReplacer.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/Regex.hpp"

namespace Scribora {

class AXTextReplacer final : public TextReplacer {
public:
    AXTextReplacer();

    platform::runtime::Task<ReplacementResult> replace(std::u16string text, ContentParser::NSRange range,
                                                       std::u16string replacement, AXUIElement element, std::string app,
                                                       bool validateSelection,
                                                       std::optional<CorrectionProposal> proposal) override;
    platform::runtime::Task<ReplacementResult> replace(CorrectionProposal proposal, std::u16string replacement,
                                                       AXUIElement element, std::string app,
                                                       bool validateSelection) override;

    // `text` without the list marker of the element's first list item and
    // the whitespace and punctuation after it; unchanged without a marker.
    std::u16string removingListMarker(std::u16string_view text, const AXUIElement& element) const;

private:
    platform::foundation::Logger log_;
    KeyInputManager& keyInputManager_;
    platform::foundation::Regex linebreaksRegex_;
};

}  // namespace Scribora
