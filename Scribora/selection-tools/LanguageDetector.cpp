/*
 * Finds the language of the active proposal's text along two paths, an on-device recogniser and a
 * backend request, and publishes what each gives in `sourceLanguage`. A new proposal spawns one
 * coroutine per path on the main executor; both have `Checker` cut the text and map the language
 * code through `resultForLanguageCode`. Detection failures travel as `DetectionResult` values, so
 * subscribers see them like any other result. The coroutines that publish hold a weak reference
 * and resolve it again after waiting, because the detector may be gone by then. Backend callers
 * share one task, kept in `detectLanguageTask_` until its answer is published.
 */
#include "Scribora/selection-tools/LanguageDetector.hpp"

#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "backend/networking/HTTPNetworking.hpp"
#include "backend/services/LanguageDetectionEndpoint.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/services/LanguageRecognizer.hpp"

#include <algorithm>

namespace Scribora {

namespace runtime = platform::runtime;
namespace foundation = platform::foundation;
using DetectionResult = LanguageDetector::DetectionResult;
using SRNetworking::NetworkingError;

namespace {

// The static functions have no instance and so cannot reach `log_`; they log through this one,
// built on first use.
const foundation::Logger& typeLog() {
    static const foundation::Logger log = appLogger("LanguageDetector");
    return log;
}

// The generic lambda compiles only while each alternative of `Error` has `what()`, so a new error
// type must bring one.
std::string errorName(const DetectionResult::Error& error) {
    return std::visit([](const auto& e) -> std::string { return e.what(); }, error);
}

}  // namespace

// ---- DetectionResult ------------------------------------------------------------

const std::string* DetectionResult::unsupportedLanguageCode() const {
    const auto* unsupported = std::get_if<Unsupported>(&value_);
    return unsupported ? &unsupported->languageCode : nullptr;
}

const DetectionResult::Error* DetectionResult::failureError() const {
    const auto* failure = std::get_if<Failure>(&value_);
    return failure ? &failure->error : nullptr;
}

std::exception_ptr DetectionResult::failureException() const {
    const auto* error = failureError();
    if (!error) return nullptr;
    // Visiting hands over the concrete type, so a rethrow can be caught as, say,
    // `CheckerGetTextFailure`; copying through a `std::exception` reference would slice that type
    // away.
    return std::visit([](const auto& e) { return std::make_exception_ptr(e); }, *error);
}

std::string DetectionResult::description() const {
    if (const auto* variant = supportedVariant()) return "variant(" + std::string(variant->variantCode()) + ")";
    if (const auto* code = unsupportedLanguageCode()) return "unsupported(" + *code + ")";
    // With the other two cases ruled out the value must be a failure, which is why the pointer is
    // not tested. A fourth case would need its own branch above.
    return "failure(" + errorName(*failureError()) + ")";
}

bool operator==(const DetectionResult& a, const DetectionResult& b) {
    // Equal indexes mean both sides hold the same case, so the pointers taken from `b` below
    // cannot be null.
    if (a.value_.index() != b.value_.index()) return false;
    if (const auto* variant = a.supportedVariant()) return *variant == *b.supportedVariant();
    if (const auto* code = a.unsupportedLanguageCode()) return *code == *b.unsupportedLanguageCode();
    const auto& x = *a.failureError();
    const auto& y = *b.failureError();
    if (x.index() != y.index()) return false;
    // Two networking errors with the same category and code are equal even if they differ in other
    // details, such as an underlying exception.
    if (const auto* networking = std::get_if<NetworkingError>(&x)) {
        const auto& other = std::get<NetworkingError>(y);
        return networking->category() == other.category() && networking->code() == other.code();
    }
    // The two remaining error types carry no data, so being of the same kind makes them equal.
    return true;
}

// ---- the detector -----------------------------------------------------------------

LanguageDetector& LanguageDetector::shared() {
    // Never deleted, so no destructor runs at process exit while other static objects are being
    // torn down.
    static auto* const detector = new LanguageDetector();
    return *detector;
}

LanguageDetector::LanguageDetector() : log_(appLogger("LanguageDetector")) { startObserving(); }

void LanguageDetector::startObserving() {
    // Clearing first lets this be called again, for instance after `stopObserving()`; a second set
    // of subscriptions would start the detections twice for each card.
    stopObserving();
    WeakSelf self(this);
    ProposalCardState::shared()
        .activeProposal.sink([self](const ProposalCardState::ActiveProposal& proposal) {
            if (auto* detector = self.get()) detector->activeProposalChanged(proposal.isNone());
        })
        .store(storage_);
    AXMonitor::shared()
        .selectedRange.sink([self](const std::optional<foundation::TextRange>&) {
            if (auto* detector = self.get()) detector->selectedRangeChanged();
        })
        .store(storage_);
}

// The proposal itself is not passed on: each coroutine reads the active one from
// `ProposalCardState` when it runs.
void LanguageDetector::activeProposalChanged(bool isNone) {
    // A closed card keeps the last language.
    if (isNone) return;
    // Neither is kept: each publishes when it completes, the on-device one first.
    WeakSelf self(this);
    (void)runtime::spawn(runtime::Executor::main(), [self] { return detectActiveProposalLocally(self); });
    (void)runtime::spawn(runtime::Executor::main(), [self] { return detectActiveProposalRemotely(self); });
}

void LanguageDetector::selectedRangeChanged() {
    const auto& focus = AXMonitor::shared().focus.get();
    if (!focus) return;
    const std::string& bundleID = focus->app.appInfo.bundleID;
    const auto blocked = SettingsStore::shared().blockedApps().value_or(std::vector<std::string>{});
    if (std::find(blocked.begin(), blocked.end(), bundleID) != blocked.end()) return;
    if (AppInfo::builtInExcludedBundleIDs().contains(bundleID)) return;
    // A selection in a checked application starts no detection of its own:
    // every card that opens on the selected sentences starts one.
}

DetectionResult LanguageDetector::resultForLanguageCode(const std::string& code) {
    // closestTo would match every variant with the empty code and answer the first.
    if (code.empty()) return DetectionResult::unsupported(code);
    if (const auto variant = SupportedLanguageVariant::closestTo(code)) return DetectionResult::variant(*variant);
    return DetectionResult::unsupported(code);
}

DetectionResult LanguageDetector::detectLanguageLocally(std::u16string_view text, double confidenceThreshold) {
    constexpr const char* method = "detectLanguageLocally(in:confidenceThreshold:)";
    const auto recognizer = platform::services::LanguageRecognizer::make();
    recognizer->processString(text);
    // Only the top hypothesis is requested, so the list holds the best guess or nothing.
    const auto hypotheses = recognizer->languageHypotheses(1);
    if (hypotheses.empty()) {
        typeLog().error("❌🗯️ %s > Failed to detect a language locally", method);
        return DetectionResult::failure(LanguageDetectionError());
    }
    const auto& [code, probability] = hypotheses.front();
    // The bound is inclusive: at a threshold of 0.9, a probability of 0.9 is accepted and 0.89
    // ends as a `LanguageDetectionError`.
    if (probability >= confidenceThreshold) {
        typeLog().info("🗯️ %s > detected %{public}s confidence %f", method, code, probability);
        return resultForLanguageCode(code);
    }
    // The excerpt is cut between graphemes, so a character built from several code units is not
    // split, and the format marks it private.
    typeLog().error("❌🗯️ %s > Confidence too low %f     for %{public}s\n    in %{private}s…", method, probability, code,
                    std::u16string(foundation::graphemePrefix(text, kLoggedTextCharacters)));
    return DetectionResult::failure(LanguageDetectionError());
}

runtime::Task<DetectionResult> LanguageDetector::detectLanguageLocally(SentenceRangeRef sentenceRange) const {
    co_await runtime::hopTo(runtime::Executor::main());
    auto cutting = Checker::shared().textForSentenceRange(std::move(sentenceRange));
    const auto text = co_await cutting;
    if (!text) {
        typeLog().error("❌🗯️ %s > Failed to get a text from sentence range", "detectLanguageLocally(in:)");
        co_return DetectionResult::failure(CheckerGetTextFailure());
    }
    // The callee takes a view into `text`; it runs to its end without suspending, while this frame
    // still owns the string.
    co_return detectLanguageLocally(*text, kConfidenceThreshold);
}

runtime::Task<DetectionResult> LanguageDetector::detectLanguageRemotely() {
    // This function is not a coroutine, so the slot is filled before it returns: two calls in a
    // row share one task even if neither has been awaited yet.
    if (!detectLanguageTask_) detectLanguageTask_ = createLanguageDetectionTask();
    return awaitRemoteDetection(WeakSelf(this), *detectLanguageTask_);
}

// The task is taken by value, so this caller keeps its own handle when another one empties the
// slot.
runtime::Task<DetectionResult> LanguageDetector::awaitRemoteDetection(WeakSelf self, runtime::Task<DetectionResult> task) {
    // One caller's end must not end the detection the others share.
    DetectionResult result = co_await runtime::awaitShared(task);
    auto* detector = self.get();
    if (!detector) co_return result;
    // Runs once per waiting caller. With two of them, both publish the same result; the first
    // empties the slot, and the second finds it empty or holding a newer detection and leaves it
    // alone.
    detector->sourceLanguage = result;
    // Only this detection's slot: a newer one started meanwhile stays shared.
    if (detector->detectLanguageTask_ && detector->detectLanguageTask_->state() == task.state()) {
        detector->detectLanguageTask_.reset();
    }
    co_return detector->sourceLanguage.get();
}

runtime::Task<DetectionResult> LanguageDetector::createLanguageDetectionTask() {
    co_await runtime::hopTo(runtime::Executor::main());
    // Read once, when the task runs; callers sharing the task get the answer for this reading.
    const auto sentenceRange = ProposalCardState::shared().activeProposal->combinedSentenceRange();
    if (!sentenceRange) {
        typeLog().debug("🗯️ LanguageDetectionTask > No selected sentence range");
        co_return DetectionResult::failure(CheckerGetTextFailure());
    }
    auto cutting = Checker::shared().textForSentenceRange(sentenceRange);
    const auto text = co_await cutting;
    if (!text) {
        typeLog().error("❌🗯️ LanguageDetectionTask > Failed to get a text from sentence range");
        co_return DetectionResult::failure(CheckerGetTextFailure());
    }

    // After the `try` exactly one of these is set. Both handlers only fill `failure`, so reporting
    // and returning happen in one place, and `*result` is reached only when a result was stored.
    std::optional<DetectionResult> result;
    std::optional<NetworkingError> failure;
    try {
        // The cache lifetime is 259200 seconds, which is three days.
        auto request = SRNetworking::HTTPNetworking::apiClient().request(SRServices::LanguageDetectionEndpoint(
            {foundation::toUtf8(*text)}, SRBase::PlatformType::desktop,
            SRNetworking::CacheTimeToLive{kBackendAnswerLifetimeSeconds}));
        const auto answer = co_await request;
        // Uses the same mapping as the on-device path, so an answer with an empty language becomes
        // unsupported, not a failure.
        result = resultForLanguageCode(answer.first.data.language);
    } catch (const NetworkingError& error) {
        failure = error;
    } catch (...) {
        // The client fails only with networking errors; anything else is one
        // too, so that no caller is left with an error instead of a result.
        failure = NetworkingError(NetworkingError::Category::unknownError, std::current_exception());
    }
    if (failure) {
        reportAndLogError("🗯️ Detect language failed", *failure,
                          {"Scribora/LanguageDetector", "createLanguageDetectionTask()", __LINE__});
        co_return DetectionResult::failure(*failure);
    }
    co_return *result;
}

runtime::Task<void> LanguageDetector::detectActiveProposalLocally(WeakSelf self) {
    const auto sentenceRange = ProposalCardState::shared().activeProposal->combinedSentenceRange();
    // Without a range this path publishes nothing and the last language stays; the backend path
    // publishes a `CheckerGetTextFailure` in the same situation.
    if (!sentenceRange) {
        typeLog().debug("🗯️ LanguageDetectionTask > No selected sentence range");
        co_return;
    }
    auto* detector = self.get();
    if (!detector) co_return;
    // This member coroutine reads no field of the detector, so it can finish even if the detector
    // is destroyed during the wait. Using a field after a suspension there would break that.
    auto detecting = detector->detectLanguageLocally(sentenceRange);
    DetectionResult result = co_await detecting;
    // Failures are published too: a low-confidence guess replaces the language of the previous
    // card.
    if (auto* live = self.get()) live->sourceLanguage = std::move(result);
}

runtime::Task<void> LanguageDetector::detectActiveProposalRemotely(WeakSelf self) {
    auto* detector = self.get();
    if (!detector) co_return;
    auto detecting = detector->detectLanguageRemotely();
    // The result is dropped here because `awaitRemoteDetection` has already published it.
    co_await detecting;
}

}  // namespace Scribora
