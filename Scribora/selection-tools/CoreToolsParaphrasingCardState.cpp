/*
 * Loads a paraphrase of the active proposal's sentences and turns the outcome into the card's
 * status. make() creates the state and calls start(), which launches the set-up of the mode list
 * and the first load, then subscribes to selectedMode so that a newly chosen mode loads again.
 * actualizeState() checks the length limits and calls loadProposals(), which answers from a shared
 * cache or asks the Checker, and throws when it has no result. These coroutines hop to the main
 * executor before touching the state. The settings carry the chosen mode and the order of modes
 * from one card to the next.
 */
#include "Scribora/selection-tools/CoreToolsParaphrasingCardState.hpp"

#include "MXCore/TextFieldError.hpp"
#include "Scribora/account/AccountController.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/proposal-cards/CardEvents.hpp"
#include "Scribora/proposal-cards/LastUsedParaphrasingModes.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/selection-tools/CoreToolAnalytics.hpp"
#include "Scribora/selection-tools/CoreToolsError.hpp"
#include "Scribora/selection-tools/LanguageDetector.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/runtime/Executor.hpp"

#include <algorithm>
#include <map>

namespace Scribora {

namespace foundation = platform::foundation;
namespace runtime = platform::runtime;
using MXCore::TextFieldError;
using Self = CoreToolsParaphrasingCardState;

namespace {

ParaphrasingMode generalForEveryLanguage() {
    return ParaphrasingMode{"general", ParaphrasingMode::SupportedLanguages::everyLanguage()};
}

// A missing id and an id that matches no known mode both fall back to the general mode.
ParaphrasingMode storedSelectedMode() {
    const auto id = SettingsStore::shared().defaults().string(SettingsKey::lastSelectedParaphrasingMode);
    if (!id) return generalForEveryLanguage();
    return ParaphrasingMode::withID(*id).value_or(generalForEveryLanguage());
}

std::string joinedIDs(const std::vector<ParaphrasingMode>& modes) {
    std::string joined;
    for (const auto& mode : modes) joined += (joined.empty() ? "" : ", ") + mode.id;
    return joined;
}

// "language" of the paraphrasing events: the detection's code, empty after a failure.
bool offersLanguage(const ParaphrasingMode& mode, MXCore::ParaphrasingLanguage language) {
    // A language in the premium set counts too. The account is not consulted, so a mode can be
    // listed for a user who may not run it.
    const auto& supported = mode.supportedLanguages;
    return supported.all || supported.nonPremium.contains(language) || supported.premium.contains(language);
}

}  // namespace

// Mixes the mode's id into the text's hash, so one text under two modes usually lands in different
// buckets.
std::size_t Self::CacheIDHash::operator()(const CacheID& key) const noexcept {
    const std::size_t seed = std::hash<std::string>()(key.input);
    return seed ^ (std::hash<std::string>()(key.mode.id) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

Self::Cache& Self::paraphrasingCache() {
    // One cache serves every card in the process, so reopening a card for the same text and mode
    // can reuse a result.
    static Cache cache(kCacheCapacity);
    return cache;
}

Self::CoreToolsParaphrasingCardState()
    : CoreToolCardState(appLogger("CoreToolsParaphrasingCardState"), "[status] updated: %s") {
    // Both properties are set directly, not through selectMode(), so creating a state writes
    // nothing to the settings. The card has modes to show before initializeModes() finishes.
    availableModes = initialAvailableModes();
    selectedMode = storedSelectedMode();
}

// start() is a separate step because shared_from_this() needs an owning shared_ptr, which does not
// exist yet inside the constructor.
std::shared_ptr<Self> Self::make() {
    auto state = std::make_shared<Self>();
    state->start();
    return state;
}

void Self::start() {
    (void)runtime::spawn(runtime::Executor::main(), [self = shared_from_this()] { return self->initializeModes(); });
    (void)runtime::spawn(runtime::Executor::main(), [self = shared_from_this()] { return self->actualizeState(); });
    // The subscriptions belong to this object. A strong pointer in their closures would form a
    // cycle and keep the state alive for good.
    const std::weak_ptr<Self> weak = weak_from_this();
    selectedMode.publisher()
        .removeDuplicates()
        .sink([weak](const ParaphrasingMode& mode) {
            if (auto self = weak.lock()) {
                (void)runtime::spawn(runtime::Executor::main(), [self, mode] { return actualizeThenMove(self, mode); });
            }
        })
        .store(subscriptions_);
    selectedMode.publisher()
        .sink([weak](const ParaphrasingMode& mode) {
            if (auto self = weak.lock()) self->trackModeChange(mode);
        })
        .store(subscriptions_);
}

// Takes the state and the mode by value, so both live in the coroutine's frame until it ends, even
// if the card closes meanwhile. The mode is moved into the visible range once the load is over.
runtime::Task<void> Self::actualizeThenMove(std::shared_ptr<Self> self, ParaphrasingMode mode) {
    auto actualizing = self->actualizeState();
    co_await actualizing;
    self->moveModeIntoVisibleRange(mode);
}

void Self::selectMode(ParaphrasingMode mode) {
    // The setting is written before the property, so code that reacts to the property finds the
    // new id stored.
    SettingsStore::shared().defaults().set(SettingsKey::lastSelectedParaphrasingMode, foundation::PropertyValue(mode.id));
    // Name and id are copied first because `mode` is moved from before the log line.
    const std::string title = mode.localizedName();
    const std::string id = mode.id;
    selectedMode = std::move(mode);
    log_.debug("[selectedMode] updated: %s - %s", title, id);
}

void Self::setAvailableModes(std::vector<ParaphrasingMode> modes) {
    const std::string ids = joinedIDs(modes);
    availableModes = std::move(modes);
    log_.debug("[availableModes] updated: %s", ids);
}

// Null and an empty list both mean no restriction: the restriction is cleared, the selection stays
// and the result is false.
bool Self::setFixedModes(std::optional<std::vector<ParaphrasingMode>> modes) {
    if (!modes || modes->empty()) {
        fixedModes = std::nullopt;
        return false;
    }
    auto first = modes->front();
    fixedModes = std::move(modes);
    // This also stores the id, so an initializeModes() that runs later finds the fixed mode as the
    // stored one.
    selectMode(std::move(first));
    return true;
}

// Without a stored order the list holds just the stored mode, so it is never missing the selected
// one.
std::vector<ParaphrasingMode> Self::initialAvailableModes() {
    if (auto stored = lastUsedParaphrasingModes(SettingsStore::shared())) return *stored;
    return {storedSelectedMode()};
}

// Narrows the known modes to those for the detected language, puts the ones used before in front,
// and selects the stored mode or a substitute.
runtime::Task<void> Self::initializeModes() {
    co_await runtime::hopTo(runtime::Executor::main());
    const auto detection = LanguageDetector::shared().sourceLanguage.get();
    const auto* variant = detection.supportedVariant();
    const auto language = variant ? ParaphrasingMode::paraphrasingLanguage(*variant) : std::nullopt;
    if (!language) {
        log_.error("%s > ERROR: Language %s is not supported.", "initializeModes()", detection.description());
        // An unsupported language leaves an empty list and the selected mode as it was.
        setAvailableModes({});
        co_return;
    }

    std::map<std::string, std::size_t> positions;
    const auto initial = initialAvailableModes();
    for (std::size_t i = 0; i < initial.size(); ++i) positions[initial[i].id] = i;

    std::vector<ParaphrasingMode> modes;
    for (const auto& mode : ParaphrasingMode::allModes()) {
        if (offersLanguage(mode, *language)) modes.push_back(mode);
    }
    // Modes with a stored position come first, in that order, and the others follow by sortIndex.
    // With "b, a" stored and a, b, c offered, the result is b, a, c.
    std::stable_sort(modes.begin(), modes.end(), [&](const ParaphrasingMode& a, const ParaphrasingMode& b) {
        const auto x = positions.find(a.id);
        const auto y = positions.find(b.id);
        if (x != positions.end() && y != positions.end()) return x->second < y->second;
        if (x != positions.end() || y != positions.end()) return x != positions.end();
        return a.sortIndex() < b.sortIndex();
    });
    setAvailableModes(modes);

    const auto stored = storedSelectedMode();
    const auto kept = std::find_if(modes.begin(), modes.end(), [&](const auto& mode) { return mode.id == stored.id; });
    // If the language does not offer the stored mode, the first in the list replaces it, and
    // selectMode() stores that choice too. With no modes at all the general one is selected.
    if (kept != modes.end()) selectMode(*kept);
    else selectMode(modes.empty() ? generalForEveryLanguage() : modes.front());
}

// Brings a mode hidden behind the visible ones into the last visible place, and remembers the new
// order. Returning early, for a short list or a mode already visible, stores nothing.
void Self::moveModeIntoVisibleRange(const ParaphrasingMode& mode) {
    if (availableModes->size() < maxVisibleModesCount) return;
    const auto& modes = availableModes.get();
    const auto found = std::find_if(modes.begin(), modes.end(), [&](const auto& m) { return m.id == mode.id; });
    // The index is taken now because setAvailableModes() replaces the vector that `modes` and
    // `found` refer to.
    const auto index = static_cast<std::size_t>(found - modes.begin());
    if (found != modes.end() && index < maxVisibleModesCount) return;
    if (found != modes.end()) {
        auto moved = modes;
        moved.erase(moved.begin() + static_cast<std::ptrdiff_t>(index));
        setAvailableModes(moved);
        // If four modes were visible, one at index 6 would go to index 3, and those at 3 to 5
        // would each move back by one.
        moved.insert(moved.begin() + static_cast<std::ptrdiff_t>(maxVisibleModesCount - 1), mode);
        setAvailableModes(moved);
    }
    setLastUsedParaphrasingModes(SettingsStore::shared(), availableModes.get());
    SettingsStore::shared().defaults().set(SettingsKey::lastSelectedParaphrasingMode, foundation::PropertyValue(mode.id));
}

// Runs one load from start to status. Results and failures are first collected in `outcome`, since
// a coroutine cannot wait inside a catch block, and are shown after the hop back to the main
// executor.
runtime::Task<void> Self::actualizeState() {
    co_await runtime::hopTo(runtime::Executor::main());
    selectedSentenceRange = ProposalCardState::shared().activeProposal->combinedSentenceRange();
    // Without sentences the length is 0, which passes both limits; loadProposals() then throws
    // emptySource. A length equal to a limit is still accepted.
    const std::int64_t length = selectedSentenceRange.get() ? selectedSentenceRange.get()->range.length : 0;
    if (length > kCharactersLimit) {
        setStatus(CoreToolStatus::premiumCharactersLimitReached());
        co_return;
    }
    if (length > kFreeCharactersLimit && !AccountController::shared().isPremium.get()) {
        setStatus(CoreToolStatus::freeUserCharactersLimitReached());
        co_return;
    }
    setStatus(CoreToolStatus::loading());

    // loadProposals asks for the mode selected now.
    const std::string requestModeID = selectedMode->id;
    std::optional<CoreToolStatus> outcome;
    std::optional<ParaphrasingMode> resultMode;
    try {
        auto loading = loadProposals();
        auto [proposal, mode] = co_await loading;
        outcome = CoreToolStatus::proposal(proposal.text, proposal.proposal);
        resultMode = mode;
    } catch (const CoreToolsError& error) {
        outcome = CoreToolStatus::forFailure(error);
        // forFailure() may give a status other than an error, and that is not reported. Neither is
        // a failure for a mode the user has already left.
        if (outcome->is<CoreToolStatus::Error>() && requestModeID == selectedMode->id) {
            reportAndLogError("Load proposals failed", error,
                              {"Scribora/CoreToolsParaphrasingCardState", "actualizeState()", __LINE__});
        }
    } catch (const TextFieldError& error) {
        if (error.category() == TextFieldError::Category::tooManyRequests) {
            outcome = CoreToolStatus::tooManyRequests();
        } else if (error.category() == TextFieldError::Category::premiumNeeded) {
            outcome = CoreToolStatus::premiumTeaser();
        } else {
            outcome = CoreToolStatus::error();
            if (requestModeID == selectedMode->id) {
                reportAndLogError("Load proposals failed", error,
                                  {"Scribora/CoreToolsParaphrasingCardState", "actualizeState()", __LINE__});
            }
        }
    } catch (const std::exception& error) {
        // The general handler must come last: handlers are tried in order, and CoreToolsError is a
        // std::exception as well.
        outcome = CoreToolStatus::error();
        if (requestModeID == selectedMode->id) {
            reportAndLogError("Load proposals failed", error,
                              {"Scribora/CoreToolsParaphrasingCardState", "actualizeState()", __LINE__});
        }
    }
    co_await runtime::hopTo(runtime::Executor::main());
    // A run for the mode selected since is under way: its outcome, not this one, is the card's.
    if (requestModeID != selectedMode->id) {
        // If the user goes from mode A to mode B during the request, A's result ends here and B's
        // own run sets the status.
        log_.debug("%{public}s > dropped the outcome for the mode left", "actualizeState()");
        co_return;
    }
    // `outcome` is set by the try block or by whichever handler ran, so it holds a value here.
    setStatus(std::move(*outcome));
}

// Returns the paraphrase with the mode it was made for. Failures leave as exceptions, which
// actualizeState() turns into a status.
runtime::Task<std::pair<ParaphrasingProposal, ParaphrasingMode>> Self::loadProposals() {
    constexpr const char* method = "loadProposals()";
    co_await runtime::hopTo(runtime::Executor::main());
    // Copied once, so the cache key, the request and the returned pair name the same mode even if
    // the selection changes during a wait.
    const ParaphrasingMode mode = selectedMode.get();
    log_.debug("%s > for: %s", method, mode.id);
    const auto requestID = foundation::Uuid::random();

    const auto sentence = selectedSentenceRange.get();
    if (!sentence) {
        log_.error("%s > Did NOT send request: selected sentence is nil", method);
        throw CoreToolsError::emptySource();
    }
    auto cutting = Checker::shared().textForSentenceRange(sentence);
    const auto text = co_await cutting;
    const auto focus = AXMonitor::shared().focus.get();
    if (!focus || !text) throw CoreToolsError::emptySource();

    const auto detection = LanguageDetector::shared().sourceLanguage.get();
    std::optional<MXCore::ParaphrasingLanguage> language;
    // The detection has three outcomes: a supported variant, which may still have no paraphrasing
    // language, a code that is not supported, or a failure. Just the first can go on to a request.
    if (const auto* variant = detection.supportedVariant()) {
        language = ParaphrasingMode::paraphrasingLanguage(*variant);
        if (!language) {
            log_.error("%s > Did NOT send request: Language not supported: %{public}s", method, variant->languageName());
            throw CoreToolsError::unsupportedLanguage(variant->languageName());
        }
    } else if (const auto* code = detection.unsupportedLanguageCode()) {
        log_.error("%s > Did NOT send request: Language %s is not supported", method, *code);
        throw CoreToolsError::unsupportedLanguage(*code);
    } else {
        log_.error("%s > Did NOT send request: Language detection failed: %{public}s", method, detection.description());
        throw CoreToolsError::languageDetectionFailed(detection.failureException());
    }

    // The key needs the sentences' text, not their position, so the same words elsewhere find the
    // same entry.
    const CacheID key{foundation::toUtf8(*text), mode};
    if (auto cached = paraphrasingCache().value(key)) {
        log_.debug("%s > Did NOT send request: loaded paraphrasing from cache.", method);
        co_return std::make_pair(std::move(*cached), mode);
    }
    log_.debug("%s > SENDING REQUEST: %s > \n%s", method, method, key.input);
    setStatus(CoreToolStatus::loading());

    auto asking = Checker::shared().getParaphrasingProposal(*text, *language, mode, focus->app.appInfo.bundleID,
                                                            requestID);
    ParaphrasingProposal proposal = co_await asking;
    co_await runtime::hopTo(runtime::Executor::main());
    // Applying an empty paraphrase would delete the sentences.
    if (foundation::trimmingWhitespaceAndNewlines(std::string_view(proposal.proposal)).empty()) {
        throw CoreToolsError::emptyResult();
    }
    log_.debug("%s > RETURNS: %s", method, proposal.text);
    // Stored after the check for an empty result, so an empty answer is asked for again next time.
    paraphrasingCache().insert(key, proposal);
    co_return std::make_pair(std::move(proposal), mode);
}

void Self::trackModeChange(const ParaphrasingMode& mode) {
    // This relies on the publisher calling back while selectedMode still holds the old mode:
    // `left` is the previous mode and `mode` the new one. An equal id is no change and is not
    // tracked.
    const ParaphrasingMode& left = selectedMode.get();
    if (mode.id == left.id) return;
    Tracker::shared().trackEvent(TrackerEvent::pphr_interaction, TrackerEventContext::toolbox, false,
                                 TrackerEventType::user, focusedAppBundleID(), std::nullopt,
                                 Tracker::Properties{
                                     {"action", "opened-new-mode"},
                                     {"actionSource", "clicked-pphr-mode"},
                                     {"modelId", 0},
                                     {"language", detectedLanguageForEvents()},
                                     {"mode", std::string(mode.serverName())},
                                     {"strength", mode.strength()},
                                     {"previousMode", std::string(left.serverName())},
                                 });
}

void Self::trackAppliedSuggestion() {
    const ParaphrasingMode& mode = selectedMode.get();
    // submissionId is sent as null when there is none, so the key is present either way.
    Tracker::Properties properties{
        {"action", "selected-sentence-from-beam"},
        {"actionSource", "clicked-apply"},
        {"mode", std::string(mode.serverName())},
        {"submissionId", valueOrNull(submissionId ? std::optional(submissionId->uuidString()) : std::nullopt)},
        {"modelId", 0},
        {"language", detectedLanguageForEvents()},
        {"strength", mode.strength()},
    };
    // Adds to the map in place, so it has to come before the event is sent.
    addActiveSentenceProperties(properties);
    Tracker::shared().trackEvent(TrackerEvent::pphr_interaction, TrackerEventContext::toolbox, false,
                                 TrackerEventType::user, focusedAppBundleID(), std::nullopt, properties);
}

void Self::trackCopiedSuggestion() {
    trackCopiedSentenceFromBeams();
}

}  // namespace Scribora
