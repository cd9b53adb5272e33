/*
 * Turns the current state of the shared controllers into one column of cards. The body reads that
 * state afresh each time and keeps nothing of its own apart from two models, made on first use and
 * reused by later bodies. Redrawing depends on `attach`, which subscribes the host to the sources.
 * When the column appears it starts the terms load, whose result lands in the same model that the
 * host observes and the next body reads.
 */
#include "Scribora/menu-bar/MenuBarPopopverView.hpp"

#include "Scribora/account/AccountController.hpp"
#include "Scribora/account/ConnectivityError.hpp"
#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/checking/CheckerErrorMessage.hpp"
#include "Scribora/checking/CheckerTasks.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/installation/MBTermsUpdateCardView.hpp"
#include "Scribora/installation/TermsUpdateJune25.hpp"
#include "Scribora/installation/UpdateController.hpp"
#include "Scribora/menu-bar/MBCheckingPausedCardView.hpp"
#include "Scribora/menu-bar/MBFooterView.hpp"
#include "Scribora/menu-bar/MenuBarCardBackground.hpp"
#include "Scribora/menu-bar/MenuBarCards.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/menu-bar/MenuBarPopoverHeaderView.hpp"
#include "Scribora/menu-bar/PopoverRows.hpp"
#include "Scribora/onboarding/OnboardingController.hpp"
#include "Scribora/settings-store/AccountWebPages.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"
#include "Scribora/ui-components/RatingPromptView.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/URLError.hpp"

#include <algorithm>

