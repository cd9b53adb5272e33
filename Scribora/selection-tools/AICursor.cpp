/*
 * Decides whether the AI cursor may be offered, and builds the position, content and provider
 * parts on first request. Focus, drag, scroll, selection and checker signals mark a throttle; its
 * work, updateEligibility(), compares a fresh answer with the stored one and announces a
 * difference. The position part announces on this object's change publisher too, so one sink set
 * up in the constructor has the content chosen again for either kind of change.
 */
#include "Scribora/selection-tools/AICursor.hpp"

#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/selection-tools/AICursorContentState.hpp"
#include "Scribora/selection-tools/AICursorPositionState.hpp"
#include "Scribora/selection-tools/AICursorThrottle.hpp"
#include "Scribora/selection-tools/DefaultAICursorContentProvider.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "screen-overlay/SelectionMonitor.hpp"

#include <algorithm>

namespace Scribora {

namespace {

using platform::foundation::TextRange;

// The focus exists and its application is neither blocked by the user nor excluded.
bool isFocusedAppAllowed(bool checkBlocked) {
    const auto& focus = AXMonitor::shared().focus.get();
    if (!focus) return false;
    const std::string& bundleID = focus->app.appInfo.bundleID;
    if (checkBlocked) {
        const auto blocked = SettingsStore::shared().blockedAppInfos();
        if (std::any_of(blocked.begin(), blocked.end(), [&](const AppInfo& app) { return app.bundleID == bundleID; }))
            return false;
    }
    // Applies whatever `checkBlocked` says; the flag switches just the user's own list on or off.
    return !AppInfo::builtInExcludedBundleIDs().contains(bundleID);
}

}  // namespace

AICursor& AICursor::shared() {
    // Held by a pointer that is never deleted, so no destructor runs while other statics are torn
    // down at exit.
    static AICursor* const cursor =
        new AICursor(ScreenOverlay::DisplayLinkTimer::shared(), ScreenOverlay::SelectionMonitor::shared());
    return *cursor;
}

const platform::foundation::Uuid& AICursor::submissionId() {
    static const platform::foundation::Uuid id = platform::foundation::Uuid::random();
    return id;
}

AICursor::AICursor(ScreenOverlay::DisplayLinkTimer& timer, ScreenOverlay::SelectionMonitor& selection)
    : timer_(timer), selection_(selection), eligibilityThrottle_(std::make_shared<EventThrottle>()) {
    EventThrottle::scheduleOnDisplayLink(eligibilityThrottle_, [this] { updateEligibility(); }, timer_);
    auto& monitor = AXMonitor::shared();
    auto& userEvents = UserEventHandler::shared();
    auto& checker = Checker::shared();
    // Sentence ranges count as changed when their number changes: three ranges replaced by three
    // others leave no mark, three becoming four do. The overlay's selection range is passed on
    // without removing duplicates, so a repeated equal range marks again.
    recordTicks(eligibilityThrottle_,
                {asTrigger(monitor.focus.publisher().removeDuplicates()),
                 asTrigger(monitor.isIgnoredAppFocused.publisher().removeDuplicates()),
                 asTrigger(userEvents.isDraggingWindow.publisher().removeDuplicates()),
                 asTrigger(userEvents.isScrolling.publisher().removeDuplicates()),
                 asTrigger(selection_.range.publisher()),
                 asTrigger(monitor.selectedRange.publisher().removeDuplicates()),
                 asTrigger(checker.language.publisher().removeDuplicates()),
                 asTrigger(checker.sentenceRanges.publisher().removeDuplicates(
                     [](const auto& a, const auto& b) { return a.size() == b.size(); }))},
                subscriptions_);
    // Any change of eligibility, position or provider has the content chosen again.
    objectWillChange().sink([this](const platform::reactive::Unit&) { content().recordTick(); }).store(subscriptions_);
}

// Defined here, where the position and content types are complete, as their unique pointers need
// for deletion.
AICursor::~AICursor() = default;

const std::vector<std::shared_ptr<AICursorContentProvider>>& AICursor::providers() {
    if (providers_.empty()) providers_.push_back(std::make_shared<DefaultAICursorContentProvider>(*this));
    return providers_;
}

AICursorPositionState& AICursor::position() {
    // Hands over this object's own publisher by reference, so a moved selection reaches whoever
    // observes the cursor.
    if (!position_) position_ = std::make_unique<AICursorPositionState>(objectWillChange(), timer_, selection_);
    return *position_;
}

AICursorContentState& AICursor::content() {
    if (!content_) content_ = std::make_unique<AICursorContentState>(*this);
    return *content_;
}

// Computes from live values and stores nothing, so the answer may differ from isEligible() until
// updateEligibility() has run.
bool AICursor::computeIsEligible() const {
    const auto& settings = SettingsStore::shared();
    if (!settings.hasAICursorEnabled()) return false;
    if (settings.serverType() != "cloud") return false;
    auto& checker = Checker::shared();
    if (checker.checkingPauseState->isPaused()) return false;
    if (!isFocusedAppAllowed(true)) return false;
    return checker.language->has_value();
}

// Adds the passing states to computeIsEligible(): an ignored application in focus, a window drag,
// a scroll. When a scroll starts the stored value drops to false, and a run after it ends can
// restore it.
void AICursor::updateEligibility() {
    const bool eligible = computeIsEligible() && isFocusedAppAllowed(false) && !AXMonitor::shared().isIgnoredAppFocused.get() &&
                          !UserEventHandler::shared().isDraggingWindow.get() &&
                          !UserEventHandler::shared().isScrolling.get();
    if (eligible == isEligible_) return;
    // Sent before the store, so a subscriber reading isEligible() during the call still gets the
    // old value. The content sink is unaffected: it just leaves a mark, and the choice runs later.
    objectWillChange().send({});
    isEligible_ = eligible;
    content().recordTick();
}

}  // namespace Scribora
