/*
 * Owns the menu bar item and the popover that opens from it. The checker's status, the pause state
 * and the accessibility permission flow through one combined stream, which redraws the icon and
 * the badges when one of them changes; a click on the item toggles the popover and keeps its
 * window aligned below the item. setupPopover() has to run before the first toggle, which
 * otherwise logs an error and does nothing. Work that runs later holds a weak token and checks it
 * before it touches the controller.
 */
#include "Scribora/menu-bar/MenuBarExtraController.hpp"

#include "Scribora/account/AccountController.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/ScreenGeometry.hpp"
#include "Scribora/installation/UpdateController.hpp"
#include "Scribora/menu-bar/MenuBarHintController.hpp"
#include "Scribora/menu-bar/MenuBarPopopverView.hpp"
#include "Scribora/settings-store/AppKitExtensions.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/NotificationNames.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Notifications.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/reactive/Combine.hpp"
#include "platform/runtime/Sleep.hpp"

#include <algorithm>
#include <functional>

namespace Scribora {

namespace appkit = platform::appkit;
namespace runtime = platform::runtime;
namespace ui = platform::ui;
using platform::reactive::Unit;

namespace {

// Spans 13 to 21 on both axes. The badges share this one place, which works because each
// notification state shows at most one of them.
constexpr ui::Rect kBadgeFrame{13, 13, 8, 8};

std::shared_ptr<appkit::View> makeBadge(const std::string& colorAsset) {
    auto badge = std::make_shared<appkit::View>(kBadgeFrame);
    badge->layer().backgroundColor = ui::Color::asset(colorAsset);
    badge->layer().cornerRadius = 3;
    // Badges start hidden and appear once updateBadges() finds a state that calls for one.
    badge->setHidden(true);
    return badge;
}

int total(const ProposalCounts& counts) { return counts.total(); }

// What the icon pipeline hands on: the emitted status, the one the checker
// held when it was emitted, the pause and the trust.
struct IconRecord {
    CheckerStatus status;
    CheckerStatus previousStatus;
    CheckingPauseState pauseState;
    bool isTrusted;
};

// The frame on screen of the first element, down to 10 levels of this
// application's own accessibility tree, whose identifier holds `identifier`
// among its words.
std::optional<ui::Rect> findOwnAccessibilityFrame(const std::string& identifier) {
    namespace ax = AccessibilityExtensions;
    // The search covers this process alone, so an element of another application with the same
    // identifier cannot match.
    const auto pid = appkit::RunningApplication::current()->processIdentifier();
    const auto application = platform::accessibility::AXUIElementCreateApplication(pid);
    const auto found = ax::firstDescendant(
        application,
        [&identifier](const platform::accessibility::AXUIElement& element) {
            const auto parts = ax::identifierParts(element);
            return parts && std::find(parts->begin(), parts->end(), identifier) != parts->end();
        },
        10);
    if (!found) return std::nullopt;
    const auto frame = ax::frame(found->first);
    if (!frame) return std::nullopt;
    // Accessibility frames count from the top left of the main screen and window frames from the
    // bottom left, so the result is flipped before it is used for placing a window.
    return flipToScreenCoordinates(*frame);
}

// Compares whether checking is paused and not the pause itself, so going from one kind of pause to
// another does not redraw the icon. The previous status is left out as well: it affects how a
// change is drawn, but is no change in itself.
bool sameIconInputs(const IconRecord& a, const IconRecord& b) {
    return a.status == b.status && a.pauseState.isPaused() == b.pauseState.isPaused() && a.isTrusted == b.isTrusted;
}

}  // namespace

// These strings go out with the event for opening the popover, so rewording one splits its data
// from what was sent before.
std::string MenuBarExtraController::analyticsString(NotificationState state) {
    switch (state) {
    case NotificationState::pendingUpdate: return "pending update";
    case NotificationState::incompleteSetup: return "incomplete setup";
    case NotificationState::hasPremiumProposals: return "has premium proposals";
    case NotificationState::error: return "an error occurred";
    case NotificationState::defaultState: return "default";
    }
    return {};
}

MenuBarExtraController::Icons MenuBarExtraController::Icons::load() {
    const auto log = appLogger("MenuBarExtra.Icons");
    // A missing image is logged and replaced by an empty one of 16 by 16, so the icons can be used
    // without a check. As template images they take the colour the menu bar calls for, in light
    // and dark alike.
    const auto image = [&log](std::optional<appkit::Image> found, const char* missing) {
        if (!found) {
            log.error("%{public}s", missing);
            found = appkit::Image::empty({16, 16});
        }
        found->isTemplate = true;
        return *found;
    };
    return Icons{
        image(appkit::Image::named("menubar_icon_logo"), "Logo icon not found"),
        image(appkit::Image::named("menubar_icon_logo_fill"), "Logo filled icon not found"),
        image(appkit::Image::named("menubar_icon_pause"), "Pause icon not found"),
        image(appkit::Image::named("icon_check"), "Check icon not found"),
        image(appkit::Image::named("menubar_icon_error"), "Error icon not found"),
        image(appkit::Image::named("menubar_icon_background"), "Background icon not found"),
        image(appkit::Image::named("menubar_icon_loading"), "Loading icon not found"),
    };
}

MenuBarExtraController& MenuBarExtraController::shared() {
    // Created on first use and never deleted, so references to it stay valid until the process
    // ends.
    static MenuBarExtraController* const controller = new MenuBarExtraController();
    return *controller;
}

MenuBarExtraController::MenuBarExtraController() : log_(appLogger("MenuBarExtra")), icons_(Icons::load()) {
    statusItem_ = appkit::StatusBar::system().statusItem(appkit::StatusItem::kSquareLength);
    premiumBadge_ = makeBadge("color-semantic-highlight-default");
    updateBadge_ = makeBadge("color-brand-default");
    warningBadge_ = makeBadge("color-accent1-default");
    auto* button = statusItem_->button();
    // Without a button the image views get an empty frame, and they still exist, so the update
    // methods can write to them without a check.
    const ui::Rect buttonFrame = button ? button->frame() : ui::Rect{};
    backgroundImageView_ = std::make_shared<appkit::ImageView>(buttonFrame, icons_.background);
    iconImageView_ = std::make_shared<appkit::ImageView>(buttonFrame, icons_.logoFilled);
    loadingImageView_ = std::make_shared<appkit::ImageView>(buttonFrame, icons_.loading);

    // Comes after the badges and image views are made, because the subscription's updates write to
    // them.
    subscribe();

    if (button) {
        button->action = [this] { buttonPressed(); };
        // Later subviews are drawn above earlier ones: the background lies lowest, then the
        // loading ring, the icon, and the badges on top.
        for (const auto& view : std::vector<std::shared_ptr<appkit::View>>{
                 backgroundImageView_, loadingImageView_, iconImageView_, premiumBadge_, updateBadge_, warningBadge_}) {
            button->addSubview(view);
        }
        auto& accessibility = button->accessibility();
        accessibility.isElement = true;
        accessibility.title = std::string(kProductName);
        accessibility.identifier = "ScriboraMenuBarExtraButton";
        accessibility.label = "Checking";
    }
    statusItem_->setVisible(SettingsStore::shared().showMenuBarExtrasIcon());

    std::weak_ptr<bool> alive = alive_;
    (void)runtime::spawn(runtime::Executor::main(), [this, alive]() -> runtime::Task<void> {
        try {
            co_await runtime::sleep(std::chrono::seconds(10));
        } catch (const runtime::CancellationError&) {
        }
        // Looks at the badges once more ten seconds after launch, since an available update or a
        // changed trust state need not come with a new checker status. A sleep that is cut short
        // leads here too, and the token decides whether the controller is still there.
        if (alive.lock()) updateBadges();
    });
}

MenuBarExtraController::~MenuBarExtraController() {
    *alive_ = false;
    // Dropping the token comes first: from here on the weak copies fail to lock, so tasks and
    // sinks that still get to run leave the controller alone.
    alive_.reset();
    if (popoverAlignmentTask) popoverAlignmentTask->cancel();
    subscriptions_.clear();
    appkit::StatusBar::system().removeStatusItem(statusItem_);
}

void MenuBarExtraController::subscribe() {
    auto& checker = Checker::shared();
    // combineLatest emits nothing until each of its sources has emitted, and the notification may
    // never come. The single signal at the start lets the first status through.
    const auto permissionSignals = [] {
        auto notifications = platform::foundation::NotificationCenter::defaultCenter()
                                 .publisher(std::string(NotificationName::accessibilityPermissionsChanged))
                                 .map([](const platform::foundation::Notification&) { return Unit{}; });
        // The stream starts with one signal of its own.
        return platform::reactive::merge(platform::reactive::Publisher<Unit>::just(Unit{}), notifications);
    }();
    std::weak_ptr<bool> alive = alive_;
    // Shared by pointer, so that copies of the sink compare against the same last record. It
    // starts empty, so the first record always gets through.
    auto last = std::make_shared<std::optional<IconRecord>>();
    platform::reactive::combineLatest(checker.status.publisher(), checker.checkingPauseState.publisher(),
                                      permissionSignals)
        .map([&checker](const std::tuple<CheckerStatus, CheckingPauseState, Unit>& values) {
            // The trust is read anew for each emission; the permission signal itself carries no
            // value and just prompts this reading.
            return std::make_shared<IconRecord>(IconRecord{std::get<0>(values), checker.status.get(),
                                                           std::get<1>(values),
                                                           platform::accessibility::AXIsProcessTrusted()});
        })
        .receiveOnMain()
        .sink([this, alive, last](const std::shared_ptr<IconRecord>& record) {
            if (!alive.lock()) return;
            // Drops repeats before they reach the icon, where a redraw could restart the loading
            // animation.
            if (*last && sameIconInputs(**last, *record)) return;
            *last = *record;
            updateIcon(record->status, record->previousStatus, record->pauseState);
            updateBadges();
        })
        .store(subscriptions_);

    popover.shownPublisher()
        .receiveOnMain()
        .sink([alive](bool shown) {
            // Only closing matters here. The refresh goes through the shared monitor and not
            // through this controller, so the task needs no token of its own.
            if (shown || !alive.lock()) return;
            // Focus tracking picks up the application that is active once the popover is gone.
            (void)runtime::spawn(runtime::Executor::main(), []() -> runtime::Task<void> {
                auto refreshing = AXMonitor::shared().forceUpdateActiveApp();
                co_await refreshing;
            });
        })
        .store(subscriptions_);

    platform::foundation::NotificationCenter::defaultCenter()
        .publisher(appkit::notifications::kWindowDidResignKey)
        .sink([this, alive](const platform::foundation::Notification& notification) {
            if (!alive.lock() || !notification.object) return;
            auto* content = popover.contentViewController() ? popover.contentViewController()->view() : nullptr;
            // The notification arrives for any window of the application, so the popover closes
            // only when the window that lost key status is its own.
            if (content && content->window() == notification.object) closePopover();
        })
        .store(subscriptions_);
}

void MenuBarExtraController::setupPopover() {
    auto root = std::make_shared<MenuBarPopopverView>(*this);
    popover.animates = false;
    popover.behavior = appkit::PopoverBehavior::transient;
    // The popover takes the root's fitting size whenever it shows or its content changes.
    auto controller = std::make_shared<appkit::HostingController>([root] { return root->body(); });
    auto& hosting = controller->hostingView();
    root->attach(hosting.host());
    popover.setContentViewController(controller);
    hosting.accessibility().identifier = "PopOver";
    hosting.accessibility().isElement = true;
    auto& application = appkit::Application::shared();
    auto children = application.accessibilityChildren();
    // Added to the application's existing children, which keeps the others reachable. The
    // reference is weak, so the list does not keep the hosting view alive.
    children.push_back(appkit::WeakRef<appkit::View>(&hosting));
    application.setAccessibilityChildren(std::move(children));
    // As the delegate, the controller also hears of closings it did not start, such as a click
    // outside the transient popover.
    popover.setDelegate(this);
    popoverRoot_ = std::move(root);
}

void MenuBarExtraController::buttonPressed() { togglePopover(); }

void MenuBarExtraController::togglePopover() {
    if (!popover.contentViewController()) {
        log_.error("%s > popover.contentViewController is not initialized", "togglePopover(_:)");
        return;
    }
    // Cleared on each toggle, opening and closing alike, so the prompt does not carry over to the
    // next time.
    showRatingPrompt = false;
    if (popover.isShown()) closePopover();
    else showPopover();
}

void MenuBarExtraController::showPopover() {
    // The hint under the item has done its job once the popover opens.
    MenuBarHintController::shared().hideHint();
    const auto& focus = AXMonitor::shared().focus.get();
    std::optional<std::string> appID;
    if (focus) appID = focus->app.appInfo.normalizedName();
    Tracker::shared().trackEvent(TrackerEvent::opened_menubar_popover, TrackerEventContext::menu_bar_popover, false,
                                 TrackerEventType::user, appID, std::nullopt,
                                 Tracker::Properties{{"notificationState", analyticsString(notificationState())}});
    auto* button = statusItem_->button();
    if (!button) return;
    popover.show(button->bounds(), *button, appkit::RectEdge::minY);
    // Places the window at once; the task started next repeats this, for the case that the
    // content's size or the item's frame settles a little later.
    alignPopover();
    startAlignmentTask();
    if (auto* content = popover.contentViewController() ? popover.contentViewController()->view() : nullptr) {
        // The popover needs key status for the subscription to the resign notification to work: a
        // window that was never key cannot resign it.
        if (auto* window = content->window()) window->makeKey();
    }
    platform::foundation::NotificationCenter::defaultCenter().post(std::string(NotificationName::menubarPopoverOpened));
    (void)runtime::spawn(runtime::Executor::main(), []() -> runtime::Task<void> {
        auto refreshing = AccountController::shared().updateAccountStatus();
        co_await refreshing;
    });
    // Opening the popover is also a chance to bring the badges up to date, apart from the icon
    // stream.
    updateBadges();
}

void MenuBarExtraController::startAlignmentTask() {
    if (!popover.isShown()) return;
    // The earlier task is cancelled first, so quick repeated calls leave one task that aligns the
    // window and not several.
    if (popoverAlignmentTask) popoverAlignmentTask->cancel();
    std::weak_ptr<bool> alive = alive_;
    popoverAlignmentTask = runtime::spawn(runtime::Executor::main(), [this, alive]() -> runtime::Task<void> {
        if (!alive.lock() || runtime::isCancelled()) co_return;
        // Aligns when the task first runs and again 100 milliseconds later. The sleep gives up
        // control, so the token and the cancellation are checked again before the second pass.
        alignPopover();
        try {
            co_await runtime::sleep(std::chrono::milliseconds(100));
        } catch (const runtime::CancellationError&) {
            co_return;
        }
        if (!alive.lock() || runtime::isCancelled()) co_return;
        alignPopover();
    });
}

void MenuBarExtraController::closePopover() {
    // Cancelled before closing, so that no pending pass moves the window afterwards.
    if (popoverAlignmentTask) popoverAlignmentTask->cancel();
    popoverAlignmentTask.reset();
    popover.close();
}

void MenuBarExtraController::popoverDidClose(appkit::Popover&) {
    // Clears the highlight here and not in closePopover(), so that it goes away however the
    // popover was closed.
    if (auto* button = statusItem_->button()) button->isHighlighted = false;
}

// Centres the popover below the item, then keeps it within the visible part of the screen. It
// changes nothing while the window is not visible or a size is not yet known.
void MenuBarExtraController::alignPopover() {
    auto* content = popover.contentViewController() ? popover.contentViewController()->view() : nullptr;
    auto* window = content ? content->window() : nullptr;
    if (!window || !window->isVisible()) return;
    const auto itemFrame = statusItemScreenFrame();
    const ui::Rect current = window->frame();
    const double width = current.width, height = current.height;
    if (!itemFrame || itemFrame->width <= 0 || itemFrame->height <= 0 || width <= 0 || height <= 0) return;
    // The y axis points up, so the item's lower edge is its minY. An item centred at 1012 with its
    // lower edge at 876 puts a popover of 320 by 400 at x 852 and y 476.
    double x = itemFrame->midX() - width * 0.5;
    double y = itemFrame->minY() - height;
    auto screen = appkit::Screen::holding(*itemFrame);
    if (!screen) screen = appkit::Screen::main();
    if (screen) {
        const ui::Rect v = screen->visibleFrame;
        // On a visible area from 0 to 1440, a popover 320 wide can start at 1120 at most, so a
        // wanted x of 1240 becomes 1120. The inner max handles a popover wider than the screen:
        // the upper limit then equals the lower one, and the popover starts at the left edge.
        x = std::min(std::max(x, v.minX()), std::max(v.minX(), v.maxX() - width));
        y = std::min(std::max(y, v.minY()), std::max(v.minY(), v.maxY() - height));
    }
    // Sets the frame only when the origin differs, so repeated passes do not move a window that is
    // already in place.
    if (current.x != x || current.y != y) window->setFrame({x, y, width, height}, false);
}

std::optional<ui::Rect> MenuBarExtraController::statusItemScreenFrame() const {
    if (auto* button = statusItem_->button()) {
        const auto frame = button->accessibilityFrame();
        // A frame without an area says nothing about the place, so the search through the
        // accessibility tree takes over. That search matches the identifier the constructor gave
        // the button, so the two strings must stay the same.
        if (frame.width > 0 && frame.height > 0) return frame;
    }
    return findOwnAccessibilityFrame("ScriboraMenuBarExtraButton");
}

// The order of the checks is the priority, since only one state is reported: an available update
// hides an incomplete setup, which in turn hides what the checker has to say.
MenuBarExtraController::NotificationState MenuBarExtraController::notificationState() const {
    if (UpdateController::shared().isUpdateAvailable.get()) return NotificationState::pendingUpdate;
    // Missing trust counts only after onboarding is completed. A setting that was never stored
    // reads as false, so a first launch does not raise the warning.
    if (!platform::accessibility::AXIsProcessTrusted() &&
        SettingsStore::shared().defaults().boolean(SettingsKey::onboardingCompleted).value_or(false)) {
        return NotificationState::incompleteSetup;
    }
    const auto& status = Checker::shared().status.get();
    // Looks at the paywalled proposals, while the icon's number counts the available ones. With 0
    // available and 2 paywalled, the icon shows the check and the premium badge appears.
    if (status.is(CheckerStatus::Case::proposals) && total(status.paywalled()) >= 1) {
        return NotificationState::hasPremiumProposals;
    }
    if (status.is(CheckerStatus::Case::error)) return NotificationState::error;
    return NotificationState::defaultState;
}

void MenuBarExtraController::updateBadges() {
    updateBadge_->setHidden(notificationState() != NotificationState::pendingUpdate);
    const auto warning = notificationState();
    // One badge serves two states, the incomplete setup and the checker's error. The default state
    // shows no badge at all.
    warningBadge_->setHidden(warning != NotificationState::incompleteSetup && warning != NotificationState::error);
    premiumBadge_->setHidden(notificationState() != NotificationState::hasPremiumProposals);
}

// Also used for a disabled application, which therefore looks the same as a pause.
void MenuBarExtraController::showPausedIcon() {
    if (auto* button = statusItem_->button()) button->title.clear();
    iconImageView_->image = icons_.pause;
    backgroundImageView_->setHidden(true);
    loadingImageView_->setHidden(true);
    loadingImageView_->layer().removeAllAnimations();
}

// The checks run from the strongest reason to the weakest, and each early return keeps the later
// ones from drawing over it. A pause wins over any status, and the floating widget setting
// replaces the counts and results with the plain logo.
void MenuBarExtraController::updateIcon(const CheckerStatus& status, const CheckerStatus& previousStatus,
                                        const CheckingPauseState& pauseState) {
    using Case = CheckerStatus::Case;
    auto* button = statusItem_->button();
    const auto setTitle = [button](std::string title) {
        if (button) button->title = std::move(title);
    };
    // Stands before the early returns, so the spoken label is renewed even when the icon's drawing
    // ends early.
    updateAccessibility(status);
    if (pauseState.isPaused()) {
        showPausedIcon();
        return;
    }
    if (status.is(Case::blocked)) {
        setTitle("");
        iconImageView_->image = icons_.logoFilled;
        return;
    }
    if (status.is(Case::appDisabled)) {
        showPausedIcon();
        return;
    }
    if (SettingsStore::shared().showFloatingWidget()) {
        setTitle("");
        iconImageView_->image = icons_.logoFilled;
        loadingImageView_->setHidden(true);
        return;
    }
    // Half opacity applies to just one step, from blocked straight to checking; the next update
    // that gets this far sets it back to full.
    iconImageView_->layer().opacity = previousStatus.is(Case::blocked) && status.is(Case::checking) ? 0.5 : 1.0;
    backgroundImageView_->setHidden(status.is(Case::error) || Checker::shared().checkingPauseState->isPaused());
    const auto spin = [this] {
        loadingImageView_->setHidden(false);
        startRotationAnimation(*loadingImageView_);
    };
    // Returns with the image and title untouched, so the last result stays visible inside the
    // turning ring until a new one arrives.
    if (status.is(Case::checking)) {
        spin();
        return;
    }
    loadingImageView_->setHidden(true);
    loadingImageView_->layer().removeAllAnimations();
    switch (status.kind()) {
    case Case::proposals:
        // No available proposals looks the same as a finished check, so no zero is shown.
        if (total(status.available()) == 0) {
            setTitle("");
            iconImageView_->image = icons_.check;
        } else {
            showCountBadge(status.available());
        }
        break;
    case Case::error:
        setTitle("");
        iconImageView_->image = icons_.error;
        break;
    // The ring was hidden and its animation removed just above, so it has to be started anew here.
    case Case::sentenceSplittingDone: spin(); break;
    case Case::done:
        setTitle("");
        iconImageView_->image = icons_.check;
        break;
    default: break;
    }
}

// The name of the image asset for a number, so 7 gives "errorCount-7". showCountBadge() asks only
// for 1 to 99.
std::string MenuBarExtraController::countImageName(int count) {
    static const std::string prefix = "errorCount-";
    return prefix + std::to_string(count);
}

void MenuBarExtraController::showCountBadge(const ProposalCounts& counts) {
    auto* button = statusItem_->button();
    const int sum = total(counts);
    // A count of 100 has no number image, so the icon makes way for an infinity sign in the
    // button's title. From 1 to 99 it is the other way round: the image carries the number and the
    // title is emptied, so the two do not stand side by side.
    if (sum < 1 || sum > 99) {
        iconImageView_->image.reset();
        if (button) button->title = "\u221E";
        return;
    }
    auto image = appkit::Image::named(countImageName(sum));
    if (image) image->isTemplate = true;
    iconImageView_->image = image;
    if (button) button->title.clear();
}

// Gives screen readers what the icon shows. With 3 available proposals the value is "3"; with none
// the value is "0" and the label reads "Done".
void MenuBarExtraController::updateAccessibility(const CheckerStatus& status) {
    auto* button = statusItem_->button();
    if (!button) return;
    auto& accessibility = button->accessibility();
    accessibility.label = status.description();
    if (status.is(CheckerStatus::Case::proposals)) {
        const int sum = total(status.available());
        accessibility.value = std::to_string(sum);
        if (sum == 0) accessibility.label = "Done";
    } else {
        // Removes the number from an earlier status, which would otherwise still be read out.
        accessibility.value.reset();
    }
    // Comes last, so that a pause replaces whichever label the status has set.
    if (Checker::shared().checkingPauseState->isPaused()) accessibility.label = "Paused";
}

}  // namespace Scribora