namespace Scribora {

namespace ui = platform::ui;
namespace runtime = platform::runtime;
using MXCore::TextFieldError;

namespace {

// Callers choose the type: `user` for a click, `system` for something the popover did by itself,
// such as showing a card.
void trackPopoverEvent(TrackerEvent event, TrackerEventType type) {
    Tracker::shared().trackEvent(event, TrackerEventContext::menu_bar_popover, false, type);
}

ui::View errorButton(const std::string& title, std::function<void()> action) {
    return ui::Button(title, std::move(action))
        .buttonStyle(SecondaryButton{ButtonSize::small, ButtonTheme::error, false})
        .accessibilityIdentifier("MBMessageCardButton");
}

// Compares whole identifiers, so "com.google.Chrome.beta" does not count as Chrome. A match alone
// is not enough for the download prompt; the body also needs a store link for the browser.
bool isBrowserWithExtension(const std::string& bundleID) {
    return bundleID == "com.google.Chrome" || bundleID == "com.apple.Safari" || bundleID == "com.microsoft.edgemac";
}

}  // namespace

MenuBarPopopverView::MenuBarPopopverView(MenuBarExtraController& menuBarExtra)
    : log_(appLogger("MenuBarPopopver")), menuBarExtra_(menuBarExtra), isInDebugMode_(SettingsKey::debugMode, false) {}

MenuBarPopopverView::~MenuBarPopopverView() = default;

// The last line creates the terms model if nothing has asked for it yet. It has to go through the
// accessor, so that the host observes the very object that the body reads and the load fills.
void MenuBarPopopverView::attach(ui::ViewHost& host) {
    host.observe(AXMonitor::shared());
    host.observe(Checker::shared());
    host.observe(menuBarExtra_);
    host.observe(UpdateController::shared());
    host.observe(AccountController::shared());
    host.observe(isInDebugMode_);
    host.observe(termsUpdateJune25());
}

// The paused card and the settings card are both given this one instance, so they work on the same
// state. The reference is valid as long as this view lives. Creation is not synchronised, so call
// it from the thread that builds the body.
PauseCheckingViewModel& MenuBarPopopverView::pauseCheckingViewModel() {
    if (!pauseCheckingViewModel_) pauseCheckingViewModel_ = std::make_unique<PauseCheckingViewModel>();
    return *pauseCheckingViewModel_;
}

// Held by a shared pointer, unlike the pause model, because a running load keeps a share of its
// own.
TermsUpdateJune25& MenuBarPopopverView::termsUpdateJune25() {
    if (!termsUpdateJune25_) termsUpdateJune25_ = std::make_shared<TermsUpdateJune25>();
    return *termsUpdateJune25_;
}

// Both parameters are taken by value and so live in the coroutine's frame across the suspension.
// Connectivity errors are only logged, since being offline is ordinary; other failures are also
// reported. Neither of the two kinds caught here reaches the caller.
runtime::Task<void> MenuBarPopopverView::loadTermsConfig(std::shared_ptr<TermsUpdateJune25> terms,
                                                          platform::foundation::Logger log) {
    constexpr const char* method = "loadTermsConfig()";
    try {
        auto loading = terms->loadConfig();
        co_await loading;
        // Read only after the load has finished, as the load may replace the value. It can still
        // be empty then, which is logged as "nil".
        const auto& config = terms->config.get();
        log.info("📑 %s > Loaded terms update config: %s", method, config ? config->description() : "nil");
    } catch (const platform::foundation::URLError& error) {
        if (isConnectivityError(error)) {
            log.error("📑 %s > Failed to load: Connection Error  %{public}@", method, error);
        } else {
            reportAndLogError("📑 Failed to load terms update config", error,
                              {"Scribora/MenuBarPopopverView", method, __LINE__});
        }
    } catch (const std::exception& error) {
        reportAndLogError("📑 Failed to load terms update config", error,
                          {"Scribora/MenuBarPopopverView", method, __LINE__});
    }
}

ui::View MenuBarPopopverView::body() {
    auto& axMonitor = AXMonitor::shared();
    auto& checker = Checker::shared();
    auto& updates = UpdateController::shared();
    auto& account = AccountController::shared();
    auto& termsUpdate = termsUpdateJune25();
    const ServerType serverType = SettingsStore::shared().currentServerType();
    const bool cloud = serverType == ServerType::cloud;
    const bool permitted = axMonitor.axPermissions.get();
    auto* menuBarExtra = &menuBarExtra_;

    // Each slot is known by its name, not its place: a card inserted above
    // another (the terms notice, once loaded) leaves the other where it was.
    ui::ViewList cards;
    const auto add = [&cards](const char* slot, ui::View card) { cards.push_back(std::move(card).id(slot)); };
    add("header", MenuBarPopoverHeaderView{});

    // An error, else the custom-server warning.
    const auto& status = checker.status.get();
    // Both tests are needed: an error status without details has no text to show and falls through
    // to the server warning. At most one of the two cards is added, so the "message" slot stays
    // unique.
    if (status.is(CheckerStatus::Case::error) && status.textFieldError()) {
        const TextFieldError& error = *status.textFieldError();
        MBMessageCardView card{MBMessageCardView::MessageCardBoxType::error, checkerErrorMessage(error), std::nullopt};
        // Wrong credentials and too many sessions each get a button that leads to a remedy. An
        // error of another category shows its text alone.
        if (error.category() == TextFieldError::Category::invalidCredentials) {
            card.content = errorButton(Strings::GeneralRetry(), [] {
                // The old session is ended before the login page opens, so the new login starts
                // from a signed-out state.
                AccountController::shared().logout();
                openLoginPage(TrackerEventContext::menu_bar_popover);
            });
        } else if (error.category() == TextFieldError::Category::sessionLimitExceeded) {
            card.content = errorButton(Strings::CheckerErrorManageSessionsButton(), [] {
                platform::appkit::Workspace::shared().open(AppConstants::sessionsURL());
                trackPopoverEvent(TrackerEvent::opened_account, TrackerEventType::user);
            });
        }
        add("message", card);
    } else if (!cloud) {
        add("message", MBMessageCardView{
            MBMessageCardView::MessageCardBoxType::warning, Strings::MenuBarPopoverCustomServerWarning(),
            ui::Button(Strings::AlertLoginErrorCustomSupportButtonGoToSettings(),
                       [] {
                           (void)runtime::spawn(runtime::Executor::main(), []() -> runtime::Task<void> {
                               auto showing = SettingsController::shared().showSettings(SettingsTab::advanced);
                               co_await showing;
                           });
                       })
                .buttonStyle(PrimaryButton{ButtonSize::small, ButtonTheme::brand, false})
                .accessibilityIdentifier("MBMessageCardButton")});
    }

    if (termsUpdate.shouldShowNotice()) add("terms", MBTermsUpdateCardView{termsUpdate});

    // An available update takes the place of the permission, account and rating cards. For
    // example, with an update waiting and no permission, the column is header, any message or
    // terms notice, update, the debug card if enabled, and footer; the block for permitted use
    // below is skipped as well.
    if (updates.shouldShowUpdateBanner()) {
        add("update", MBUpdateCardView{appLogger("MBUpdateCardView")});
    } else {
        // Permission comes first: the account card waits until it is granted, and then appears
        // only on the cloud server while nobody is logged in.
        if (!permitted) {
            add("permission", MBGrantAXPermissionsRowView{OnboardingController::shared()});
        } else if (cloud && !account.isLoggedIn.get()) {
            add("account", ui::View(MBUserAccountCardView{}).onAppear([] {
                trackPopoverEvent(TrackerEvent::shown_account_banner, TrackerEventType::system);
            }));
        }
        // Independent of the two cards above, so it may follow either of them.
        if (menuBarExtra_.showRatingPrompt.get()) {
            std::string prompt = Strings::FeedbackRatingDescription();
            // Takes every asterisk out of the local copy: "a *good* day" becomes "a good day".
            std::erase(prompt, '*');
            add("rating", MenuBarCardBackgroundModifier{std::nullopt, 12, 12}
                              .apply(RatingPromptView{axMonitor, true, RatingPromptView::FeedbackState::prompt, prompt})
                              .accessibilityIdentifier("RatingPromptView"));
        }
    }

    if (permitted) {
        // A pause hides whatever card the focused application would get, so the focus is not even
        // looked at.
        if (checker.checkingPauseState->isPaused()) {
            add("paused", MBCheckingPausedCardView{pauseCheckingViewModel()});
        } else {
            // Without a focus the identifier is empty and there is no link, which ends in the "not
            // supported" card. An application that is not excluded gets its own card. An excluded
            // one gets the download prompt if it is a listed browser with a store link, and "not
            // supported" otherwise.
            const auto& focus = axMonitor.focus.get();
            const std::string bundleID = focus ? focus->app.appInfo.bundleID : std::string();
            const auto link = focus ? AppConstants::storeURL(bundleID) : std::nullopt;
            if (focus && !AppInfo::excludedBundleIDs().contains(bundleID)) {
                add("application", MBAppCardView{appLogger("MBAppCardView"), axMonitor, checker,
                                                  std::make_shared<EnabledApps>(), std::make_shared<BlockedApps>(),
                                                  CheckerTasks::shared(), focus->app.appInfo, [menuBarExtra] {
                                                      // A pending alignment is cancelled before the
                                                      // popover closes, so that it does not go on to move
                                                      // a popover that is being dismissed. The reset
                                                      // leaves no finished or cancelled task behind.
                                                      if (menuBarExtra->popoverAlignmentTask)
                                                          menuBarExtra->popoverAlignmentTask->cancel();
                                                      menuBarExtra->popoverAlignmentTask.reset();
                                                      menuBarExtra->popover.close();
                                                  }});
            } else if (focus && link && isBrowserWithExtension(bundleID)) {
                add("downloadPrompt", MBAppDownloadPromptCardView{focus->app.appInfo, *link});
            } else {
                add("notSupported", MBAppNotSupportedCardView{axMonitor});
            }
        }
        // Outside the pause test, so the settings remain reachable while checking is paused.
        add("settings", MBSettingsCardView{CheckerTasks::shared(), pauseCheckingViewModel()});
    }

    if (isInDebugMode_.get()) add("debug", MBDebugSettingsCardView{});
    // The footer receives a binding, not a value, so it can switch debug mode itself; the host
    // observes the setting, and the debug card then comes or goes.
    add("footer", MBFooterView{isInDebugMode_.binding()});

    // The padding of 12 on each side lies within this width, so the cards get 380 - 24 = 356
    // points, or 436 while the rating prompt is requested.
    const double width = menuBarExtra_.showRatingPrompt.get() ? 460 : 380;
    // The appear action copies the shared pointer and the logger instead of capturing `this`. The
    // pointer is never null here, because the accessor was called at the top of the body.
    return ui::VStack(ui::HorizontalAlignment::leading, 12, std::move(cards))
        .padding(12)
        .frame(width, std::nullopt)
        .fixedSize()
        .accessibilityIdentifier("MenuBarPopopverView")
        .onAppear([terms = termsUpdateJune25_, log = log_] {
            (void)runtime::spawn(runtime::Executor::main(), [terms, log]() -> runtime::Task<void> {
                auto loading = loadTermsConfig(terms, log);
                co_await loading;
            });
        });
}

}  // namespace Scribora
