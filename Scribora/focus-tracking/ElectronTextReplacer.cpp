#include "Scribora/focus-tracking/ElectronTextReplacer.hpp"

#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/TextExtensions.hpp"
#include "accessibility-extensions/AttributeRead.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"
#include "platform/appkit/Pasteboard.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Sleep.hpp"

#include <algorithm>
#include <chrono>

namespace Scribora {

namespace ax = AccessibilityExtensions;
using platform::runtime::Task;
using namespace std::chrono_literals;

namespace {

constexpr std::string_view kSlack = "com.tinyspeck.slackmacgap";
constexpr char16_t kInvisibleSeparator = u'\u2063';

bool startsOrEndsWithEmoji(std::u16string_view text) {
    if (text.empty()) return false;
    const std::u16string_view first = platform::foundation::graphemePrefix(text, 1);
    const std::size_t count = platform::foundation::graphemeCount(text);
    const std::u16string_view last = text.substr(platform::foundation::graphemePrefix(text, count - 1).size());
    return containsEmoji(first) || containsEmoji(last);
}

bool isInsideLink(const std::optional<CorrectionProposal>& proposal) {
    if (!proposal || !proposal->textPart) return false;
    return ax::ancestor(proposal->textPart->element, "AXLink").has_value();
}

// Presses of Shift+Right that select the range: one per user-perceived
// character of its text, and one per unit the range holds beyond that text.
std::int64_t caretStops(std::u16string_view expectedText, std::int64_t rangeLength) {
    const auto characters = static_cast<std::int64_t>(platform::foundation::graphemeCount(expectedText));
    return characters + std::max<std::int64_t>(0, rangeLength - static_cast<std::int64_t>(expectedText.size()));
}

// An editor shows an image inside a selection as U+FFFC; it stands for the
// one character the parse put there (an emoji, the placeholder).
bool showsExpectedText(std::u16string_view selected, std::u16string_view expected) {
    constexpr char16_t kObject = u'\uFFFC';
    if (selected.find(kObject) == std::u16string_view::npos) return selected == expected;
    while (!selected.empty() && !expected.empty()) {
        const std::u16string_view shown = platform::foundation::graphemePrefix(selected, 1);
        const std::u16string_view meant = platform::foundation::graphemePrefix(expected, 1);
        const bool standsFor = shown == std::u16string_view(&kObject, 1) &&
                               (containsEmoji(meant) || meant == u"\u2063" || meant == shown);
        if (!standsFor && shown != meant) return false;
        selected.remove_prefix(shown.size());
        expected.remove_prefix(meant.size());
    }
    return selected.empty() && expected.empty();
}

bool isOnlySpacesAndTabs(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit == u' ' || unit == u'\t'; });
}

}  // namespace

ElectronTextReplacer::ElectronTextReplacer()
    : log_(appLogger("ElectronTextReplacer")), keyInputManager_(KeyInputManager::shared()) {}

Task<ReplacementResult> ElectronTextReplacer::replace(CorrectionProposal proposal, std::u16string replacement,
                                                      AXUIElement element, std::string app, bool) {
    co_await platform::runtime::hopTo(platform::runtime::Executor::main());
    const auto range = elementRange(proposal, element);
    if (!range) co_return ReplacementResult::failure(ReplacerError::proposalTextPartNotFound);
    // Read before the proposal is moved: arguments are not evaluated in order.
    std::u16string expectedText = platform::foundation::toUtf16(proposal.text);
    auto replacing = replaceSelection(std::move(expectedText), *range, std::move(replacement), std::move(element),
                                      std::move(app), std::move(proposal));
    co_return co_await replacing;
}

Task<ReplacementResult> ElectronTextReplacer::replace(std::u16string text, ContentParser::NSRange range,
                                                      std::u16string replacement, AXUIElement element, std::string app,
                                                      bool, std::optional<CorrectionProposal> proposal) {
    co_await platform::runtime::hopTo(platform::runtime::Executor::main());
    auto replacing = replaceSelection(std::move(text), range, std::move(replacement), std::move(element),
                                      std::move(app), std::move(proposal));
    co_return co_await replacing;
}

