/*
 * Translates the user's selection from the focused element's offsets into a range of the checker's
 * parsed text, and opens the smart reply for a mail thread. The selection is read from the
 * accessibility tree, matched with the text parts of the last parsed tree, and mapped at each end
 * through the part that holds it. A step that finds nothing logs the reason and gives no
 * selection. Word and Slack each need a correction of their own on the way.
 */
#include "Scribora/focus-tracking/UserSelectionHelper.hpp"

#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/TextPartRanges.hpp"
#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-store/TextExtensions.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "platform/foundation/Text.hpp"

#include <algorithm>

namespace Scribora {

namespace ax = AccessibilityExtensions;
using ContentParser::AXUIElement;
using ContentParser::rangeDescription;
using platform::foundation::toUtf8;

namespace {

// Excluded applications are tested first, without reading the settings. A blocked list that was
// never stored counts as empty.
bool isBlockedOrNeverChecked(const std::string& bundleID) {
    if (AppInfo::excludedBundleIDs().count(bundleID)) return true;
    const auto blocked = SettingsStore::shared().blockedApps().value_or(std::vector<std::string>{});
    return std::find(blocked.begin(), blocked.end(), bundleID) != blocked.end();
}

std::string describe(const std::vector<TextPart>& parts) {
    std::string text = "[";
    // The opening bracket alone has size 1, so the first part gets no comma before it.
    for (const auto& part : parts) text += (text.size() > 1 ? ", " : "") + part.description();
    return text + "]";
}

}  // namespace

UserSelectionHelper& UserSelectionHelper::shared() {
    static UserSelectionHelper* const helper = new UserSelectionHelper(Checker::shared(), AXMonitor::shared());
    return *helper;
}

UserSelectionHelper::UserSelectionHelper(Checker& checker, AXMonitor& axMonitor)
    : log_(appLogger("UserSelectionHelper")), checker_(checker), axMonitor_(axMonitor) {}

std::optional<ParsedSelection> UserSelectionHelper::calculateCurrentParsedSelection() const {
    constexpr const char* method = "calculateCurrentParsedSelection()";
    if (!axMonitor_.focus.get()) {
        log_.info("🍭 %s > no focus app", method);
        return std::nullopt;
    }
    // Copied as a string, so the name stays valid even if the focus changes during the calls
    // below.
    const std::string bundleID = axMonitor_.focus.get()->app.appInfo.bundleID;
    if (isBlockedOrNeverChecked(bundleID)) {
        log_.info("🍭 %s > app not enabled or not supported", method);
        return std::nullopt;
    }
    const auto& focus = axMonitor_.focus.get();
    const std::optional<AXUIElement> element = focus ? focus->element : std::nullopt;
    const std::optional<std::string> role = element ? ax::role(*element) : std::nullopt;
    if (!element || !role) {
        log_.info("🍭 %s > no focus element", method);
        return std::nullopt;
    }
    // For static texts and web areas the selection is read as text markers and converted to a
    // range; other roles give a plain range directly.
    const auto selected = (*role == "AXStaticText" || *role == "AXWebArea") ? ax::selectedTextMarkerRangeAsRange(*element)
                                                                            : ax::selectedTextRange(*element);
    if (!selected) {
        log_.error("🍭 %s > no selection in %s", method, *role);
        return std::nullopt;
    }
    const NSRange selection{selected->location, selected->length};

    // Without a parsed tree the list is empty, and the method ends at the test for overlapping
    // parts.
    std::vector<TextPart> parts = checker_.parsedTree ? checker_.parsedTree->allTextParts() : std::vector<TextPart>{};
    if (bundleID == "com.microsoft.Word" && *role == "AXTextArea") {
        // Word exposes every page's text area in one tree; only the focused one is being edited.
        std::erase_if(parts, [&](const TextPart& part) { return !(part.element == *element); });
        log_.debug("🍭 %s > filtered MS Word textparts: %s", method, describe(parts));
    }
    const auto taken = textPartsOverlappingElementRange(selection, parts);
    if (taken.empty()) {
        log_.error("🍭 %s > no text parts found for selection", method);
        return std::nullopt;
    }
    ParsedSelection result{{}, taken.front(), taken.back(), 0};
    // Each end is mapped as an empty range through its own part, because the selection may span
    // several parts and parsed offsets can differ from element offsets. If element offsets 10 and
    // 15 map to 4 and 9, the result is {4, 5}. The length comes from the mapped ends, not from the
    // selection.
    const std::int64_t start = result.startTextPart.parsedRangeForElementRange({selection.location, 0}).location;
    const std::int64_t end = result.endTextPart.parsedRangeForElementRange({selection.end(), 0}).location;
    result.range = {start, end - start};

    // The tree can be read here without a test, since the parts found above came from it.
    if (bundleID == "com.tinyspeck.slackmacgap") {
        // Slack's selected range runs one unit long for every emoji it holds.
        const std::u16string parsedText = checker_.parsedTree->parsedText();
        // Keeps substr within the text: a negative value would turn into a huge unsigned one, and
        // a start past the end would throw.
        if (result.range.location >= 0 && result.range.length >= 0 &&
            result.range.end() <= static_cast<std::int64_t>(parsedText.size())) {
            const std::u16string selectedText = parsedText.substr(static_cast<std::size_t>(result.range.location),
                                                                  static_cast<std::size_t>(result.range.length));
            const auto count = static_cast<std::int64_t>(emojiCount(selectedText));
            const NSRange before = result.range;
            // With two emojis, {20, 12} becomes {20, 10} and the adjustment is -2. The length
            // stops at 0, but the adjustment keeps the full count: length 1 with three emojis
            // gives 0 and -3.
            result.range.length = std::max<std::int64_t>(result.range.length - count, 0);
            result.lengthAdjustment = -count;
            log_.info("🍭🤪 %s > found %ld emojis in %s\n  adjusting range from %{public}s\n  to %{public}s", method,
                      count, toUtf8(selectedText), rangeDescription(before), rangeDescription(result.range));
        }
    }
    log_.info("🍭 %s > range: %{public}s", method, rangeDescription(result.range));
    return result;
}

// Acts on three states of answerOptions. When absent, the status is reset, an analysis of the
// thread is dispatched and the card is shown. When present but empty, a reply is generated at once
// and this method shows no card. When filled, the card is shown with no new analysis.
void UserSelectionHelper::triggerMailSmartReply() const {
    constexpr const char* method = "triggerMailSmartReply()";
    // The text serves only as a test that a thread exists; its content is not used here.
    if (!checker_.getFullText("com.apple.mail")) {
        log_.error("🍭 %s > no email thread", method);
        return;
    }
    auto& controller = MailSmartReplyController::shared();
    if (!controller.answerOptions) {
        // Reset before the dispatch, so the analysis does not start under the status of an earlier
        // reply.
        controller.status = SmartReplyStatus::initial();
        controller.dispatchAnalyzeMailThread(false);
    } else if (controller.answerOptions->empty()) {
        controller.dispatchGenerateMultiQuestionsReply();
        return;
    }
    ProposalCardController::shared().showMailSmartReplyCard();
}

}  // namespace Scribora
