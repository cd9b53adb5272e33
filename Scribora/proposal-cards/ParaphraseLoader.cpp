/*
 * Two subscriptions, to the active proposal and to the filter, both lead to load(). It fetches the
 * sentence's text, detects the language once per text, and asks the engine unless the cache entry
 * already holds or awaits that mode. publish() then turns the entry into the controller's
 * proposals. load() waits twice, and the card can move on each time, so it checks what is shown
 * before publishing. start() has to come first, because it sets the pointers that loading uses.
 */
#include "Scribora/proposal-cards/ParaphraseLoader.hpp"

#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/selection-tools/LanguageDetector.hpp"
#include "Scribora/settings-store/AppLogger.hpp"

#include <algorithm>
#include <stdexcept>

namespace Scribora {

using platform::runtime::Task;
using Proposals = ParaphrasingCardController::Proposals;

namespace {

// The engine's mode for a filter: "all" asks the general one.
ParaphrasingMode modeToAsk(const ParaphrasingMode& filter) {
    if (auto mode = ParaphrasingMode::withID(filter.id)) return *mode;
    // The lookup is dereferenced unchecked, so "general" has to remain a known mode identifier.
    return *ParaphrasingMode::withID("general");
}

bool isPremiumOnly(const ParaphrasingMode& mode, SupportedLanguageVariant variant) {
    // A mode open to all languages is not premium-only, nor is one asked for a variant without a
    // paraphrasing language. A language in both sets counts as free.
    if (mode.supportedLanguages.all) return false;
    const auto language = ParaphrasingMode::paraphrasingLanguage(variant);
    return language && mode.supportedLanguages.premium.contains(*language) &&
           !mode.supportedLanguages.nonPremium.contains(*language);
}

// The checking pipeline's paraphrase of the text, for the focused application.
Task<std::vector<ParaphrasingProposal>> askChecker(std::u16string text, SupportedLanguageVariant variant,
                                                   ParaphrasingMode mode, platform::foundation::Uuid submissionId) {
    const auto language = ParaphrasingMode::paraphrasingLanguage(variant);
    if (!language) throw std::invalid_argument("no paraphrasing in this language");
    // Read and copied before the wait, as the focus can change while the checker works. With
    // nothing focused the identifier is empty.
    const auto& focus = AXMonitor::shared().focus.get();
    std::string activeApp = focus ? focus->app.appInfo.bundleID : std::string();
    auto asking = Checker::shared().getParaphrasingProposal(std::move(text), *language, std::move(mode),
                                                            std::move(activeApp), submissionId);
    ParaphrasingProposal proposal = co_await asking;
    co_return std::vector<ParaphrasingProposal>{std::move(proposal)};
}

}  // namespace

ParaphraseLoader& ParaphraseLoader::shared() {
    static ParaphraseLoader loader;
    return loader;
}

ParaphraseLoader::ParaphraseLoader() : getParaphrasingProposal(askChecker), log_(appLogger("ParaphraseLoader")) {}

void ParaphraseLoader::start(ProposalCardState& cardState, ParaphrasingCardController& controller,
                             ObservableAccountStatus& account) {
    // Starting again first drops the old subscriptions, so one change does not trigger two loads.
    // The pointers are set before subscribing because the handlers use them.
    stop();
    cardState_ = &cardState;
    controller_ = &controller;
    account_ = &account;
    subscriptions_.push_back(cardState.activeProposal.sink(
        [this](const ProposalCardState::ActiveProposal& proposal) { activeProposalDidChange(proposal); }));
    subscriptions_.push_back(
        controller.filterByMode().sink([this](const ParaphrasingMode& mode) { filterDidChange(mode); }));
}

void ParaphraseLoader::stop() {
    subscriptions_.clear();
    shown_.reset();
    // This also discards answers still on their way: load() looks for its entry again after the
    // wait and ends if it is gone.
    cache_.clear();
    unsupportedRange_.reset();
    unsupportedLanguageOfRange_.reset();
}

std::optional<std::string> ParaphraseLoader::unsupportedLanguage(const SentenceRange& sentence) const {
    // Only the latest such sentence is remembered; for any other range the answer is none.
    if (unsupportedRange_ && *unsupportedRange_ == sentence.range) return unsupportedLanguageOfRange_;
    return std::nullopt;
}

// Compares ranges, not pointers, so a new object for the same range counts as the same sentence
// and does not load again.
bool ParaphraseLoader::isShown(const SentenceRange& sentence) const { return shown_ && shown_->range == sentence.range; }

void ParaphraseLoader::activeProposalDidChange(const ProposalCardState::ActiveProposal& proposal) {
    const auto* sentence = proposal.paraphrasingSentenceRange();
    if (!sentence) {
        shown_.reset();
        return;
    }
    if (isShown(**sentence)) return;
    // Set before load() starts, which gives up after its first wait if the sentence is not the one
    // shown.
    shown_ = *sentence;
    static_cast<void>(load(shown_, controller_->filterByMode()));
}

void ParaphraseLoader::filterDidChange(const ParaphrasingMode& mode) {
    // With no sentence shown there is nothing to load; the next one reads the filter for itself.
    if (shown_) static_cast<void>(load(shown_, mode));
}

void ParaphraseLoader::publish(const SentenceCache& cache, const ParaphrasingMode& shownMode) {
    // Looks for the mode really asked, so the filter "all" shows loading while "general" is
    // pending.
    if (std::ranges::find(cache.pendingModes, modeToAsk(shownMode).id) != cache.pendingModes.end())
        controller_->proposals() = Proposals::loading();
    else
        controller_->proposals() = Proposals::loaded(cache.proposals);
}

Task<void> ParaphraseLoader::load(SentenceRangeRef sentence, ParaphrasingMode filter) {
    auto cutting = Checker::shared().textForSentenceRange(sentence);
    const auto text = co_await cutting;
    // Another sentence may be shown by now, and publishing would overwrite its proposals.
    if (!isShown(*sentence)) co_return;
    if (!text) {
        log_.error("%{public}s > no text for the sentence", "load(sentence:filter:)");
        controller_->proposals() = Proposals::empty();
        co_return;
    }
    auto [entry, isNew] = cache_.try_emplace(*text);
    // Adding other entries to a std::map leaves this reference valid, but a stop() during the wait
    // below erases the entry, so it is not used after the engine's answer.
    SentenceCache& cache = entry->second;
    if (isNew) {
        cache.text = *text;
        const auto detected = LanguageDetector::detectLanguageLocally(*text, LanguageDetector::kConfidenceThreshold);
        const auto* variant = detected.supportedVariant();
        if (variant && ParaphrasingMode::paraphrasingLanguage(*variant)) cache.language = *variant;
        else if (variant) cache.unsupportedLanguage = std::string(variant->rawValue());
        else if (const auto* code = detected.unsupportedLanguageCode()) cache.unsupportedLanguage = *code;
        else cache.unsupportedLanguage = std::string();
    }
    if (!cache.language) {
        // Set on every load, not just for a new entry: the cache goes by text, and the same text
        // can stand at another range. It precedes publish(), so whoever reacts to the proposals
        // can already ask for the language.
        unsupportedRange_ = sentence->range;
        unsupportedLanguageOfRange_ = cache.unsupportedLanguage;
        publish(cache, filter);
        co_return;
    }
    const ParaphrasingMode mode = modeToAsk(filter);
    const bool asked = std::ranges::find(cache.answeredModes, mode.id) != cache.answeredModes.end() ||
                       std::ranges::find(cache.pendingModes, mode.id) != cache.pendingModes.end();
    // Without premium a premium-only mode shows the teaser instead.
    if (asked || (isPremiumOnly(mode, *cache.language) && !account_->isPremium)) {
        publish(cache, filter);
        co_return;
    }
    // Noted before the wait, so picking the same mode again meanwhile sends no second request.
    cache.pendingModes.push_back(mode.id);
    controller_->proposals() = Proposals::loading();
    std::vector<ParaphrasingProposal> received;
    bool failed = false;
    try {
        // Thrown inside the try, so an unset request is logged and handled like a failed one.
        if (!getParaphrasingProposal) throw std::runtime_error("no paraphrasing engine");
        auto asking = getParaphrasingProposal(*text, *cache.language, mode, platform::foundation::Uuid::random());
        received = co_await asking;
    } catch (const std::exception& error) {
        log_.error("%{public}s > paraphrasing in %{public}s failed: %s", "load(sentence:filter:)",
                   mode.id, error.what());
        failed = true;
    }
    // The entry may have gone with a stop(), and the card with another sentence.
    const auto still = cache_.find(*text);
    if (still == cache_.end()) co_return;
    // A failed mode is asked again the next time it is picked.
    std::erase(still->second.pendingModes, mode.id);
    if (!failed) {
        still->second.answeredModes.push_back(mode.id);
        // Paraphrases of all modes collect in one list, in the order the answers arrive, even if
        // the sentence is no longer shown.
        still->second.proposals.insert(still->second.proposals.end(), received.begin(), received.end());
    }
    // Uses the filter of this moment, not the one the load began with: if "general" answers after
    // the user switched to a mode still pending, the card stays on loading.
    if (isShown(*sentence)) publish(still->second, controller_->filterByMode().get());
}

}  // namespace Scribora
