/*
 * Turns the controller's modes, filter and paraphrases and the account's premium flag into the
 * status and two premium flags that the card's view observes. make() constructs the object and
 * then calls start(), which subscribes to those four values; a change in one of them runs
 * updateState() with the current value of the others it needs. That picks the status case, sets
 * the footer flag and leaves the teaser flag to a later turn. Empty and loading paraphrases end
 * the pass early, so both flags then keep their earlier values.
 */
#include "Scribora/proposal-cards/ParaphrasingCardState.hpp"

#include "Scribora/account/AccountController.hpp"
#include "Scribora/proposal-cards/ParaphraseLoader.hpp"
#include "Scribora/settings-store/AppLogger.hpp"

namespace Scribora {

using Status = ParaphrasingCardState::Status;
using platform::runtime::Task;

// Points into this status, so the pointer is valid only until the status is reassigned or
// destroyed.
const std::vector<ParaphrasingProposal>* Status::proposalList() const {
    const auto* shown = std::get_if<Proposals>(&value_);
    return shown ? &shown->proposals : nullptr;
}

std::string Status::debugDescription() const {
    // std::visit needs an overload for each case of Value; adding a case without one here stops
    // the build.
    struct Describe {
        std::string operator()(const UnsupportedLanguage& u) const {
            return "Language \"" + u.language + "\" is not supported.";
        }
        std::string operator()(const Proposals& p) const { return "Proposals: " + std::to_string(p.proposals.size()); }
        std::string operator()(const Empty&) const { return "Empty"; }
        std::string operator()(const EmptyForCurrentFilter&) const { return "Empty for current filter"; }
        std::string operator()(const Loading&) const { return "Loading"; }
    };
    return std::visit(Describe{}, value_);
}

ObservableAccountStatus& ParaphrasingCardState::defaultAccount() { return AccountController::shared(); }

std::shared_ptr<ParaphrasingCardState> ParaphrasingCardState::make(SentenceRangeRef sentence,
                                                                   ParaphrasingCardController& controller,
                                                                   ObservableAccountStatus& account,
                                                                   LanguageDetector& detector) {
    std::shared_ptr<ParaphrasingCardState> state(
        new ParaphrasingCardState(std::move(sentence), controller, account, detector));
    // Has to follow construction: weak_from_this() gives an empty pointer until a shared_ptr owns
    // the object, and the subscriptions could then never reach it.
    state->start();
    return state;
}

ParaphrasingCardState::ParaphrasingCardState(SentenceRangeRef sentence, ParaphrasingCardController& controller,
                                             ObservableAccountStatus& account, LanguageDetector& detector)
    : sentenceRange(std::move(sentence)), log_(appLogger("ParaphrasingCardState")), controller_(controller),
      account_(account), detector_(detector) {}

ParaphrasingCardState::~ParaphrasingCardState() { log_.info("%s", "deinit"); }

void ParaphrasingCardState::start() {
    // The controller recomputes the modes for every new card; its changes
    // come back through the subscriptions.
    static_cast<void>([](ParaphrasingCardController& controller) -> Task<void> {
        // The controller comes in as a parameter because the lambda object is gone at the end of
        // this statement; a capture would dangle if the coroutine resumed later.
        auto initializing = controller.initializeModes();
        co_await initializing;
    }(controller_));

    // The state owns its subscriptions, so a strong pointer in their callbacks would form a cycle
    // and keep it from being freed. The controller and account are plain references and must
    // outlive the state.
    std::weak_ptr<ParaphrasingCardState> weak = weak_from_this();
    auto& controller = controller_;
    auto& account = account_;
    subscriptionStorage_.push_back(controller.availableModes().sink([weak, &controller, &account](const auto&) {
        if (auto self = weak.lock()) self->updateState(controller.filterByMode(), controller.proposals(), account.isPremium);
    }));
    subscriptionStorage_.push_back(controller.filterByMode().sink([weak, &controller, &account](const ParaphrasingMode& m) {
        if (auto self = weak.lock()) self->updateState(m, controller.proposals(), account.isPremium);
    }));
    subscriptionStorage_.push_back(
        controller.proposals().sink([weak, &controller, &account](const ParaphrasingCardController::Proposals& p) {
            if (auto self = weak.lock()) self->updateState(controller.filterByMode(), p, account.isPremium);
        }));
    subscriptionStorage_.push_back(account.isPremium.sink([weak, &controller](bool isPremium) {
        if (auto self = weak.lock()) self->updateState(controller.filterByMode(), controller.proposals(), isPremium);
    }));
    log_.info("%s", "init(sentence:)");
}

void ParaphrasingCardState::setStatus(Status value) {
    log_.debug("ParaphrasingCardState.status updated: %s", value.debugDescription());
    status = std::move(value);
}

void ParaphrasingCardState::updateState(const ParaphrasingMode& filterByMode,
                                        const ParaphrasingCardController::Proposals& proposals, bool isPremium) {
    // Nothing to show: the loader may know that the language has no paraphrasing.
    const auto nothingToShow = [this] {
        if (auto language = ParaphraseLoader::shared().unsupportedLanguage(*sentenceRange))
            return Status::unsupportedLanguage(*language);
        return Status::empty();
    };
    if (proposals.isEmpty()) {
        auto next = nothingToShow();
        // Only the case is compared, so a repeated Empty isn't published again.
        if (next.value().index() != status->value().index()) setStatus(std::move(next));
        return;
    }
    if (proposals.isLoading()) {
        if (!status->is<Status::Loading>()) setStatus(Status::loading());
        return;
    }
    const auto& list = *proposals.data();
    if (list.empty()) {
        setStatus(nothingToShow());
    } else {
        std::vector<ParaphrasingProposal> selected;
        // The id "all" lets every paraphrase through. With modes a, b, a and the filter a, the
        // first and third remain, in the controller's order.
        for (const auto& proposal : list)
            if (filterByMode.id == "all" || proposal.mode.id == filterByMode.id) selected.push_back(proposal);
        setStatus(selected.empty() ? Status::emptyForCurrentFilter() : Status::proposals(std::move(selected)));
    }
    shouldShowPremiumFooter = !isPremium;
    // On a later turn, so that the detector's latest result is read.
    static_cast<void>([](std::shared_ptr<ParaphrasingCardState> self, bool premium, ParaphrasingMode mode) -> Task<void> {
        // The mode and flag are copies in the coroutine's own frame, so they keep this pass's
        // values even if the filter has changed by then.
        self->updatePremiumTeaser(premium, mode);
        co_return;
    }(shared_from_this(), isPremium, filterByMode));
}

void ParaphrasingCardState::updatePremiumTeaser(bool isPremium, const ParaphrasingMode& mode) {
    bool teaser = false;
    const auto result = detector_.sourceLanguage.get();
    // The teaser is for a user without premium whose text language the mode offers to premium
    // users alone. With premium {en, de} and nonPremium {en}, German text gives true and English
    // text false. A mode for all languages, or a result without a supported variant, gives false.
    if (const auto* variant = result.supportedVariant(); variant && !isPremium && !mode.supportedLanguages.all) {
        if (const auto language = ParaphrasingMode::paraphrasingLanguage(*variant))
            teaser = mode.supportedLanguages.premium.contains(*language) &&
                     !mode.supportedLanguages.nonPremium.contains(*language);
    }
    // Assigned on each call, so a teaser left from an earlier mode or language is taken away
    // again.
    shouldShowPremiumTeaser = teaser;
}

}  // namespace Scribora
