// When the checker checks: the focus, text changes, the permission, the
// user's blocked list and the pause decide; whatever cannot be checked is
// cleared and gets its status at once.

#include "Scribora/checking/Checker.hpp"

#include "Scribora/checking/CheckerTasks.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-store/StoreProperty.hpp"
#include "platform/accessibility/ProcessTrust.hpp"

#include <algorithm>
#include <chrono>

namespace Scribora {

namespace runtime = platform::runtime;
using namespace std::chrono_literals;

namespace {

// Text changes arrive in bursts while the user types.
constexpr auto kTextChangeDebounce = 10ms;

// Matches the whole bundle identifier exactly; a list that was never stored counts as empty.
bool isUserBlocked(const std::string& bundleID) {
    const auto blocked = SettingsStore::shared().blockedApps().value_or(std::vector<std::string>{});
    return std::find(blocked.begin(), blocked.end(), bundleID) != blocked.end();
}

bool isExcluded(const std::string& bundleID) { return AppInfo::excludedBundleIDs().count(bundleID) > 0; }

}  // namespace

bool Checker::isCheckingEnabledForFocusedApp() { return isCheckingEnabled(AXMonitor::shared().focus.get()); }

bool Checker::isCheckingEnabled(const std::optional<AXMonitor::Focus>& focus) {
    // Ending the pause publishes it, so while startObserving is in force this query can itself
    // start a check through the pause sink.
    if (checkingPauseState->hasExpired(runtime::wallNow())) checkingPauseState = CheckingPauseState::notPaused();
    // From here on a true result implies that the focus holds a value; checkFocusedApp and
    // loadProposals dereference it on that ground.
    if (!focus || !platform::accessibility::AXIsProcessTrusted()) return false;
    const std::string& bundleID = focus->app.appInfo.bundleID;
    if (isUserBlocked(bundleID) || isExcluded(bundleID)) return false;
    if (checkingPauseState->isPaused()) return false;
    return focus->supportsChecking;
}

void Checker::applyGateStatus(const std::optional<AXMonitor::Focus>& focus) {
    // Comes before the clearing, so a check that resumes later finds its number stale and cannot
    // bring the cleared corrections back.
    supersedeRunningCheck();
    clearProposals();
    // The user's list wins over other reasons: a blocked application that is also paused shows as
    // disabled. The blocked-list sink relies on this status to know when to check again.
    status = focus && isUserBlocked(focus->app.appInfo.bundleID) ? Status::appDisabled() : Status::blocked();
}

void Checker::clearProposals() {
    coreProposals.clear();
    if (!paywalledProposals->empty()) paywalledProposals.set({});
    if (!correctionProposals->empty()) correctionProposals.set({});
    if (!sentenceRanges->empty()) sentenceRanges.set({});
    auto& card = ProposalCardState::shared();
    const auto& shown = card.activeProposal.get();
    // Only cards that show a correction or sentences depend on the lists emptied above; another
    // kind of card stays open.
    if (shown.correctionProposal() || shown.paraphrasingSentenceRange() || shown.coreToolsMenuSentenceRanges()) {
        card.activeProposal = ProposalCardState::ActiveProposal::none();
    }
}

void Checker::setCheckingPaused(bool paused, std::optional<runtime::WallTime> until) {
    if (!paused) {
        checkingPauseState = CheckingPauseState::notPaused();
        return;
    }
    clearProposals();
    // Publishing the pause triggers the sink in startObserving, which supersedes the running check
    // and sets the status.
    checkingPauseState = until ? CheckingPauseState::pausedUntil(*until) : CheckingPauseState::pausedIndefinitely();
}

void Checker::startCheck(const std::optional<std::string>& bundleID) {
    // The identifier is captured by value because the task can run after the caller's string is
    // gone. The task is kept in the set so that stopObserving can cancel it.
    tasks_.add(runtime::spawn(runtime::Executor::main(), [bundleID]() -> runtime::Task<void> {
        auto starting = CheckerTasks::shared().checkText(bundleID, false);
        co_await starting;
    }));
}

void Checker::checkFocusedApp(const std::optional<AXMonitor::Focus>& focus) {
    if (!isCheckingEnabled(focus)) {
        applyGateStatus(focus);
        return;
    }
    startCheck(focus->app.appInfo.bundleID);
}

void Checker::focusDidChange(const std::optional<AXMonitor::Focus>& focus) {
    // Delivered before the monitor stores it: the stored record is the previous focus.
    const auto& previous = AXMonitor::shared().focus.get();
    // A missing focus, element or previous record counts as a new element, so in doubt the old
    // state is dropped. For the same element the tree and corrections stay until the next check
    // replaces them.
    const bool isNewElement =
        !focus || !focus->element || !previous ||
        previous->hasDifferentElement(*focus->element, focus->app.appInfo.bundleID);
    if (isNewElement) {
        supersedeRunningCheck();
        clearProposals();
        parsedTree.reset();
        // Applied errors belong to the old element's text and would hide equal errors in the new
        // one.
        appliedProposals.clear();
        ProposalCardState::shared().activeProposal = ProposalCardState::ActiveProposal::none();
    }
    checkFocusedApp(focus);
}

void Checker::stopObserving() {
    cancellables_.clear();
    tasks_.cancelAll();
}

void Checker::startObserving() {
    auto& monitor = AXMonitor::shared();
    // The first value is skipped, so following starts with the next change and not with the state
    // at subscription.
    monitor.focus.publisher().dropFirst().sink([this](const std::optional<AXMonitor::Focus>& focus) {
        focusDidChange(focus);
    }).store(cancellables_);
    // Each change restarts the wait: edits at 0, 4 and 8 ms give one check at about 18 ms.
    monitor.textChanged.publisher().debounce(kTextChangeDebounce).sink([this](const platform::reactive::Unit&) {
        const auto& focus = AXMonitor::shared().focus.get();
        if (focus) startCheck(focus->app.appInfo.bundleID);
    }).store(cancellables_);
    monitor.axPermissions.publisher().dropFirst().sink([this](bool trusted) {
        const auto& focus = AXMonitor::shared().focus.get();
        // Losing the permission clears at once; gaining it checks the focus that is already there.
        if (!trusted) applyGateStatus(focus);
        else if (focus) startCheck(focus->app.appInfo.bundleID);
    }).store(cancellables_);
    SettingsStore::shared().publisher(StoreProperties::blockedApps).dropFirst().sink(
        [this](const std::optional<std::vector<std::string>>& blocked) {
            const auto& focus = AXMonitor::shared().focus.get();
            if (!focus) return;
            const auto& bundleID = focus->app.appInfo.bundleID;
            const bool isBlocked = blocked && std::find(blocked->begin(), blocked->end(), bundleID) != blocked->end();
            // A change to another application's entry does nothing here: the focused one is then
            // neither listed nor shown as disabled.
            if (isBlocked) applyGateStatus(focus);
            else if (status->is(Status::Case::appDisabled)) startCheck(bundleID);
        }).store(cancellables_);
    // Resuming (by the button, the timer or an expired pause the gate ended)
    // checks the focused text again: nothing else would until the next edit.
    checkingPauseState.publisher().dropFirst().sink([this](const CheckingPauseState& state) {
        const auto& focus = AXMonitor::shared().focus.get();
        // The delivered state is the new one, while the property still holds the old. Only going
        // from paused to not paused starts a check; not paused to not paused does nothing.
        if (state.isPaused()) {
            applyGateStatus(focus);
        } else if (checkingPauseState->isPaused() && focus) {
            startCheck(focus->app.appInfo.bundleID);
        }
    }).store(cancellables_);
}

}  // namespace Scribora