Task<ReplacementResult> ElectronTextReplacer::replaceSelection(std::u16string expectedText, ContentParser::NSRange range,
                                                               std::u16string replacement, AXUIElement element,
                                                               std::string app,
                                                               std::optional<CorrectionProposal> proposal) {
    std::optional<AXUIElement> selectionElement;
    if (app == "notion.id") selectionElement = ax::firstDescendant(element, "AXStaticText");
    if (!selectionElement) selectionElement = ax::ancestor(element, "AXTextArea");
    if (!selectionElement) co_return ReplacementResult::failure(ReplacerError::parentNotFound);

    const bool isAtEndOfBlock = proposal && proposal->isAtEndOfBlock;
    ax::makeFocused(*selectionElement);
    auto selecting = selectText(app, *selectionElement, range, expectedText, isAtEndOfBlock);
    const Selection selection = co_await selecting;
    if (!selection.matchesExpectedText) co_return ReplacementResult::failure(ReplacerError::selectedTextValidationFailed);

    // The block break goes back only where the selection took it.
    if (app == "md.obsidian" && isAtEndOfBlock && selection.tookBlockBreak) replacement += u'\n';

    if (replacement.empty()) {
        keyInputManager_.pressDelete();
        // Deleting a doubled space takes a second press in these editors.
        if (isOnlySpacesAndTabs(expectedText)) keyInputManager_.pressDelete();
        co_return ReplacementResult::success();
    }
    const bool paste = (app == kSlack && !isInsideLink(proposal)) || replacement.find(u'\n') != std::u16string::npos ||
                       expectedText.find(u'@') != std::u16string::npos ||
                       platform::foundation::graphemeCount(replacement) > kMaxTypedCharacters;
    if (paste) keyInputManager_.insertWithPasteboard(replacement, platform::appkit::PasteboardType::string);
    else keyInputManager_.insertWithKeyEvent(replacement);
    co_return ReplacementResult::success();
}

Task<ElectronTextReplacer::Selection> ElectronTextReplacer::selectText(std::string app, AXUIElement element,
                                                                        ContentParser::NSRange range,
                                                                        std::u16string expectedText, bool isAtEndOfBlock) {
    if (isAtEndOfBlock || startsOrEndsWithEmoji(expectedText)) {
        ax::setSelectedTextRange(element, {range.location, 0});
        try {
            co_await platform::runtime::sleep(100ms);
        } catch (const platform::runtime::CancellationError&) {
        }
        // The editor moves one caret stop per press: a user-perceived
        // character, an image, a block break the range holds past the text.
        const std::int64_t count = caretStops(expectedText, range.length);
        log_.debug("%s > adjusted selection length for %ld emoji to %ld", "selectText",
                   static_cast<long>(emojiCount(expectedText)), static_cast<long>(count));
        if (const auto current = ax::selectedTextRange(element)) {
            auto moving = keyInputManager_.moveCursor(range.location - current->location);
            co_await moving;
        }
        auto extending = keyInputManager_.extendSelection(count);
        co_await extending;
        co_return checkedSelection(element, expectedText);
    }
    std::int64_t length = range.length;
    if (app == kSlack && expectedText.find(kInvisibleSeparator) != std::u16string::npos) {
        length = static_cast<std::int64_t>(std::count_if(expectedText.begin(), expectedText.end(),
                                                         [](char16_t unit) { return unit != kInvisibleSeparator; }));
    }
    ax::setSelectedTextRange(element, {range.location, length});
    co_return Selection{};
}

ElectronTextReplacer::Selection ElectronTextReplacer::checkedSelection(const AXUIElement& element,
                                                                       std::u16string_view expectedText) const {
    const auto selected = ax::getAttribute<std::u16string>(element, "AXSelectedText");
    if (selected && showsExpectedText(*selected, expectedText)) return Selection{};
    if (selected && !selected->empty() && selected->back() == u'\n' &&
        showsExpectedText(std::u16string_view(*selected).substr(0, selected->size() - 1), expectedText)) {
        return Selection{true, true};
    }
    // The selected text is the user's: only its length goes to the log.
    log_.error("%s > the selection does not hold the expected text (%ld units selected, %ld expected) > nothing written",
               "selectText", static_cast<long>(selected ? selected->size() : 0),
               static_cast<long>(expectedText.size()));
    return Selection{false, false};
}

}  // namespace Scribora
