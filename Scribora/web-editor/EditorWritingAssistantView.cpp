/*
 * Draws the proposals held by the shared Checker and turns a change of selectedProposal into a
 * scroll and a new active correction. The cards get a binding to selectedProposal; a write through
 * it reaches EditorAssistantSelectionSync by subscription, which spawns bringMatchIntoView on the
 * main executor or, for an emptied selection, clears the active proposal in ProposalCardState.
 * View and sync object share one EditorAssistantState, so the list never calls the scrolling code
 * itself.
 */
#include "Scribora/web-editor/EditorWritingAssistantView.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/MatchNavigationHelper.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/web-editor/EditorAssistantEvents.hpp"
#include "Scribora/web-editor/EditorAssistantFixAllButton.hpp"
#include "Scribora/web-editor/EditorAssistantProposalCard.hpp"
#include "Scribora/web-editor/EditorAssistantLoadingView.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/ui/GeometryReader.hpp"
#include "platform/runtime/Sleep.hpp"

namespace Scribora {

using namespace platform::ui;
namespace rt = platform::runtime;

namespace {

// Pause between the first and the second activation of the same match in bringMatchIntoView.
constexpr auto kActivationRepeatDelay = std::chrono::milliseconds(500);

// The checker's proposal for the match made the active correction, if it holds one.
void activateCorrection(const std::string& id) {
    // Looked up by id at the time of the call: when the checker no longer holds the proposal, the
    // active correction stays as it was.
    if (const auto proposal = Checker::shared().correctionProposal(id))
        ProposalCardState::shared().setActiveCorrection(*proposal);
}

// Takes the match by value because the coroutine suspends twice and a reference could dangle by
// the time it resumes. The first activation waits for the scroll to end.
rt::Task<void> bringMatchIntoView(MXCore::TextError match) {
    ProposalCardController::shared().closeCard(false);
    if (auto* key = platform::appkit::Application::shared().keyWindow()) key->resignKey();
    auto scrolling = MatchNavigationHelper::shared().scrollToMatch(match, true);
    co_await scrolling;
    activateCorrection(match.id);
    // The scroll may still be settling in the other application: once more
    // when it has.
    try {
        co_await rt::sleep(kActivationRepeatDelay);
    } catch (const rt::CancellationError&) {
    }
    // Reached after a cancelled sleep too, since the exception is swallowed: the repeat then comes
    // early instead of being dropped.
    activateCorrection(match.id);
}

// One flag picks the picture, the text and the accessibility identifier together. The unlimited
// outer frame lets the content take up the whole tab.
View emptyState(bool hasNoText) {
    return VStack(HorizontalAlignment::center, 24,
                  {Image(hasNoText ? "illustration_binoculars" : "illustration_all_good")
                       .resizable()
                       .scaledToFit()
                       .frame(120, std::nullopt),
                   Text(localizedText(hasNoText ? "EditorAssistantStateNoText" : "EditorAssistantStateAllGood"))
                       .font(Font::custom("OpenSans-SemiBold", 16))
                       .foregroundColor(Color::asset("color-text-default"))
                       .multilineTextAlignment(TextAlignment::center)})
        .padding(16)
        .frame(FrameOptions{.maxWidth = kInfinity, .maxHeight = kInfinity})
        .accessibilityIdentifier(hasNoText ? "EditorAssistantStateNoText" : "EditorAssistantStateAllGood");
}

}  // namespace

EditorAssistantSelectionSync::EditorAssistantSelectionSync(std::shared_ptr<EditorAssistantState> state)
    : state_(std::move(state)) {
    // The first value delivered is skipped and never reaches selectionDidChange. The closure holds
    // a bare `this`, so the subscription is kept in a member and must not outlive the object.
    state_->selectedProposal.publisher()
        .dropFirst()
        .sink([this](const std::optional<MXCore::TextError>& selected) { selectionDidChange(selected); })
        .store(subscriptions_);
}

// Uses the same emptiness test as body(), so with no list on screen a changed selection neither
// scrolls, clears nor tracks anything.
void EditorAssistantSelectionSync::selectionDidChange(const std::optional<MXCore::TextError>& selected) {
    // Only while the list is shown.
    if (Checker::shared().correctionProposals.get().empty()) return;
    if (!selected) {
        auto& cardState = ProposalCardState::shared();
        // Written only when something is active, which spares the published value a change from
        // none to none.
        if (!cardState.activeProposal.get().isNone())
            cardState.activeProposal.set(ProposalCardState::ActiveProposal::none());
        return;
    }
    // The match is copied into the closure, as the task can run after this call has returned and
    // `selected` is gone.
    static_cast<void>(rt::spawn(rt::Executor::main(), [match = *selected]() -> rt::Task<void> {
        auto bringing = bringMatchIntoView(match);
        co_await bringing;
    }));
    // Sent without waiting for the scroll. With no focused application the event goes out without
    // a name.
    const auto appID = focusedApplicationID();
    Tracker::shared().trackEvent(TrackerEvent::selected_floating_sidebar_match, TrackerEventContext::floating_sidebar,
                                 false, TrackerEventType::user,
                                 appID ? std::optional<std::string>(AppInfo(*appID).normalizedName()) : std::nullopt);
}

View EditorWritingAssistantView::body() const {
    // Copied so that the closures below share ownership of the state instead of pointing into this
    // view value, which may be gone when they run.
    const auto state = assistantState;
    return WithStateObject<EditorAssistantSelectionSync>(
        [state] { return std::make_shared<EditorAssistantSelectionSync>(state); },
        [state](EditorAssistantSelectionSync&) {
    return WithStateObject<EditorAssistantFixAllButtonViewModel>(
               [] { return std::make_shared<EditorAssistantFixAllButtonViewModel>(); },
               [state](EditorAssistantFixAllButtonViewModel& model) {
                   auto& checker = Checker::shared();
                   const bool hasProposals = !checker.correctionProposals.get().empty();
                   // The loading view needs both conditions: with 3 proposals held, a new check
                   // leaves the list in place; with 0 it shows loading, and once the check is over
                   // the empty state.
                   if (checker.status.get().is(CheckerStatus::Case::checking) && !hasProposals)
                       return EditorAssistantLoadingView();
                   // A tree that was never parsed counts as no text, the same as an empty one.
                   if (!hasProposals) return emptyState(!checker.parsedTree || checker.parsedTree->isEmpty());
                   ViewList rows;
                   rows.push_back(EditorAssistantFixAllButton{appLogger("EditorAssistantFixAllButton"), model}.body());
                   auto selection = bind(state->selectedProposal);
                   for (const auto& match : checker.coreProposals) {
                       // Every card shares the one binding, so picking a card replaces the earlier
                       // pick. The match id gives the row its identity when the list changes
                       // around it.
                       rows.push_back(
                           EditorAssistantProposalCard{appLogger("EditorAssistantProposalCard"), match, selection}
                               .body()
                               .id(match.id));
                   }
                   const View list = VStack(HorizontalAlignment::leading, 8, std::move(rows)).padding(16);
                   // A short list starts at the top of the tab, not in its middle.
                   return GeometryReader([list](const GeometryProxy& proxy) {
                              // The minimum height is that of the tab: a list 200 high in a tab of
                              // 600 gets a frame of 600 and sits at its top, while one of 900
                              // exceeds the minimum and scrolls.
                              return ScrollView(Axes::vertical,
                                                list.frame(FrameOptions{.maxWidth = kInfinity,
                                                                        .minHeight = proxy.size.height,
                                                                        .alignment = Alignment::top()}),
                                                true);
                          })
                       .accessibilityIdentifier("EditorAssistantProposalList")
                       .observe(*state);
               })
        .observe(Checker::shared());
        });
}

}  // namespace Scribora
