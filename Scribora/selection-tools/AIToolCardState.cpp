/*
 * Turns a chosen AI tool and the active proposal's sentences into a status for the card. load
 * stores the inputs and hands over to dispatchLoadAIToolResponse, which checks the length and
 * spawns run; run awaits loadAIToolResponse and maps its result or exception to a CoreToolStatus.
 * The request suspends several times, so the state can change under it: the generation number
 * taken at dispatch decides at the end whether the outcome still counts. The tracking hooks read
 * the same submission id, tool and language that the request left behind.
 */
#include "Scribora/selection-tools/AIToolCardState.hpp"

#include "Scribora/checking/Checker.hpp"
#include "Scribora/proposal-cards/CardEvents.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/selection-tools/CoreToolAnalytics.hpp"
#include "Scribora/selection-tools/CoreToolsError.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/LocaleNames.hpp"
#include "backend/toolbox/CoreAITool.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/runtime/Executor.hpp"

#include <algorithm>

namespace Scribora {

namespace foundation = platform::foundation;
namespace runtime = platform::runtime;

AIToolCardState::AIToolCardState()
    : CoreToolCardState(appLogger("AIToolCardState"), "AIToolCardState.status updated: %s") {}

// The fields are filled before the dispatch because the limit check reads the range at once and
// the spawned run reads the tool later. The new submission id ties the events of this load
// together; calling dispatchLoadAIToolResponse directly keeps the old id.
void AIToolCardState::load(ToolDefinition definition) {
    setStatus(CoreToolStatus::loading());
    submissionId = foundation::Uuid::random();
    toolDefinition = std::move(definition);
    selectedSentenceRange = ProposalCardState::shared().activeProposal->combinedSentenceRange();
    dispatchLoadAIToolResponse();
}

void AIToolCardState::dispatchLoadAIToolResponse() {
    // Raised before the limit check, so a refused selection also outdates a request still in
    // flight. Otherwise that request could replace the limit notice with its own result.
    const auto generation = ++generation_;
    // A range of exactly 1000 units is sent, one of 1001 is refused. A missing range passes here
    // and fails later in loadAIToolResponse with noSentence, which the card shows as an error.
    if (selectedSentenceRange.get() && selectedSentenceRange.get()->range.length > kCharactersLimit) {
        setStatus(CoreToolStatus::aiToolsCharactersLimitReached());
        return;
    }
    setStatus(CoreToolStatus::loading());
    (void)runtime::spawn(runtime::Executor::main(),
                         [self = shared_from_this(), generation] { return run(self, generation); });
}

// Static with a shared_ptr by value: the coroutine frame owns the reference, so the state outlives
// each suspension.
runtime::Task<void> AIToolCardState::run(std::shared_ptr<AIToolCardState> self, std::uint64_t generation) {
    // Filled in the try block or a handler and published further down, since C++ doesn't allow
    // co_await inside a catch handler.
    std::optional<CoreToolStatus> outcome;
    try {
        auto loading = self->loadAIToolResponse();
        auto [input, result] = co_await loading;
        outcome = CoreToolStatus::proposal(std::move(input), std::move(result));
    } catch (const CoreToolsError& error) {
        self->log_.error("%s > %{public}s", "dispatchLoadAIToolResponse()", std::string(error.what()));
        outcome = CoreToolStatus::forFailure(error);
    } catch (const std::exception& error) {
        self->log_.error("%s > %{public}s", "dispatchLoadAIToolResponse()", std::string(error.what()));
        outcome = CoreToolStatus::error();
    }
    // An exception may arrive from wherever the tool was running, so the main executor is regained
    // before generation_ and the status are touched. Example: run 1 is waiting when a second
    // dispatch raises generation_ to 2; run 1 then compares 1 with 2 and leaves the status alone.
    co_await runtime::hopTo(runtime::Executor::main());
    // A tool picked since has the card now.
    if (generation != self->generation_) {
        self->log_.debug("%{public}s > dropped the outcome of an earlier run", "dispatchLoadAIToolResponse()");
        co_return;
    }
    self->setStatus(std::move(*outcome));
}

runtime::Task<std::pair<std::string, std::string>> AIToolCardState::loadAIToolResponse() {
    constexpr const char* method = "loadAIToolResponse()";
    co_await runtime::hopTo(runtime::Executor::main());
    // A copy, as is the range below: a later load may replace the published values while this
    // request is suspended.
    const auto definition = toolDefinition.get();
    if (!definition) {
        log_.error("%s > No tool definition set", method);
        throw CoreToolsError::emptyResult();
    }
    const auto sentence = selectedSentenceRange.get();
    if (!sentence) {
        log_.error("%s > Did NOT send request: selected sentence is nil", method);
        throw CoreToolsError::noSentence();
    }
    auto cutting = Checker::shared().textForSentenceRange(sentence);
    const auto text = co_await cutting;
    if (!text) {
        log_.error("%s > Did NOT send request: selected sentence has no text", method);
        throw CoreToolsError::noSentence();
    }

    const auto detection = LanguageDetector::shared().sourceLanguage.get();
    // Stored before the language is judged, so events can also report the code of a language that
    // is then refused.
    sourceLanguage = detection;
    std::string languageName;
    if (const auto* variant = detection.supportedVariant()) {
        const std::string code = variant->languageCode();
        // An absent list means the tool sets no restriction. With a list of "en" and "de", the
        // code "fr" throws and the card names "fr" as unsupported.
        const auto supported = definition->aiTool->supportedLanguageCodes();
        if (supported && std::find(supported->begin(), supported->end(), code) == supported->end()) {
            throw CoreToolsError::unsupportedLanguage(code);
        }
        // The tool is given the language's name in English, or the variant's own display name
        // where none is found.
        languageName = languageDisplayName(code, "en-US").value_or(variant->displayName());
    } else if (const auto* code = detection.unsupportedLanguageCode()) {
        log_.error("%s > Did NOT send request: Language %s is not supported", method, *code);
        throw CoreToolsError::unsupportedLanguage(*code);
    } else {
        log_.error("%s > Did NOT send request: Language detection failed: %@", method, detection.description());
        throw CoreToolsError::languageDetectionFailed(detection.failureException());
    }

    const std::string input = foundation::toUtf8(*text);
    auto generating = definition->aiTool->generate(definition->prompt, input, languageName);
    // Trimming serves the emptiness check alone: " \n" fails as emptyResult, while " Hi" is
    // returned with its leading space.
    std::string result = co_await generating;
    co_await runtime::hopTo(runtime::Executor::main());
    // Nothing to show, and applying it would delete the sentences.
    if (foundation::trimmingWhitespaceAndNewlines(std::string_view(result)).empty()) {
        log_.error("%s > Result is empty", method);
        throw CoreToolsError::emptyResult();
    }
    co_return std::make_pair(input, std::move(result));
}

void AIToolCardState::trackAppliedSuggestion() {
    const auto& definition = toolDefinition.get();
    Tracker::Properties properties{
        {"action", "selected-ai-tool-result"},
        {"actionSource", "clicked-apply"},
        {"submissionId", submissionId.uuidString()},
        {"aiToolId", valueOrNull(definition ? std::optional(definition->id) : std::nullopt)},
        {"modelId", 0},
        {"sourceLanguage", valueOrNull(detectedLanguageCode(sourceLanguage))},
    };
    // Reads the shared active proposal, so this event has to be sent while that proposal is still
    // set; applySuggestion calls the hook before it starts writing.
    addActiveSentenceProperties(properties);
    Tracker::shared().trackEvent(TrackerEvent::ai_tool_interaction, TrackerEventContext::toolbox, false,
                                 TrackerEventType::user, focusedAppBundleID(), std::nullopt, properties);
}

void AIToolCardState::trackCopiedSuggestion() {
    const auto& definition = toolDefinition.get();
    Tracker::Properties properties{
        {"action", "copy-ai-tool-result"},
        {"actionSource", "clicked-copy"},
        {"aiToolId", valueOrNull(definition ? std::optional(definition->id) : std::nullopt)},
        {"submissionId", submissionId.uuidString()},
    };
    Tracker::shared().trackEvent(TrackerEvent::ai_tool_interaction, TrackerEventContext::toolbox, false,
                                 TrackerEventType::user, focusedAppBundleID(), std::nullopt, properties);
}

}  // namespace Scribora
