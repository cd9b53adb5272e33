// Named previews of the proposal cards, for tools/render-preview.

#include "Scribora/proposal-cards/CorrectionCardView.hpp"
#include "Scribora/proposal-cards/ParaphrasingCardState.hpp"
#include "Scribora/proposal-cards/ParaphrasingCardView.hpp"
#include "Scribora/proposal-cards/PremiumRecommendationCardView.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"
#include "Scribora/proposal-cards/ProposalCardView.hpp"
#include "platform/appkit/Event.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/Preview.hpp"

#include <memory>

namespace Scribora {
namespace {

using namespace platform::ui;
using MXCore::CoreReplacementProposal;
using Status = ParaphrasingCardState::Status;
using Proposals = ParaphrasingCardController::Proposals;

// Uses `category` for both parts of the rule's category and for the error's short description, so
// a preview needs one word for all of them.
MXCore::TextError engineError(const char* rule, const char* category) {
    MXCore::TextError error;
    error.rule.id = rule;
    error.rule.category = MXCore::Category{category, category};
    error.language.code = "en-US";
    error.shortDescription = category;
    return error;
}

// Gives the defaults the other builders start from: the message is the same whatever the title,
// the category is "Grammar", and an empty `values` leaves the proposal without replacements.
// Callers overwrite the fields that must differ.
CorrectionProposal correction(std::string title, std::string text, std::vector<std::optional<std::string>> values,
                              const char* rule = "GRAMMAR_RULE") {
    CorrectionProposal proposal;
    proposal.id = "preview";
    proposal.title = std::move(title);
    proposal.text = std::move(text);
    proposal.message = "Use \u201ca\u201d before a word that starts with a consonant sound.";
    for (auto& value : values) proposal.replacements.emplace_back(std::move(value));
    proposal.coreProposal = engineError(rule, "Grammar");
    return proposal;
}

View onCardBackground(View card, double width) {
    return card.frame(FrameOptions{.width = width}).background(Color::asset("color-bgnd-default"));
}

// The pieces are written by hand, not worked out from the text and its replacements; only "cat" is
// marked as added.
CorrectionProposal withDiffs() {
    auto proposal = correction("Agreement", "the the", {"the", "the the cat"});
    MXCore::TextDiff kept, doubled, added;
    kept.value = "the";
    doubled.value = "the the";
    added.value = "cat";
    added.added = true;
    proposal.textDiffs = {kept, doubled, added};
    return proposal;
}

// The paraphrasing card over a controller of its own, with the given state.
struct ParaphrasingPreview {
    // The state is made from the controller and the account, so both are declared ahead of it and
    // are released after it when the preview is destroyed.
    std::shared_ptr<StandInParaphrasingController> controller = std::make_shared<StandInParaphrasingController>();
    std::shared_ptr<ObservableAccountStatus> account = std::make_shared<ObservableAccountStatus>();
    std::shared_ptr<ParaphrasingCardState> state;

