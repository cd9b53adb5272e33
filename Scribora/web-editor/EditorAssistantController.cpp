/*
 * Turns opening requests, focus changes and tab choices into the panel's visibility and key state.
 * open() sets isActive_ once the panel is in front, and handleFocusChange() shows the panel only
 * while that flag stands, so a focus change alone cannot open a closed sidebar. hide() leaves the
 * flag set and windowWillClose() clears it, which separates a temporary hide from the user's
 * close. The constructor builds the content before it subscribes, because the handlers act on the
 * window.
 */
#include "Scribora/web-editor/EditorAssistantController.hpp"

#include "Scribora/account/AccountController.hpp"
#include "Scribora/account/Alerts.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/settings-store/AppKitExtensions.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/web-editor/EditorAssistantEvents.hpp"
#include "Scribora/web-editor/EditorAssistantView.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/foundation/UserDefaults.hpp"

namespace Scribora {

namespace rt = platform::runtime;

namespace {

constexpr platform::appkit::Rect kDefaultFrame{100, 100, 320, 640};

// Reads the blocked list afresh on each call, so a changed setting counts from the next check. The
// match is on the exact bundle identifier.
bool isAllowedApplication(const std::string& bundleID) {
    if (AppInfo::builtInExcludedBundleIDs().contains(bundleID)) return false;
    for (const auto& blocked : SettingsStore::shared().blockedAppInfos())
        if (blocked.bundleID == bundleID) return false;
    return true;
}

}  // namespace

std::string EditorAssistantController::analyticsText(OpenSource source) {
    switch (source) {
        case OpenSource::widget: return "clicked-widget";
        case OpenSource::menuBar: return "clicked-menu-bar";
        case OpenSource::correctionCard: return "correction-card";
    }
    return {};
}

EditorAssistantController& EditorAssistantController::shared() {
    // Allocated once and not deleted, so its window and subscriptions are not torn down during
    // static destruction at exit.
    static EditorAssistantController* instance = new EditorAssistantController();
    return *instance;
}

EditorAssistantController::EditorAssistantController()
    : log_(appLogger("EditorAssistantController")),
      floatingWindow_(std::make_shared<EditorAssistantWindow>()),
      assistantState_(std::make_shared<EditorAssistantState>()) {
    setupView();
    floatingWindow_->orderOut();
    AXMonitor::shared()
        .focus.publisher()
        .sink([this](const std::optional<AXMonitor::Focus>& focus) { handleFocusChange(focus); })
        .store(subscriptions_);
    // The writing tab never keeps the keyboard from the user's application;
    // the chat tab takes typing.
    assistantState_->selectedTab.publisher()
        .sink([this](EditorAssistantTab tab) {
            const bool chat = tab == EditorAssistantTab::aiChat;
            // The flag changes before makeKey() or resignKey() is called, so the window handles
            // the request with the new value in place.
            floatingWindow_->acceptsKey = chat;
            if (chat) {
                floatingWindow_->makeKey();
            } else {
                floatingWindow_->resignKey();
            }
        })
        .store(subscriptions_);
}

EditorAssistantController::~EditorAssistantController() {
    // The sinks capture this, so they are dropped first. The window is held by a shared pointer
    // and may outlive the controller, so it must not keep a delegate that points here.
    subscriptions_.clear();
    floatingWindow_->setDelegate(nullptr);
    floatingWindow_->setWindowActionDelegate(nullptr);
}

void EditorAssistantController::setupView() {
    auto chatConsent = std::make_shared<StoredBoolSetting>("hasAgreedToChatHistoryStorage", false);
    EditorAssistantView root{assistantState_, this, chatConsent};
    floatingWindow_->setContentView(std::make_shared<platform::appkit::HostingView>([root] { return root.body(); }));
    floatingWindow_->title = "Error Sidebar";
    // The same window is shown again after a close, since hasInitializedView_ stays true and
    // show() does not rebuild it.
    floatingWindow_->isReleasedWhenClosed = false;
    floatingWindow_->setDelegate(this);
    floatingWindow_->setWindowActionDelegate(this);

    const auto stored = platform::foundation::UserDefaults::standard().string(kFrameKey);
    // A first run has no stored frame, and a stored one can be rejected; both cases get the 320 by
    // 640 default, whose origin of 100, 100 is then replaced by centring.
    if (!stored || !floatingWindow_->setFrameFromDescriptor(*stored)) {
        floatingWindow_->setFrame(kDefaultFrame, true);
        floatingWindow_->center();
    }
    floatingWindow_->accessibility().identifier = "EditorAssistantWindow";
    addToAppAccessibilityChildren(*floatingWindow_);
    hasInitializedView_ = true;
}

rt::Task<void> EditorAssistantController::open(OpenSource source) {
    if (!AccountController::shared().isLoggedIn.get()) {
        Alerts::showLoginRequired(LoginRequiredFeature::sidebar);
        co_return;
    }
    auto showing = show();
    co_await showing;
    isActive_ = true;
    // The tab persists between openings, so it is read here to name the event: a widget click that
    // finds the chat selected reports "opened-chat" with "clicked-widget".
    const bool chat = assistantState_->selectedTab.get() == EditorAssistantTab::aiChat;
    trackSidebarInteraction(chat ? "opened-chat" : "opened-gc", analyticsText(source), focusedApplicationID());
}

rt::Task<void> EditorAssistantController::show() {
    if (!hasInitializedView_) setupView();
    floatingWindow_->orderFrontRegardless();
    // Comes after the ordering because registerPanelWindowID() ignores a window that has no
    // positive number yet.
    registerPanelWindowID(true);
    co_return;
}

void EditorAssistantController::hide() {
    // Ordering out is not closing: the window's ID stays registered with AXMonitor and its frame
    // is not saved.
    floatingWindow_->orderOut();
    assistantState_->selectedProposal.set(std::nullopt);
}

bool EditorAssistantController::shouldShowForFocus(const std::optional<AXMonitor::Focus>& focus) const {
    return focus && isAllowedApplication(focus->app.appInfo.bundleID) && isActive_;
}

void EditorAssistantController::handleFocusChange(const std::optional<AXMonitor::Focus>& focus) {
    // Hiding takes effect within this call, while showing is left to a task on the main executor.
    // If an editor gains the focus and a blocked application takes it before the task runs, the
    // hide stands.
    if (!shouldShowForFocus(focus)) {
        hide();
        return;
    }
    static_cast<void>(rt::spawn(rt::Executor::main(), [this]() -> rt::Task<void> {
        // The focus may have moved on to where the sidebar hides, or the user
        // closed it, before this pass: a late show must not undo that.
        if (!shouldShowForFocus(AXMonitor::shared().focus.get())) co_return;
        auto showing = show();
        co_await showing;
    }));
}

void EditorAssistantController::registerPanelWindowID(bool registered) {
    const int number = floatingWindow_->windowNumber();
    // CGWindowID is unsigned, so a number such as -1 would turn into a large, unrelated ID if it
    // were cast.
    if (number < 1) return;
    auto& ids = AXMonitor::shared().nonActivatingPanelWindowIDs;
    const auto id = static_cast<AXMonitor::CGWindowID>(number);
    if (registered) {
        ids.insert(id);
    } else {
        ids.erase(id);
    }
}

void EditorAssistantController::windowDidBecomeKey(platform::appkit::Window&) {
    // Must stay paired with windowDidResignKey(), which is what turns event processing back on.
    UserEventMonitor::shared().isEventProcessingDisabled = true;
}

void EditorAssistantController::windowDidResignKey(platform::appkit::Window&) {
    UserEventMonitor::shared().isEventProcessingDisabled = false;
}

void EditorAssistantController::windowWillClose(platform::appkit::Window&) {
    registerPanelWindowID(false);
    // The frame is stored at closing, and setupView() reads it back in the next process.
    platform::foundation::UserDefaults::standard().set(
        kFrameKey, platform::foundation::PropertyValue(floatingWindow_->frameDescriptor()));
    isActive_ = false;
    auto& cardState = ProposalCardState::shared();
    // Writes only when a card is active, so closing the sidebar without one publishes no change.
    if (!cardState.activeProposal.get().isNone()) cardState.activeProposal.set(ProposalCardState::ActiveProposal::none());
}

void EditorAssistantController::onClick() { MenuBarExtraController::shared().closePopoverIfShown(); }

void EditorAssistantController::resetForTesting() {
    // Ordered out rather than closed, so a test reset does not overwrite the saved frame through
    // windowWillClose().
    floatingWindow_->orderOut();
    floatingWindow_->resignKey();
    isActive_ = false;
    // This goes through the tab subscription as well, which makes the window refuse the keyboard
    // again.
    assistantState_->selectedTab.set(EditorAssistantTab::writing);
    assistantState_->selectedProposal.set(std::nullopt);
    registerPanelWindowID(false);
}

}  // namespace Scribora
