#include "Scribora/focus-tracking/ParsedRangeReplacement.hpp"

#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/AXTextReplacer.hpp"
#include "Scribora/focus-tracking/BundleIdentifiers.hpp"
#include "Scribora/focus-tracking/ElectronTextReplacer.hpp"
#include "Scribora/focus-tracking/TextPartRanges.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "platform/foundation/TextRange.hpp"

#include <memory>

namespace Scribora {

namespace ax = AccessibilityExtensions;

platform::runtime::Task<std::optional<std::string>> replaceParsedRange(Checker& checker, AXMonitor& axMonitor,
                                                                       std::u16string newText,
                                                                       std::u16string replacedText,
                                                                       ContentParser::NSRange parsedRange) {
    co_await platform::runtime::hopTo(platform::runtime::Executor::main());
    const auto focus = axMonitor.focus.get();
    if (!focus || !focus->element) co_return std::string("There is no focused element");
    if (!checker.parsedTree) co_return std::string("The parsed range could not be mapped to the element");
    const std::string bundleID = focus->app.appInfo.bundleID;

    const auto mapped = textPartsForParsedRange(parsedRange, checker.parsedTree->allTextParts());
    if (mapped.elementRange.location == platform::foundation::kNotFound) {
        co_return std::string("The parsed range could not be mapped to the element");
    }
    // Word and Pages keep each page or text box in a text area of its own.
    platform::accessibility::AXUIElement element = *focus->element;
    if ((bundleID == BundleIDs::word || bundleID == BundleIDs::pages) && !mapped.parts.empty() &&
        ax::role(mapped.parts.front().element) == "AXTextArea") {
        element = mapped.parts.front().element;
    }

    std::unique_ptr<TextReplacer> replacer;
    if (isWebRuntimeApplication(bundleID)) replacer = std::make_unique<ElectronTextReplacer>();
    else replacer = std::make_unique<AXTextReplacer>();
    auto writing = replacer->replace(std::move(replacedText), mapped.elementRange, std::move(newText), element,
                                     bundleID, true, std::nullopt);
    const ReplacementResult result = co_await writing;
    if (const auto error = result.error()) co_return description(*error);
    co_return std::nullopt;
}

}  // namespace Scribora
