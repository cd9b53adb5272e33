/*
 * Builds the card as a column of header, body and footer from the controller's published values
 * and the card state's status and flags. The views are short-lived values: body() reads the
 * current state, and the observe() calls tie the result to later changes. Click handlers therefore
 * hold copies, or a reference to the controller, rather than a pointer to the view. A click on a
 * paraphrase goes through ParaphrasingProposalView::apply(), which reports the event and then runs
 * the action that asks the controller for the write.
 */
#include "Scribora/proposal-cards/ParaphrasingCardView.hpp"

#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/proposal-cards/CardEvents.hpp"
#include "Scribora/proposal-cards/ParaphrasingFilterView.hpp"
#include "Scribora/settings-store/SimpleDiff.hpp"
#include "Scribora/settings-window/PremiumTeaserView.hpp"
#include "platform/appkit/Pasteboard.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/foundation/Text.hpp"

namespace Scribora {

using namespace platform::ui;
using platform::runtime::Task;
using Status = ParaphrasingCardState::Status;

namespace {

// The callers choose only the event and whether the user or the system caused it: copying counts
// as the user's, the list appearing or disappearing as the system's.
void sendThreeBeamEvent(TrackerEvent event, TrackerEventType type) {
    Tracker::shared().trackEvent(event, TrackerEventContext::three_beam, false, type, focusedAppBundleID());
}

View statusMessage(const char* headlineKey, const char* descriptionKey) {
    return VStack(HorizontalAlignment::center, 4,
                  {
                      Text(localizedString(headlineKey))
                          .font(Font::custom("OpenSans-SemiBold", 14))
                          .foregroundColor(Color::asset("color-text-default")),
                      Text(localizedString(descriptionKey))
                          .font(Font::custom("OpenSans-Regular", 12))
                          .foregroundColor(Color::asset("color-text-subtle"))
                          .multilineTextAlignment(TextAlignment::center),
                  })
        .padding();
}

// The proposal and sentence are taken by value so that they live in the coroutine's frame while
// the write is pending, even if the card has been rebuilt. The controller is a reference and has
// to outlive the task.
Task<void> applyParaphrase(ParaphrasingCardController& controller, ParaphrasingProposal proposal,
                           SentenceRangeRef sentence) {
    auto applying = controller.apply(proposal, std::move(sentence));
    co_await applying;
}

}  // namespace

double ParaphrasingCardView::width() {
    const auto screen = platform::appkit::Screen::main();
    if (!screen) return 1024.0 / 3;
    // A screen 1440 wide gives 480; one 1920 wide would give 640 and is held at 500.
    return std::min(screen->frame.width / 3, kMaximumWidth);
}

View ParaphrasingCardView::SentenceNavigationView::body() const {
    const auto index = state.selectedSentenceIndex();
    const int count = state.sentenceRangesCount();
    // The buttons' handlers outlive this temporary view. Naming the controller makes them capture
    // it directly instead of capturing this.
    auto& controller = state;
    const auto arrow = [](const char* image) {
        return Image(image).renderingMode(ImageRenderingMode::templated).foregroundColor(Color::asset("color-text-default"));
    };
    // The index counts from zero and the label from one: index 1 of 5 reads 2/5 and both arrows
    // work, while index 0 disables the left one and index 4 the right. Without a selected sentence
    // the label is blank and neither comparison disables its arrow.
    return HStack({
                      Button(arrow("icon_left"), [&controller] { controller.navigateToPreviousSentence(); })
                          .buttonStyle(ButtonStyles::plain())
                          .disabled(index == 0)
                          .accessibilityIdentifier("PreviousSentence"),
                      Text(index ? std::to_string(*index + 1) + "/" + std::to_string(count) : std::string())
                          .font(Font::custom("OpenSans-Regular", 12))
                          .foregroundColor(Color::asset("color-text-default"))
                          .accessibilityIdentifier("SentenceCounter"),
                      Button(arrow("icon_right"), [&controller] { controller.navigateToNextSentence(); })
                          .buttonStyle(ButtonStyles::plain())
                          .disabled(index && *index == count - 1)
                          .accessibilityIdentifier("NextSentence"),
                  })
        .fixedSize()
        .padding(Edges::horizontal, 4)
        .observe(state.observable());
}

void ParaphrasingProposalView::apply() const {
    // The event reports the card's filter, not the mode of the paraphrase clicked, so under the
    // filter "all" the mode goes out as UNDEFINED.
    const ParaphrasingMode filter = paraphrasingController.filterByMode();
    const auto& range = cardState->sentenceRange->range;
    const auto location = static_cast<std::int64_t>(range.location);
    // The end index is exclusive: location 120 and length 30 give 120 and 150. A paraphrase
    // without a submission id sends an empty string.
    const Tracker::Properties properties{
        {"action", "selected-sentence-from-beam"},
        {"actionSource", "clicked-apply"},
        {"submissionId", proposal.submissionId ? proposal.submissionId->uuidString() : std::string()},
        {"modelId", 0},
        {"mode", filter.id == "all" ? std::string("UNDEFINED") : std::string(filter.serverName())},
        {"strength", filter.strength()},
        {"sentenceStartIndex", location},
        {"sentenceEndIndex", location + static_cast<std::int64_t>(range.length)},
        {"selectedSentenceCount", 1},
        {"totalSentences", Checker::shared().sentenceRanges->size()},
    };
    Tracker::shared().trackEvent(TrackerEvent::pphr_interaction, TrackerEventContext::toolbox, false,
                                 TrackerEventType::user, focusedAppBundleID(), std::nullopt, properties);
    // Runs after the event, whose properties were gathered before this write was asked for. An
    // empty std::function would throw when called, hence the test.
    if (applyAction) applyAction();
}

void ParaphrasingProposalView::copy() const {
    auto& pasteboard = platform::appkit::Pasteboard::general();
    // The pasteboard has to be cleared before new content is written. What goes on it is the plain
    // paraphrase, without the highlighting of the row.
    pasteboard.clearContents();
    pasteboard.setString(proposal.proposal);
    sendThreeBeamEvent(TrackerEvent::copied_sentence_from_beams, TrackerEventType::user);
}

View ParaphrasingProposalView::body() const {
    // The closures below can run after body() has returned, when this view may be gone, so they
    // work on a copy.
    const auto self = *this;
    // At most one flag is true. Entering the copy button sets row to false and copy to true;
    // moving back to the row reverses that. The highlight therefore marks the one action a click
    // would take, and the two accessibility words below are never joined.
    struct Hover {
        bool row = false, copy = false;
        bool operator==(const Hover&) const = default;
    };
    return WithState<Hover>(Hover{}, [self](Binding<Hover> hover) {
        // The difference is taken from the original text to the paraphrase, both as UTF-16. The
        // text keeps its full height within four lines, and the rectangular content shape makes
        // the padding and blank space clickable as well.
        const View change = Text(SimpleDiff::diff(platform::foundation::toUtf16(self.proposal.text),
                                                  platform::foundation::toUtf16(self.proposal.proposal),
                                                  Color::asset("color-brand-default")))
                                .lineLimit(4)
                                .multilineTextAlignment(TextAlignment::leading)
                                .fixedSize(false, true)
                                .frame(FrameOptions{.maxWidth = kInfinity, .alignment = Alignment::leading()})
                                .padding(EdgeInsets{8, 12, 8, 12})
                                .contentShape(Shape::rectangle());
        const View copyLabel = Image("icon_copy")
                                   .renderingMode(ImageRenderingMode::templated)
                                   .frame(FrameOptions{.maxHeight = kInfinity, .alignment = Alignment::leading()})
                                   .fixedSize(true, false)
                                   .padding(EdgeInsets{8, 12, 8, 12})
                                   .contentShape(Shape::rectangle())
                                   .background(hover.get().copy ? Color::asset("color-brand-subtle") : Color::clear());
        return HStack({
                          Button(change, [self] { self.apply(); })
                              .buttonStyle(ButtonStyles::plain())
                              .accessibilityIdentifier("ApplyParaphrase"),
                          Button(copyLabel, [self] { self.copy(); })
                              .buttonStyle(ButtonStyles::plain())
                              .help(localizedString("ErrorCardSRCopy"))
                              .onHover([hover](bool inside) { hover.set(Hover{!inside, inside}); })
                              .accessibilityIdentifier("CopyParaphrase"),
                      })
            .font(Font::custom("OpenSans-Regular", 12))
            .background(hover.get().row ? Color::asset("color-brand-subtle") : Color::clear())
            .onHover([hover](bool inside) { hover.set(Hover{inside, false}); })
            .accessibilityValue(std::string(hover.get().row ? "highlighted" : "") + (hover.get().copy ? "copy-highlighted" : ""));
    });
}

View ParaphrasingCardView::body() const {
    auto& controller = paraphrasingController;
    const auto state = cardState;
    const Status& status = state->status;

    const View header =
        HStack({
                   ParaphrasingFilterView{controller, state,
                                          [&controller](const ParaphrasingMode& mode) { controller.filterByMode() = mode; }}
                       .body(),
                   Spacer(),
                   status.is<Status::Proposals>() ? SentenceNavigationView{controller}.body() : EmptyView(),
               })
            .padding(4);

    View content;
    // The order matters: the teaser flag is tested first, so the teaser replaces the body even
    // when there are paraphrases to list.
    if (state->shouldShowPremiumTeaser) {
        content = PremiumTeaserView{controller.filterByMode(), account}.body();
    } else if (status.is<Status::UnsupportedLanguage>()) {
        content = statusMessage("CoreToolsStateLanguageNotSupportedHeadline", "CoreToolsStateLanguageNotSupportedDescription");
    } else if (const auto* list = status.proposalList()) {
        ViewList rows;
        for (const auto& proposal : *list) {
            // The row's action copies the proposal and shares the state, so both survive a rebuild
            // of the list. The paraphrase's own id lets the UI keep a row's hover state with its
            // paraphrase when the list changes.
            rows.push_back(VStack(HorizontalAlignment::center, 0,
                                  {
                                      Divider().overlay(Color::asset("color-border-subtle")),
                                      ParaphrasingProposalView{controller, state, proposal,
                                                               [&controller, proposal, state] {
                                                                   static_cast<void>(applyParaphrase(
                                                                       controller, proposal, state->sentenceRange));
                                                               }}
                                          .body()
                                          .accessibilityLabel(proposal.proposal),
                                  })
                               .id(proposal.id.uuidString()));
        }
        // The shown and hidden events are tied to this list and not to the card: going from
        // paraphrases to a message or the teaser reports hidden, although the card stays open.
        content = ScrollView(Axes::vertical,
                             VStack(HorizontalAlignment::center, 0, std::move(rows)).padding(Edges::bottom, 8), true)
                      .frame(FrameOptions{.minHeight = 140})
                      .onAppear([] { sendThreeBeamEvent(TrackerEvent::shown_three_beam_widget, TrackerEventType::system); })
                      .onDisappear([] { sendThreeBeamEvent(TrackerEvent::hidden_three_beam_widget, TrackerEventType::system); })
                      .accessibilityIdentifier("ParaphrasingProposalList");
    } else if (status.is<Status::Loading>()) {
        content = ProgressView().scaleEffect(0.5).padding().accessibilityIdentifier("ParaphrasingProgress");
    } else {
        // Covers both remaining cases: no paraphrases at all, and none for the chosen filter.
        content = statusMessage("CoreToolsStateNoParaphrasingSuggestionsHeadline",
                                "CoreToolsStateNoParaphrasingSuggestionsDescription");
    }

    ViewList footer{Image("icon_logo").renderingMode(ImageRenderingMode::templated).foregroundColor(
        Color::asset("color-brand-default"))};
    if (state->shouldShowPremiumFooter) footer.push_back(UpgradeToPremiumFooter{}.body());
    footer.push_back(Spacer());
    if (const auto& feedback = AppConstants::feedbackFormURL()) {
        footer.push_back(Link(Image("icon_feedback")
                                  .resizable()
                                  .renderingMode(ImageRenderingMode::templated)
                                  .scaledToFit()
                                  .frame(20, 20)
                                  .foregroundColor(Color::asset("color-text-default")),
                              feedback->absoluteString())
                             .accessibilityIdentifier("FeedbackLink"));
    }

    // Both sources are needed: the filter and sentence position change in the controller, the
    // status and premium flags in the card state. The width is worked out anew each time the body
    // is built.
    return VStack(HorizontalAlignment::center, 0,
                  {
                      header,
                      content,
                      HStack(std::move(footer)).padding(8).background(Color::asset("color-bgnd-sunken")),
                  })
        .foregroundColor(Color::asset("color-text-default"))
        .background(Color::asset("color-bgnd-default"))
        .frame(FrameOptions{.width = width()})
        .observe(controller.observable())
        .observe(*state);
}

}  // namespace Scribora