    ParaphrasingPreview(Proposals proposals, bool premium) {
        // Account, modes and proposals are filled in before the state is made, so it has them from
        // the start. Each mode id must be a known one, as the lookup's result is dereferenced.
        account->isPremium = premium;
        controller->availableModes() = {*ParaphrasingMode::withID("general"), *ParaphrasingMode::withID("formality"),
                                        *ParaphrasingMode::withID("paraphrase"), *ParaphrasingMode::withID("creative")};
        controller->proposals() = std::move(proposals);
        state = ParaphrasingCardState::make(SentenceRange::make({0, 42}), *controller, *account);
    }
    View body() const { return ParaphrasingCardView{*controller, state, *account}.body(); }
};

// The ids are random, so two calls give lists that differ; the previews call this inside once()
// and so keep one list across renders.
std::vector<ParaphrasingProposal> threeParaphrases() {
    const std::string source = "The meeting was moved because of the the storm.";
    const auto general = *ParaphrasingMode::withID("general");
    return {
        {platform::foundation::Uuid::random(), general, "The meeting was postponed due to the storm.", source, {}},
        {platform::foundation::Uuid::random(), general, "Because of the storm, the meeting was moved.", source, {}},
        {platform::foundation::Uuid::random(), general, "The storm forced us to move the meeting.", source, {}},
    };
}

// Made once, before the first render, so that drawing publishes nothing.
template <class Make>
View once(Make make) {
    // Each lambda has a type of its own, so each call site gets its own instance of this template
    // and its own static. `make` runs on the first call only; later renders reuse that preview.
    // One named function passed from two places would share a single preview.
    static auto preview = make();
    return preview->body();
}

// Gives each container preview a state apart from the shared one, which the panel previews change.
// It lives until the program ends because a static view is built over it.
ProposalCardState& containerState(bool alignTop) {
    auto* state = new ProposalCardState();
    state->activeProposal = ProposalCardState::ActiveProposal::correction(correction("Grammar", "an", {"a"}));
    state->alignTop = alignTop;
    return *state;
}

// The card as the panel shows it: the controller's own content, placed under
// its text by the controller and drawn at the panel's frame.
Preview inPanel(std::string name, CorrectionProposal proposal) {
    proposal.bounds = {platform::accessibility::Rect(200, 300, 60, 18)};
    return {std::move(name),
            [] {
                // The panel previews share this one view, since the lambda is the same for each;
                // what it shows is set by the callback below through the shared card state.
                static ProposalCardView content(ProposalCardState::shared());
                return content.body();
            },
            {ProposalCardWindow::kNarrowWidth, ProposalCardWindow::kNarrowHeight}, ColorScheme::light,
            [proposal](ViewHost& host) {
                // A one-point square at the pointer is tested against the screens, and the pointer
                // is moved only if none of them holds it. The new x of 220 falls within the text's
                // 200 to 260.
                const auto pointer = platform::appkit::Event::mouseLocation();
                if (!platform::appkit::Screen::holding({pointer.x, pointer.y, 1, 1}))
                    platform::appkit::Event::setMouseLocation({220, 590});
                auto& controller = ProposalCardController::shared();
                // The order matters: the correction is made active, then the card is placed, and
                // only then does the window's frame give the host its size, in place of the narrow
                // one passed above.
                controller.cardState.setActiveCorrection(proposal);
                controller.updateCardPosition(proposal.bounds, false);
                host.setSize(controller.window.frame().size());
            }};
}

// Read without the added "i" the pieces spell "definately", and without the "a" they spell
// "definitely", the first replacement.
CorrectionProposal definately() {
    auto proposal = correction("Spelling", "definately", {"definitely", "defiantly", "definably"}, "SPELLING_RULE");
    MXCore::TextDiff kept, removed, added, end;
    kept.value = "defin";
    removed.value = "a";
    added.value = "i";
    added.added = true;
    end.value = "tely";
    proposal.textDiffs = {kept, removed, added, end};
    return proposal;
}

// Sets the type and replaces the engine error the common builder gave, so the category reads
// "Clarity", not "Grammar".
CorrectionProposal recommendation() {
    auto proposal = correction("Wordy phrase", "in order to", {"to", "so as to"});
    proposal.type = RuleType::recommendation;
    proposal.coreProposal = engineError("WORDY", "Clarity");
    return proposal;
}

// A change row of about 425 points, wider than the narrow card.
CorrectionProposal longChange() {
    auto proposal = correction("Wordiness", "at this point in time", {"now, or at any later time the team agrees on"});
    MXCore::TextDiff removed, added;
    removed.value = "at this point in time";
    added.value = "now, or at any later time the team agrees on";
    added.added = true;
    proposal.textDiffs = {removed, added};
    return proposal;
}

// The proposals of the panel previews are built while this array is initialised; the bodies of the
// lambdas run at render time.
const PreviewRegistration previews[] = {
    PreviewRegistration(inPanel("cards.panel.correction", correction("Grammar", "an", {"a", "the", "one"}))),
    PreviewRegistration(inPanel("cards.panel.spelling-three-rows", definately())),
    PreviewRegistration(inPanel("cards.panel.recommendation", recommendation())),
    PreviewRegistration(inPanel("cards.panel.long-change", longChange())),
    PreviewRegistration({"cards.correction", [] {
        return onCardBackground(CorrectionCardView{correction("Grammar", "an", {"a", "the", "one"}), 3}.body(), 240);
    }}),
    PreviewRegistration({"cards.correction-diff-pieces", [] {
        return onCardBackground(CorrectionCardView{withDiffs(), 3}.body(), 240);
    }}),
    PreviewRegistration({"cards.correction-comma", [] {
        return onCardBackground(CorrectionCardView{correction("Punctuation", "However", {","}), 3}.body(), 240);
    }}),
    PreviewRegistration({"cards.correction-spelling", [] {
        return onCardBackground(
            CorrectionCardView{correction("Spelling", "recieve", {"receive", "relieve"}, "SPELLING_RULE"), 3}.body(), 240);
    }}),
    PreviewRegistration({"cards.correction-no-replacements", [] {
        return onCardBackground(CorrectionCardView{correction("Style", "very unique", {}), 3}.body(), 240);
    }}),
    PreviewRegistration({"cards.recommendation", [] {
        return onCardBackground(PremiumRecommendationCardView{recommendation(), 1}.body(), 240);
    }}),
    PreviewRegistration({"cards.paraphrasing-loading", [] {
        return once([] { return std::make_shared<ParaphrasingPreview>(Proposals::loading(), true); });
    }}),
    PreviewRegistration({"cards.paraphrasing-three", [] {
        return once([] { return std::make_shared<ParaphrasingPreview>(Proposals::loaded(threeParaphrases()), true); });
    }}),
    PreviewRegistration({"cards.paraphrasing-no-suggestions", [] {
        return once([] { return std::make_shared<ParaphrasingPreview>(Proposals::loaded({}), true); });
    }}),
    PreviewRegistration({"cards.paraphrasing-unsupported-language", [] {
        return once([] {
            auto preview = std::make_shared<ParaphrasingPreview>(Proposals::loaded({}), true);
            // Set after the state is made, so it replaces whatever status the empty list led to.
            preview->state->status = Status::unsupportedLanguage("nb");
            return preview;
        });
    }}),
    PreviewRegistration({"cards.paraphrasing-teaser", [] {
        return once([] {
            auto preview = std::make_shared<ParaphrasingPreview>(Proposals::loaded(threeParaphrases()), false);
            // The filter is put on formality though the three proposals are all general, and the
            // teaser flag is set directly rather than reached through use of the card.
            preview->controller->filterByMode() = *ParaphrasingMode::withID("formality");
            preview->state->shouldShowPremiumTeaser = true;
            return preview;
        });
    }}),
    PreviewRegistration({"cards.paraphrasing-upgrade-footer", [] {
        // Differs from the three-paraphrase preview in the premium flag alone.
        return once([] { return std::make_shared<ParaphrasingPreview>(Proposals::loaded(threeParaphrases()), false); });
    }}),
    PreviewRegistration({"cards.container-under", [] {
        // Static, so the container and its state are made once, at the first render; this preview
        // and the next differ only in alignTop.
        static ProposalCardView container(containerState(true));
        return container.body().background(Color::asset("color-bgnd-sunken"));
    }, {280, 260}}),
    PreviewRegistration({"cards.container-over", [] {
        static ProposalCardView container(containerState(false));
        return container.body().background(Color::asset("color-bgnd-sunken"));
    }, {280, 260}}),
};

}  // namespace
}  // namespace Scribora
