/*
 * Keeps a translation card's status in step with the chosen target language and the active
 * proposal. start() restores the languages, dispatches a first load and subscribes; later changes
 * go through refresh, which sets the sentence range and dispatches a load. load awaits
 * loadTranslation, turns its result or exception into a status and drops it if the target has
 * changed meanwhile. Translations are cached in one shared map that is emptied when the proposal
 * changes. Language choices are written to the settings and reported to the tracker.
 */
#include "Scribora/selection-tools/TranslationCardState.hpp"

#include "Scribora/account/AccountController.hpp"
#include "Scribora/backend-service/SRBackendService.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/proposal-cards/CardEvents.hpp"
#include "Scribora/selection-tools/CoreToolAnalytics.hpp"
#include "Scribora/selection-tools/CoreToolsError.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/reactive/Combine.hpp"
#include "platform/runtime/Executor.hpp"

#include <algorithm>
#include <map>

namespace Scribora {

namespace foundation = platform::foundation;
namespace runtime = platform::runtime;
using MXCore::TranslationLanguage;
using SRServices::TranslatedText;
using ActiveProposal = ProposalCardState::ActiveProposal;

namespace {

// Used for tracking; the settings and the cache key take rawValue() instead.
std::string codeOf(TranslationLanguage language) { return std::string(language.code()); }

// A load that found the range it reads over the limits when it ran.
struct SelectionOverLimit : std::exception {
    const char* what() const noexcept override { return "SelectionOverLimit"; }
};

}  // namespace

std::size_t TranslationCardState::CacheIDHash::operator()(const CacheID& key) const noexcept {
    std::size_t seed = 0;
    for (const auto* part : {&key.input, &key.sourceLanguage, &key.targetLanguage}) {
        // Mixing in the shifted seed makes the order of the parts count, so en to de and de to en
        // normally give different hashes. For the input, the first part, the seed is still 0 and
        // the shifted terms vanish.
        seed ^= std::hash<std::string>()(*part) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    }
    return seed;
}

// One map for the instances of this class together: when one card sees a new proposal and clears
// it, the others lose their entries too.
TranslationCardState::Cache& TranslationCardState::translationCache() {
    static Cache cache;
    return cache;
}

TranslationCardState::TranslationCardState()
    : CoreToolCardState(appLogger("TranslationCardState"), "TranslationCardState.status updated: %s") {}

// start() relies on weak_from_this and shared_from_this, which need a shared_ptr that already owns
// the object, so it cannot run in the constructor and follows here.
std::shared_ptr<TranslationCardState> TranslationCardState::make() {
    auto state = std::make_shared<TranslationCardState>();
    state->start();
    return state;
}

void TranslationCardState::start() {
    loadLanguagesState();
    // A missing entry and a stored value that matches no language both fall back to en.
    const auto stored = SettingsStore::shared().defaults().string(SettingsKey::coreToolsTargetLanguage);
    targetLanguage = stored ? TranslationLanguage::fromRawValue(*stored).value_or(TranslationLanguage::en)
                            : TranslationLanguage::en;
    const TranslationLanguage creationLanguage = targetLanguage.get();
    dispatchLoadTranslations();

    // subscriptions_ belongs to this object and holds the closures, so a shared_ptr in them would
    // keep the object alive through itself. Once the state is gone, lock() gives null and the
    // sinks do nothing.
    const std::weak_ptr<TranslationCardState> weak = weak_from_this();
    targetLanguage.publisher()
        .sink([weak](const TranslationLanguage& language) {
            if (auto self = weak.lock()) self->saveLanguagesState(language);
        })
        .store(subscriptions_);
    // merge needs one value type, and the values can be dropped because refresh and the load read
    // the current proposal and target themselves.
    const auto unit = [](const auto&) { return true; };
    // Held by pointer so that the last proposal is remembered between calls, whichever copy of the
    // closure runs.
    auto lastSeen = std::make_shared<std::optional<ActiveProposal>>(currentProposal);
    platform::reactive::merge(targetLanguage.publisher().map(unit),
                              ProposalCardState::shared().activeProposal.publisher().map(unit))
        .receiveOnMain()
        .sink([weak, lastSeen](bool) {
            if (auto self = weak.lock()) self->refresh(*lastSeen);
        })
        .store(subscriptions_);
    targetLanguage.publisher()
        .sink([weak, creationLanguage](const TranslationLanguage& language) {
            if (auto self = weak.lock()) self->trackLanguageChange(language, creationLanguage);
        })
        .store(subscriptions_);
}

void TranslationCardState::loadLanguagesState() {
    std::map<std::string, std::size_t> positions;
    if (const auto stored = SettingsStore::shared().defaults().stringArray(SettingsKey::coreToolsLanguages)) {
        for (std::size_t i = 0; i < stored->size(); ++i) positions[(*stored)[i]] = i;
    }
    const auto& all = TranslationLanguage::allCases();
    std::vector<TranslationLanguage> languages(all.begin(), all.end());
    // Languages with a stored position come first, in stored order; the others keep their order
    // from allCases because the sort is stable. With cases a, b, c, d and c, a stored, the result
    // is c, a, b, d. Stored names that match no language have no effect, since it is the known
    // cases that are sorted.
    std::stable_sort(languages.begin(), languages.end(), [&](TranslationLanguage a, TranslationLanguage b) {
        const auto x = positions.find(std::string(a.rawValue()));
        const auto y = positions.find(std::string(b.rawValue()));
        if (x != positions.end() && y != positions.end()) return x->second < y->second;
        return x != positions.end() && y == positions.end();
    });
    supportedLanguages = std::move(languages);
}

void TranslationCardState::saveLanguagesState(TranslationLanguage language) {
    constexpr const char* method = "saveLanguagesState(targetLanguage:)";
    auto languages = supportedLanguages.get();
    const auto found = std::find(languages.begin(), languages.end(), language);
    // A language outside the first displayLanguagesCount places moves to the front and those
    // before it shift down by one. Were the count 3, picking e from a, b, c, d, e would give e, a,
    // b, c, d, while picking b would leave the list alone.
    if (found != languages.end() && static_cast<std::size_t>(found - languages.begin()) >= displayLanguagesCount) {
        languages.erase(found);
        languages.insert(languages.begin(), language);
        supportedLanguages = languages;
        log_.debug("%s > swapped language %s to first position", method, std::string(language.rawValue()));
    }
    // Written whether or not the list moved. start() reads the target back and loadLanguagesState
    // the order, both by raw value, so the two sides must keep to that form.
    auto defaults = SettingsStore::shared().defaults();
    defaults.set(SettingsKey::coreToolsTargetLanguage, foundation::PropertyValue(std::string(language.rawValue())));
    foundation::PropertyValue::Array names;
    std::string listed;
    for (const auto& each : languages) {
        names.emplace_back(std::string(each.rawValue()));
        listed += (listed.empty() ? "" : ", ") + std::string(each.rawValue());
    }
    defaults.set(SettingsKey::coreToolsLanguages, foundation::PropertyValue(std::move(names)));
    log_.debug("%s > languages %s ", method, "[" + listed + "]");
}

void TranslationCardState::refresh(std::optional<ActiveProposal>& lastSeen) {
    const ActiveProposal proposal = ProposalCardState::shared().activeProposal.get();
    // A change of target alone leaves the proposal equal, so the cache survives and a return to an
    // earlier language can be served from it. A new proposal, or none seen yet, empties it.
    if (!lastSeen || !(*lastSeen == proposal)) {
        translationCache().clear();
        currentProposal = proposal;
    }
    lastSeen = proposal;
    if (proposal.coreToolsMenuSentenceRanges()) {
        // Set before dispatching, because the limit check and the load both read the range from
        // this property.
        selectedSentenceRange = proposal.combinedSentenceRange();
        dispatchLoadTranslations();
    } else {
        setStatus(CoreToolStatus::error());
    }
}

// The absolute limit is tested first, since it holds for premium users as well. Both comparisons
// are strict: were the limits 1000 and 100, a length of 1000 would pass for a premium user and
// give the free limit to others, and 1001 would give the absolute limit to both. A missing range
// counts as length 0.
std::optional<CoreToolStatus> TranslationCardState::limitStatus() const {
    const std::int64_t length = selectedSentenceRange.get() ? selectedSentenceRange.get()->range.length : 0;
    if (length > kCharactersLimit) return CoreToolStatus::premiumCharactersLimitReached();
    if (length > kFreeCharactersLimit && !AccountController::shared().isPremium.get()) {
        return CoreToolStatus::freeUserCharactersLimitReached();
    }
    return std::nullopt;
}

void TranslationCardState::dispatchLoadTranslations() {
    // Tested before anything is spawned, so an oversized selection shows its notice at once.
    if (auto limit = limitStatus()) {
        setStatus(std::move(*limit));
        return;
    }
    (void)runtime::spawn(runtime::Executor::main(), [self = shared_from_this()] { return load(self); });
}

// Takes the owner by value: the coroutine frame holds the shared_ptr across its suspensions, so
// the state lives at least until the load ends.
runtime::Task<void> TranslationCardState::load(std::shared_ptr<TranslationCardState> self) {
    constexpr const char* method = "dispatchLoadTranslations()";
    co_await runtime::hopTo(runtime::Executor::main());
    // loadTranslation translates into the target of this moment.
    const TranslationLanguage requestLanguage = self->targetLanguage.get();
    // co_await is not allowed inside a catch handler, so the handlers just record the outcome
    // here; the hop to the main executor and the status change follow the try block.
    std::optional<CoreToolStatus> outcome;
    // Stays empty when loadTranslation throws; requestLanguage then takes its place in the
    // comparison below.
    std::optional<TranslationLanguage> resultLanguage;
    try {
        auto loading = self->loadTranslation();
        auto [record, language] = co_await loading;
        resultLanguage = language;
        // A missing record and a translation of nothing but whitespace are treated alike, as an
        // error.
        const bool empty = !record || foundation::trimmingWhitespaceAndNewlines(std::string_view(record->translation)).empty();
        if (empty) {
            self->log_.info("%s > translation empty", method);
            outcome = CoreToolStatus::error();
        } else {
            outcome = CoreToolStatus::proposal(record->text, record->translation);
        }
    } catch (const SelectionOverLimit&) {
        // The refresh that set the range has shown its limit.
        co_return;
    } catch (const CoreToolsError& error) {
        self->log_.error("%s > %{public}s", method, std::string(error.what()));
        outcome = CoreToolStatus::forFailure(error);
    } catch (const std::exception& error) {
        self->log_.error("%s > %{public}s", method, std::string(error.what()));
        outcome = CoreToolStatus::error();
    }
    co_await runtime::hopTo(runtime::Executor::main());
    // A change of target has started a load of its own: its outcome, not this one, is the card's.
    if (resultLanguage.value_or(requestLanguage) != self->targetLanguage.get()) {
        // For instance, a load begun for de that ends after a switch to fr gets here, because de
        // is no longer the target.
        self->log_.debug("%{public}s > dropped the outcome for the language left", method);
        co_return;
    }
    self->setStatus(std::move(*outcome));
}

// Returns the record together with the language it was translated into, so that load can compare
// that language with the target when the result arrives. The failures found here leave as
// exceptions; an answer without records leaves as nullopt.
runtime::Task<std::pair<std::optional<TranslatedText>, TranslationLanguage>> TranslationCardState::loadTranslation() {
    constexpr const char* method = "loadTranslation()";
    co_await runtime::hopTo(runtime::Executor::main());
    // Read once, so that the cache key, the request and the returned pair agree even if the target
    // changes during an await.
    const TranslationLanguage requestLanguage = targetLanguage.get();
    const auto sentence = selectedSentenceRange.get();
    if (!sentence) {
        log_.error("%s > Did NOT send request: selected sentence is nil", method);
        throw CoreToolsError::noSentence();
    }
    // The load started before a refresh set the range: the limits hold for it too.
    if (limitStatus()) {
        log_.error("%s > Did NOT send request: the selection is over the character limit", method);
        throw SelectionOverLimit();
    }
    auto cutting = Checker::shared().textForSentenceRange(sentence);
    const auto text = co_await cutting;
    if (!text) {
        log_.error("%s > Result is empty", method);
        throw CoreToolsError::emptyResult();
    }

    sourceLanguage = LanguageDetector::shared().sourceLanguage.get();
    // This reference and the variant taken from it depend on sourceLanguage, a member that another
    // load may replace while this one is suspended; their last use comes before the next co_await.
    const auto& detection = *sourceLanguage;
    const auto* variant = detection.supportedVariant();
    // Three cases are told apart: a detected language without support, no usable detection at all
    // and, further down, a supported language that the translation service lacks.
    if (const auto* code = detection.unsupportedLanguageCode()) {
        log_.error("%s > Did NOT send request: Language %s is not supported", method, *code);
        throw CoreToolsError::unsupportedLanguage(*code);
    }
    if (!variant) {
        log_.error("%s > Did NOT send request: Language detection failed: %@", method, detection.description());
        throw CoreToolsError::languageDetectionFailed(detection.failureException());
    }
    const auto source = variant->translationLanguage();
    if (!source) {
        log_.error("%s > Did NOT send request:Language %s is not supportedby the translation service, refer to "
                   "`TranslationLanguage` cases.",
                   method, variant->languageName());
        throw CoreToolsError::unsupportedLanguage(variant->languageName());
    }

    const CacheID key{foundation::toUtf8(*text), variant->languageCode(), std::string(requestLanguage.rawValue())};
    // Looked up before the loading status is set and the focus is tested, so a known translation
    // appears without the placeholder, even when no app has focus.
    if (const auto cached = translationCache().find(key); cached != translationCache().end()) {
        log_.debug("%s > loaded translations from cache.", method);
        co_return std::make_pair(std::optional(cached->second), requestLanguage);
    }
    setStatus(CoreToolStatus::loading());
    if (!AXMonitor::shared().focus.get()) {
        log_.error("%s can not load translations, current app bundle ID is nil.", method);
        throw CoreToolsError::noActiveApp();
    }

    auto translating = SRBackendService::translate({key.input}, *source, requestLanguage);
    const auto records = co_await translating;
    // refresh empties the cache on the main executor, so the write below takes place there too.
    co_await runtime::hopTo(runtime::Executor::main());
    std::optional<TranslatedText> result;
    // One text was sent, so the first record is the answer. An empty answer is not cached, and the
    // next load asks again.
    if (!records.empty()) {
        result = records.front();
        log_.info("%s > \n%s", method, result->translation);
        translationCache()[key] = *result;
    }
    co_return std::make_pair(std::move(result), requestLanguage);
}

void TranslationCardState::trackLanguageChange(TranslationLanguage language, TranslationLanguage creationLanguage) {
    // A return to the language the card was created with is not reported: for a card opened with
    // de, a change to fr is sent and the change back to de is not.
    if (language == creationLanguage) return;
    Tracker::shared().trackEvent(TrackerEvent::tltr_interaction, TrackerEventContext::toolbox, false,
                                 TrackerEventType::user, focusedAppBundleID(), std::nullopt,
                                 Tracker::Properties{
                                     {"action", "changed-destination-language"},
                                     {"actionSource", "clicked-tltr-language"},
                                     {"modelId", 0},
                                     {"sourceLanguage", valueOrNull(detectedLanguageCode(sourceLanguage))},
                                     {"destinationLanguage", codeOf(language)},
                                     {"previousDestinationLanguage", codeOf(targetLanguage.get())},
                                 });
}

void TranslationCardState::trackAppliedSuggestion() {
    Tracker::Properties properties{
        {"action", "selected-sentence-from-beam"},
        {"actionSource", "clicked-apply"},
        {"submissionId", valueOrNull(submissionId ? std::optional(submissionId->uuidString()) : std::nullopt)},
        {"modelId", 0},
        {"sourceLanguage", valueOrNull(detectedLanguageCode(sourceLanguage))},
        {"destinationLanguage", codeOf(targetLanguage.get())},
    };
    // Adds to the same property set, so it has to come before the event is sent.
    addActiveSentenceProperties(properties);
    Tracker::shared().trackEvent(TrackerEvent::tltr_interaction, TrackerEventContext::toolbox, false,
                                 TrackerEventType::user, focusedAppBundleID(), std::nullopt, properties);
}

void TranslationCardState::trackCopiedSuggestion() {
    trackCopiedSentenceFromBeams();
}

}  // namespace Scribora
