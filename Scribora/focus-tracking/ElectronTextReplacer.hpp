#pragma once

// The replacer of applications built on a web runtime: it selects without
// reading back and types or pastes over the selection.

#include "Scribora/focus-tracking/KeyInputManager.hpp"
#include "Scribora/focus-tracking/TextReplacer.hpp"
#include "platform/foundation/Logger.hpp"

namespace Scribora {

class ElectronTextReplacer final : public TextReplacer {
public:
    ElectronTextReplacer();

    platform::runtime::Task<ReplacementResult> replace(std::u16string text, ContentParser::NSRange range,
                                                       std::u16string replacement, AXUIElement element, std::string app,
                                                       bool validateSelection,
                                                       std::optional<CorrectionProposal> proposal) override;
    platform::runtime::Task<ReplacementResult> replace(CorrectionProposal proposal, std::u16string replacement,
                                                       AXUIElement element, std::string app,
                                                       bool validateSelection) override;

    // What a keyboard selection read back: whether it holds the expected
    // text, and whether it also took the block break after it.
    struct Selection {
        bool matchesExpectedText = true;
        bool tookBlockBreak = false;
    };
    // Selects `range` of `element`: by keyboard at the end of a block or when
    // the expected text starts or ends with an emoji (then reads it back),
    // else through the attribute.
    platform::runtime::Task<Selection> selectText(std::string app, AXUIElement element, ContentParser::NSRange range,
                                                  std::u16string expectedText, bool isAtEndOfBlock);

private:
    Selection checkedSelection(const AXUIElement& element, std::u16string_view expectedText) const;
    platform::runtime::Task<ReplacementResult> replaceSelection(std::u16string expectedText,
                                                                ContentParser::NSRange range,
                                                                std::u16string replacement, AXUIElement element,
                                                                std::string app,
                                                                std::optional<CorrectionProposal> proposal);

    platform::foundation::Logger log_;
    KeyInputManager& keyInputManager_;
};

}  // namespace Scribora
