/*
 * Turns the checker's status into a number and the number into a row with a button. Each status
 * goes through countAfter(), which gives a new count or keeps the old one, and body() shows
 * nothing while the count is below 1. fixAll() does not touch the count itself, so the row changes
 * only when the checker publishes another status.
 */
#include "Scribora/web-editor/EditorAssistantFixAllButton.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/CorrectionHelper.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"
#include "Scribora/web-editor/EditorAssistantEvents.hpp"
#include "platform/appkit/Application.hpp"

namespace Scribora {

using namespace platform::ui;
namespace rt = platform::runtime;

EditorAssistantFixAllButtonViewModel::EditorAssistantFixAllButtonViewModel() {
    // Deliveries are queued for the main loop and could arrive after the view model is gone. The
    // sink therefore holds only a weak pointer to this token and drops the status when the lock
    // fails. The strong pointer is kept in cancellables_; without that the token would die at the
    // end of the constructor and no status would get through.
    auto alive = std::make_shared<EditorAssistantFixAllButtonViewModel*>(this);
    std::weak_ptr<EditorAssistantFixAllButtonViewModel*> weak = alive;
    Checker::shared()
        .status.publisher()
        .receiveOnMain()
        .sink([weak](const CheckerStatus& status) {
            const auto self = weak.lock();
            if (!self) return;
            if (const auto count = countAfter(status)) (*self)->regularErrorCount.set(*count);
        })
        .store(cancellables_);
    // The subscription's deliveries end with the view model.
    cancellables_.insert(platform::reactive::Cancellable([alive] {}));
}

std::optional<int> EditorAssistantFixAllButtonViewModel::countAfter(const CheckerStatus& status) {
    switch (status.kind()) {
        case CheckerStatus::Case::proposals: {
            const auto& available = status.available();
            // With 1 style, 0 punctuation, 2 grammar and 1 other proposal the count is 4.
            return available.style + available.punctuation + available.grammar + available.other;
        }
        case CheckerStatus::Case::checking:
        // A zero here would make the row vanish and come back on every check, as body() hides it
        // below 1.
        case CheckerStatus::Case::sentenceSplittingDone: return std::nullopt;
        case CheckerStatus::Case::error:
        case CheckerStatus::Case::blocked:
        case CheckerStatus::Case::appDisabled:
        // None of these statuses carries proposals to apply, so the count drops to 0 and the row
        // goes away.
        case CheckerStatus::Case::done: return 0;
    }
    return 0;
}

std::string EditorAssistantFixAllButton::countText(int count) { return count <= 99 ? std::to_string(count) : "99+"; }

AttributedText EditorAssistantFixAllButton::label(int count) {
    const std::string number = countText(count);
    const std::string text = replacingPlaceholder(localizedText("EditorAssistantAcceptAllGrammarLabel"), number);
    const std::string highlight =
        replacingPlaceholder(localizedText("EditorAssistantAcceptAllGrammarLabelHighlight"), number);
    // The highlight is a localized text of its own, searched for in the full label. A translation
    // whose highlight does not occur word for word gets a plain label. The empty case is tested
    // first because find() would match an empty text at position 0.
    const auto at = highlight.empty() ? std::string::npos : text.find(highlight);
    if (at == std::string::npos) return AttributedText(text);
    std::vector<TextRun> runs;
    // For "Fix 3 errors now" with the highlight "3 errors", at is 4 and the runs are "Fix ", "3
    // errors" and " now". A highlight at either end leaves no empty run beside it.
    if (at > 0) runs.push_back(TextRun{.text = text.substr(0, at)});
    runs.push_back(TextRun{.text = highlight, .color = Color::asset("color-semantic-error-default")});
    if (at + highlight.size() < text.size()) runs.push_back(TextRun{.text = text.substr(at + highlight.size())});
    return AttributedText(std::move(runs));
}

void EditorAssistantFixAllButton::fixAll() {
    static_cast<void>(rt::spawn(rt::Executor::main(), []() -> rt::Task<void> {
        // The key window gives up the keyboard before any fix is applied, so this has to stay
        // ahead of applyAllFixes().
        if (auto* key = platform::appkit::Application::shared().keyWindow()) key->resignKey();
        auto applying = CorrectionHelper::shared().applyAllFixes(std::nullopt);
        co_await applying;
        trackSuggestionCardInteraction({{"action", "accepted"}, {"actionSource", "accept_all_quick_fix"}});
    }));
}

View EditorAssistantFixAllButton::body() const {
    const int count = viewModel.regularErrorCount.get();
    if (count < 1) return EmptyView();
    const Shape surface = Shape::roundedRectangle(16, RoundedCornerStyle::continuous);
    // The button keeps its natural width, so a long translation is cut at the tail of the label
    // instead. The border is drawn over the whole row and ignores hits, which lets clicks reach
    // the button.
    return HStack(VerticalAlignment::center, 0,
                  {Fill(Shape::circle(), Color::asset("color-semantic-error-default")).frame(8, 8),
                   Text(label(count))
                       .font(Font::custom("OpenSans-SemiBold", 14))
                       .foregroundColor(Color::asset("color-text-default"))
                       .lineLimit(1)
                       .truncationMode(TruncationMode::tail)
                       .layoutPriority(1)
                       .padding(Edges::leading, 12)
                       .accessibilityIdentifier("EditorAssistantAcceptAllGrammarLabel"),
                   Spacer(),
                   Button(Text(localizedText("EditorAssistantAcceptAllButton")), [] { fixAll(); })
                       .buttonStyle(PrimaryButton{})
                       .fixedSize()
                       .accessibilityIdentifier("EditorAssistantAcceptAllButton")})
        .padding(EdgeInsets{12, 12, 12, 12})
        .frame(FrameOptions{.maxWidth = kInfinity, .alignment = Alignment::leading()})
        .background(Color::asset("color-bgnd-default"), surface)
        .overlay(Stroke(surface, Color::asset("color-border-subtle")).allowsHitTesting(false))
        .observe(viewModel)
        .accessibilityIdentifier("EditorAssistantFixAllButton");
}

}  // namespace Scribora
