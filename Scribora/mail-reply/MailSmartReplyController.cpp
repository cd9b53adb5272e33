/*
 * Offers replies to the mail thread focused in Mail and writes the chosen one into the editor.
 * Changes of focus and checker status are turned into an availability; when that becomes active,
 * the thread is stored and analysed, and the result moves the status on to answer options, quick
 * replies or a generated reply. The proposal card drives the same status: opening it can start an
 * analysis or a generation, and leaving it sets the status back to initial. Analysis and
 * generation each have one task slot, and a new dispatch cancels the task in its slot first. Tasks
 * and subscriptions deliver on the main executor, where the observed properties are changed.
 */
#include "Scribora/mail-reply/MailSmartReplyController.hpp"

#include "ContentParser/AXContentParserMail.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/KeyInputManager.hpp"
#include "Scribora/focus-tracking/TextReplacer.hpp"
#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/proposal-cards/CardEvents.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"
#include "platform/appkit/Pasteboard.hpp"
#include "platform/foundation/Sha256.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/reactive/Combine.hpp"
#include "screen-overlay/FocusElementGeometry.hpp"

#include <algorithm>
#include <chrono>

namespace Scribora {

namespace ax = AccessibilityExtensions;
using platform::appkit::WeakRef;
using platform::reactive::Publisher;
using platform::reactive::Unit;
using platform::runtime::Task;
using ScreenOverlay::FocusElementGeometry;

namespace {

constexpr const char* kSmartReplyMailBundleID = "com.apple.mail";
// How long the availability must stay unchanged before it is acted on.
constexpr auto kSmartReplyAvailabilityQuiet = std::chrono::milliseconds(100);

// Drops the value, so that publishers of different types can be merged. The pipelines then read
// the current state themselves instead of relying on what was delivered.
template <class T>
Publisher<Unit> smartReplySignal(const Publisher<T>& source) {
    return source.map([](const T&) { return Unit{}; });
}

bool isCheckerBusyForSmartReply(const CheckerStatus& status) {
    using Case = CheckerStatus::Case;
    return status.is(Case::error) || status.is(Case::checking) || status.is(Case::blocked) ||
           status.is(Case::appDisabled);
}

}  // namespace

// The instance is created on first use and never deleted here, so its destructor does not run at
// process exit, when other shared objects may already be gone.
MailSmartReplyController& MailSmartReplyController::shared() {
    static MailSmartReplyController* const controller = new MailSmartReplyController();
    return *controller;
}

MailSmartReplyController::MailSmartReplyController()
    : log_("Mail Smart Reply", "MailSmartReplyController"),
      analysisCache_(std::make_unique<CappedCollection<AnalysisCacheItem>>(10)) {
    setupSubscriptions();
}

// Subscriptions go first, so that no delivery starts another task during the teardown. The task
// bodies hold this directly, not through a weak reference as the sinks do, hence the cancelling.
MailSmartReplyController::~MailSmartReplyController() {
    subscriptions_.clear();
    if (analyzeTask_) analyzeTask_->cancel();
    if (generateTask_) generateTask_->cancel();
}

// Compares counts, not question ids: with three questions, two answers give false and three give
// true. The check for emptiness matters when there are no options, since 0 == 0 would otherwise
// count as answered.
bool MailSmartReplyController::allQuestionsAnswered() const {
    const std::size_t questions = answerOptions ? answerOptions->size() : 0;
    return !selectedAnswers->empty() && selectedAnswers->size() == questions;
}

// ---- subscriptions ------------------------------------------------------------------

void MailSmartReplyController::setupSubscriptions() {
    // A second call must not add a second set of sinks, or each change would be handled twice.
    if (!subscriptions_.empty()) return;
    WeakRef<MailSmartReplyController> self(this);

    // The card's state at construction is no change of the card: the status
    // starts as initial, and a status set before that delivery stays.
    ProposalCardState::shared()
        .activeProposal.publisher()
        .dropFirst()
        .receiveOnMain()
        .sink([self](const ProposalCardState::ActiveProposal& active) {
            if (auto* controller = self.get()) {
                controller->handleActiveProposalChange(
                    std::holds_alternative<ProposalCardState::ActiveProposal::MailSmartReply>(active.value()));
            }
        })
        .store(subscriptions_);

    // Duplicates are removed before the debounce, so a repeated value does not restart the quiet
    // period: active at 0 ms and again at 60 ms is delivered at 100 ms, not at 160 ms. The sink
    // can still get the same value twice running: after a delivered active, a change to disabled
    // and back within 100 ms delivers active again, which starts a new submission.
    platform::reactive::merge(smartReplySignal(AXMonitor::shared().focus.publisher()),
                              smartReplySignal(Checker::shared().status.publisher()))
        .receiveOnMain()
        .map([self](Unit) {
            auto* controller = self.get();
            return controller ? controller->currentFeatureAvailability() : FeatureAvailability::unavailable;
        })
        .removeDuplicates()
        .debounce(kSmartReplyAvailabilityQuiet)
        .sink([self](FeatureAvailability availability) {
            if (auto* controller = self.get()) controller->handleFeatureAvailability(availability);
        })
        .store(subscriptions_);

    // The inputs are state that teaserPoint() reads, and any of them can show, move or hide the
    // teaser. The point is worked out anew each time, and teaserViewState is assigned only when
    // the outcome differs from the last one. Once the controller is gone, the outcome is hidden.
    platform::reactive::merge(smartReplySignal(FocusElementGeometry::shared().focusDisplayGeometry.publisher()),
                              smartReplySignal(UserEventHandler::shared().isDraggingWindow.publisher().removeDuplicates()),
                              smartReplySignal(featureAvailability.publisher()), smartReplySignal(status.publisher()))
        .receiveOnMain()
        .map([self](Unit) {
            auto* controller = self.get();
            const auto point = controller ? controller->teaserPoint() : std::nullopt;
            return point ? TeaserViewState::visible(*point) : TeaserViewState::hidden();
        })
        .removeDuplicates()
        .sink([self](const TeaserViewState& state) {
            if (auto* controller = self.get()) controller->teaserViewState = state;
        })
        .store(subscriptions_);
}

// Runs when the card's active proposal changes. Leaving the smart reply card discards the
// progress, so the next opening starts from initial. This is also how the status is reset after a
// reply is inserted, because applySmartReply() closes the card.
void MailSmartReplyController::handleActiveProposalChange(bool isMailSmartReply) {
    if (!isMailSmartReply) {
        status = SmartReplyStatus::initial();
        return;
    }
    // Other states are left alone, so quick replies that are already there stay when the card
    // opens. Answer options with an empty list mean there is nothing to ask, and the reply is
    // generated straight away.
    if (status->is(SmartReplyStatus::Case::initial)) {
        dispatchAnalyzeMailThread(false);
    } else if (status->is(SmartReplyStatus::Case::answerOptions) && status->options().empty()) {
        dispatchGenerateMultiQuestionsReply();
    }
}

// ---- availability and the teaser ------------------------------------------------------

MailSmartReplyController::FeatureAvailability MailSmartReplyController::currentFeatureAvailability() const {
    // Unavailable means that Mail is not focused; disabled means that it is, but a reply cannot be
    // offered now. Active needs an idle checker, a thread with text, a quoted earlier mail and no
    // text of the user's own. For example, a quote below a parsed text of "\n " is active, while
    // "Hi" above the same quote is disabled.
    const auto& focus = AXMonitor::shared().focus.get();
    if (!focus || focus->app.appInfo.bundleID != kSmartReplyMailBundleID) return FeatureAvailability::unavailable;
    const auto& checker = Checker::shared();
    if (isCheckerBusyForSmartReply(checker.status.get())) return FeatureAvailability::disabled;
    const auto thread = checker.getFullText(kSmartReplyMailBundleID);
    if (!thread || thread->empty()) return FeatureAvailability::disabled;
    const auto& tree = checker.parsedTree;
    const auto& ignored = tree ? tree->ignored() : std::vector<ContentParser::TextPart>{};
    const bool quotesEarlierMail = std::any_of(ignored.begin(), ignored.end(), [](const ContentParser::TextPart& part) {
        return ax::blockQuoteLevel(part.element) > 0;
    });
    // Without a parsed tree the ignored parts are empty and this returns, so tree can be
    // dereferenced below.
    if (!quotesEarlierMail) return FeatureAvailability::disabled;
    if (tree->isEmpty()) return FeatureAvailability::active;
    return platform::foundation::trimmingWhitespaceAndNewlines(std::u16string_view(tree->parsedText())).empty()
               ? FeatureAvailability::active
               : FeatureAvailability::disabled;
}

// The availability is published even when it is not active or no thread is found, because the
// teaser depends on it. The thread is read again here, as the debounce has let time pass since the
// availability was computed.
void MailSmartReplyController::handleFeatureAvailability(FeatureAvailability availability) {
    featureAvailability = availability;
    if (availability != FeatureAvailability::active) return;
    const auto thread = Checker::shared().getFullText(kSmartReplyMailBundleID);
    if (!thread) return;
    // A new id for each activation; trackSmartReplyEvent() adds it to its events, which ties those
    // of one submission together.
    submissionID = platform::foundation::Uuid::random();
    emailThread = *thread;
    dispatchAnalyzeMailThread(false);
}

// Gives the origin of the editor's bounds, or nothing while the teaser must stay hidden: when the
// feature is not active, there is no geometry, the focus cannot be checked or has an active
// plugin, a window is being dragged, or a reply has been generated.
std::optional<platform::ui::Point> MailSmartReplyController::teaserPoint() const {
    if (featureAvailability.get() != FeatureAvailability::active) return std::nullopt;
    auto& geometry = FocusElementGeometry::shared();
    if (!geometry.focusDisplayGeometry.get()) return std::nullopt;
    const auto& focus = AXMonitor::shared().focus.get();
    if (!focus || !focus->supportsChecking || focus->hasActivePlugin) return std::nullopt;
    if (UserEventHandler::shared().isDraggingWindow.get()) return std::nullopt;
    if (status->is(SmartReplyStatus::Case::generatedReply)) return std::nullopt;
    const auto& bounds = geometry.editorBounds.get();
    return platform::ui::Point{bounds.x, bounds.y};
}

// ---- dispatching ------------------------------------------------------------------------

void MailSmartReplyController::dispatchAnalyzeMailThread(bool skipCache) {
    if (analyzeTask_) analyzeTask_->cancel();
    analyzeTask_.emplace(platform::runtime::spawn(platform::runtime::Executor::main(), [this, skipCache]() -> Task<void> {
        auto analysing = analyze(skipCache);
        const auto options = co_await analysing;
        // No result leaves the status as it was. A single option needs no choice and goes straight
        // to quick replies. Two or more, but also an empty list, become answer options; the empty
        // list is what handleActiveProposalChange() turns into a generated reply when the card
        // opens.
        if (!options) {
            log_.info("%s > answer options empty", "dispatchAnalyzeMailThread(skipCache:)");
        } else if (options->size() == 1) {
            dispatchGenerateQuickReplies();
        } else {
            status = SmartReplyStatus::answerOptions(*options);
        }
    }));
}

// The event is tracked as a system event before the task starts, so it is sent even if the replies
// turn out empty or the task is cancelled.
void MailSmartReplyController::dispatchGenerateQuickReplies() {
    if (generateTask_) generateTask_->cancel();
    trackSmartReplyEvent("submitted-single-question", "single-question-result", false);
    generateTask_.emplace(platform::runtime::spawn(platform::runtime::Executor::main(), [this]() -> Task<void> {
        auto generating = generateQuickReplies();
        auto replies = co_await generating;
        // Both generating methods share generateTask_, so either may have cancelled this task
        // during the wait. Without this check, late replies would overwrite the status set by the
        // newer task.
        if (platform::runtime::isCancelled()) co_return;
        if (replies.empty()) {
            log_.info("%s > replies empty", "dispatchGenerateQuickReplies()");
            co_return;
        }
        status = SmartReplyStatus::quickReplies(std::move(replies));
    }));
}

void MailSmartReplyController::dispatchGenerateMultiQuestionsReply() {
    if (generateTask_) generateTask_->cancel();
    generateTask_.emplace(platform::runtime::spawn(platform::runtime::Executor::main(), [this]() -> Task<void> {
        auto generating = generateMultiQuestionsReply();
        const auto reply = co_await generating;
        if (platform::runtime::isCancelled()) co_return;
        if (!reply) {
            log_.info("%s > reply empty", "dispatchGenerateMultiQuestionsReply()");
            co_return;
        }
        // Setting this status also hides the teaser. The insertion then runs as a task of its own,
        // outside generateTask_, and takes a copy of the text because reply ends with this
        // coroutine.
        status = SmartReplyStatus::generatedReply(*reply);
        (void)platform::runtime::spawn(platform::runtime::Executor::main(), [this, text = *reply]() -> Task<void> {
            auto applying = applySmartReply(platform::foundation::toUtf16(text), "clicked-submit-follow-up", std::nullopt);
            co_await applying;
        });
    }));
}

// ---- writing the reply ----------------------------------------------------------------------

Task<void> MailSmartReplyController::applySmartReply(std::u16string text, std::string actionSource,
                                                     std::optional<int> optionIndex) {
    // Puts the text at the very start of the focused element, ahead of the quoted mail, then
    // counts it, closes the card and tracks the insertion. Each early return comes before any key
    // input, so a failed attempt is neither counted nor tracked and leaves the card open.
    constexpr const char* method = "applySmartReply(text:actionSource:optionIndex:)";
    co_await platform::runtime::hopTo(platform::runtime::Executor::main());
    // Taken by value: element refers into this copy, which stays valid even if focusing the
    // element makes the monitor publish a new focus.
    const auto focus = AXMonitor::shared().focus.get();
    if (!focus || !focus->element) {
        log_.error("%s > no focus element", method);
        co_return;
    }
    // The accessibility replacer's own logger and key input.
    const platform::foundation::Logger replacerLog = appLogger("AXTextReplacer");
    auto& keyInput = KeyInputManager::shared();
    const auto& element = *focus->element;
    const auto role = ax::role(element);
    if (!role) {
        reportAndLogError("Failed to apply email reply", ReplacerFailure(ReplacerError::roleNotFound),
                          reportLocation(method, __LINE__));
        co_return;
    }
    // Key events go to whatever has the keyboard focus, so the element must have it before
    // anything is typed.
    ax::makeFocused(element);
    std::optional<std::u16string> selected;
    // Static text and web areas are addressed by text markers, other roles by a character range.
    // Either way the selection is empty and at position 0, so the insertion replaces nothing.
    if (*role == "AXStaticText" || *role == "AXWebArea") {
        ax::setSelectedTextMarkerRange(element, 0, 0);
        selected = ax::selectedTextViaTextMarkers(element);
    } else {
        ax::setSelectedTextRange(element, {0, 0});
        selected = ax::selectedText(element);
    }
    // Only a missing value is a failure. An empty string is the expected answer for an empty
    // selection and passes.
    if (!selected) {
        replacerLog.error("🖍️ replace > selection failed > no selected text");
        reportAndLogError("Failed to apply email reply", ReplacerFailure(ReplacerError::selectedTextNotFound),
                          reportLocation(method, __LINE__));
        co_return;
    }
    // Short replies are typed and longer ones pasted; a text of exactly kMaxTypedCharacters is
    // still typed. The length is counted in graphemes, so a thumbs-up emoji with a skin tone
    // counts as one although it takes four UTF-16 units.
    if (text.empty()) {
        keyInput.pressDelete();
    } else if (platform::foundation::graphemeCount(text) <= kMaxTypedCharacters) {
        keyInput.insertWithKeyEvent(text);
    } else {
        keyInput.insertWithPasteboard(text, platform::appkit::PasteboardType::string);
    }
    auto defaults = SettingsStore::shared().defaults();
    // A counter that was never stored counts as 0, so the first applied reply stores 1.
    const std::int64_t applied = defaults.integer(SettingsKey::appliedSuggestions).value_or(0);
    defaults.set(SettingsKey::appliedSuggestions, platform::foundation::PropertyValue(applied + 1));
    auto& cardState = ProposalCardState::shared();
    // Assigned only when a proposal is open, so that no change is published for a card that is
    // already closed.
    if (!cardState.activeProposal->isNone()) cardState.activeProposal = ProposalCardState::ActiveProposal::none();
    trackSmartReplyEvent("inserted-smart-reply", actionSource, true,
                         {{"optionIndex", optionIndex ? Tracker::Value(*optionIndex) : Tracker::Value()}});
}

// ---- helpers --------------------------------------------------------------------------------

void MailSmartReplyController::trackSmartReplyEvent(const std::string& action, const std::string& actionSource,
                                                    bool byUser, std::map<std::string, nlohmann::json> properties) const {
    // The properties are the method's own copy, and these three keys replace any of the same name
    // that the caller passed.
    properties["action"] = action;
    properties["actionSource"] = actionSource;
    properties["submissionId"] = submissionID.uuidString();
    Tracker::shared().trackEvent(TrackerEvent::smart_reply_interaction, TrackerEventContext::smart_reply_card, false,
                                 byUser ? TrackerEventType::user : TrackerEventType::system, focusedAppBundleID(),
                                 std::nullopt, std::move(properties));
}

bool MailSmartReplyController::isMailFocused() const {
    const auto& focus = AXMonitor::shared().focus.get();
    return focus && focus->app.appInfo.bundleID == kSmartReplyMailBundleID;
}

// Nothing is returned when there is no focused element or no text for the To field;
// logRecipients() then logs a fixed phrase in its place.
std::optional<std::string> MailSmartReplyController::recipients() const {
    const auto& focus = AXMonitor::shared().focus.get();
    if (!focus || !focus->element) return std::nullopt;
    const auto to = ContentParser::AXContentParserMail::toFieldText(*focus->element);
    if (!to) return std::nullopt;
    return platform::foundation::toUtf8(*to);
}

void MailSmartReplyController::logRecipients(const char* method, const std::optional<std::string>& recipients) const {
    log_.info("%s > recipients: %s", method, recipients.value_or("recipients could not be detected"));
}

// The line is passed in by the caller, because __LINE__ used here would give the same line for
// every report.
SourceLocation MailSmartReplyController::reportLocation(const char* function, int line) {
    return SourceLocation{"Scribora/MailSmartReplyController", function, line};
}

// Hashes the UTF-8 form, not the UTF-16 units: "a" goes in as the single byte 61 hex.
std::string MailSmartReplyController::sha256Hex(std::u16string_view text) {
    return platform::foundation::sha256Hex(platform::foundation::toUtf8(text));
}

void MailSmartReplyController::resetForTesting() {
    // Fresh pipelines: theirs remember the last availability and teaser state.
    subscriptions_.clear();
    // By now the subscriptions are gone, so resetting the observed properties below triggers none
    // of this controller's own sinks.
    if (analyzeTask_) analyzeTask_->cancel();
    if (generateTask_) generateTask_->cancel();
    analyzeTask_.reset();
    generateTask_.reset();
    analysisCache_ = std::make_unique<CappedCollection<AnalysisCacheItem>>(10);
    answerOptions.reset();
    emailThread.clear();
    selectedAnswers = std::map<platform::foundation::Uuid, std::string>();
    featureAvailability = FeatureAvailability::unavailable;
    status = SmartReplyStatus::initial();
    teaserViewState = TeaserViewState::hidden();
    submissionID = platform::foundation::Uuid::random();
    // Comes last, so that the new pipelines start from the reset values. It does nothing unless
    // subscriptions_ is empty, which is why they were cleared first.
    setupSubscriptions();
}

}  // namespace Scribora
