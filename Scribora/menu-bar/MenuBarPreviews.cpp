#include "Scribora/account/AccountController.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/installation/TermsUpdateJune25.hpp"
#include "Scribora/installation/UpdateController.hpp"
#include "Scribora/menu-bar/LanguagePickerView.hpp"
#include "Scribora/menu-bar/MBCheckingPausedCardView.hpp"
#include "Scribora/menu-bar/MBFooterView.hpp"
#include "Scribora/menu-bar/MBPauseCheckingRowView.hpp"
#include "Scribora/menu-bar/MenuBarCards.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/menu-bar/MenuBarPopopverView.hpp"
#include "Scribora/menu-bar/MenuBarPopoverHeaderView.hpp"
#include "Scribora/menu-bar/PopoverRows.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/ui/Preview.hpp"

#include <filesystem>
#include <functional>
#include <memory>

// The menu-bar popover in each of its states, and its parts, as named
// previews. The popover's previews keep their settings in a scratch home of
// their own, never in the user's.

namespace Scribora {
namespace {

namespace ui = platform::ui;
using MXCore::TextFieldError;

struct PreviewPopover {
    std::unique_ptr<platform::foundation::ProcessEnvironment::Override> home;
    std::unique_ptr<MenuBarExtraController> item;
    std::unique_ptr<MenuBarPopopverView> root;

    static PreviewPopover& shared() {
        static PreviewPopover* made = [] {
            auto* popover = new PreviewPopover;
            auto folder = std::filesystem::temp_directory_path() / "scribora-menu-bar-previews";
            std::filesystem::create_directories(folder);
            auto variables = platform::foundation::ProcessEnvironment::shared().environment();
            variables["SCRIBORA_HOME"] = folder.string();
            popover->home = std::make_unique<platform::foundation::ProcessEnvironment::Override>(
                platform::foundation::ProcessEnvironment::Facts{.environment = variables});
            SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(kAppGroupSuiteName));
            popover->item = std::make_unique<MenuBarExtraController>();
            popover->root = std::make_unique<MenuBarPopopverView>(*popover->item);
            return popover;
        }();
        return *made;
    }

    // The popover of a signed-in user in `bundleID`, named `name` on screen.
    static void focusOn(const std::string& bundleID, const std::string& name) {
        AXMonitor::Focus focus;
        focus.app.appInfo = AppInfo(bundleID);
        platform::appkit::RunningApplication::Info running;
        running.bundleIdentifier = bundleID;
        running.processIdentifier = 4711;
        running.localizedName = name;
        focus.app.runningApp = std::make_shared<platform::appkit::RunningApplication>(running);
        focus.textFieldIdentifier = "preview-field";
        focus.supportsChecking = true;
        AXMonitor::shared().focus = focus;
    }

    // The popover of a signed-in user in TextEdit, then `change`.
    ui::View show(const std::function<void()>& change) {
        auto& store = SettingsStore::shared();
        store.setServerType("cloud");
        store.defaults().set(SettingsKey::debugMode, platform::foundation::PropertyValue(false));
        AXMonitor::shared().axPermissions = true;
        store.setBlockedApps(std::vector<std::string>{});
        focusOn("com.apple.TextEdit", "TextEdit");
        AccountController::shared().isLoggedIn = true;
        UpdateController::shared().resetForTesting();
        item->showRatingPrompt = false;
        root->termsUpdateJune25().config = std::nullopt;
        Checker::shared().checkingPauseState = CheckingPauseState::notPaused();
        Checker::shared().status = CheckerStatus::done();
        change();
        return root->body();
    }
};

void registerPopover(const std::string& state, std::function<void()> change) {
    static std::vector<std::unique_ptr<ui::PreviewRegistration>> registrations;
    registrations.push_back(std::make_unique<ui::PreviewRegistration>(ui::Preview{
        "menubar.popover." + state, [change] { return PreviewPopover::shared().show(change); }}));
}

CheckerStatus errorOf(TextFieldError::Category category) { return CheckerStatus::error(TextFieldError(category)); }

[[maybe_unused]] const bool kPopoverPreviews = [] {
    registerPopover("default", [] {});
    registerPopover("no-permission", [] { AXMonitor::shared().axPermissions = false; });
    registerPopover("signed-out", [] { AccountController::shared().isLoggedIn = false; });
    registerPopover("error-invalid-credentials",
                    [] { Checker::shared().status = errorOf(TextFieldError::Category::invalidCredentials); });
    registerPopover("error-session-limit",
                    [] { Checker::shared().status = errorOf(TextFieldError::Category::sessionLimitExceeded); });
    registerPopover("error-other", [] { Checker::shared().status = errorOf(TextFieldError::Category::tooManyRequests); });
    registerPopover("server-warning", [] { SettingsStore::shared().setServerType("local"); });
    registerPopover("terms-notice", [] {
        // A user from before a notice that began yesterday and ends in a month.
        const auto now = platform::runtime::wallNow();
        SettingsStore::shared().setDate(SettingsKey::firstUse, now - std::chrono::hours(48));
        auto& terms = PreviewPopover::shared().root->termsUpdateJune25();
        terms.termsAccepted = false;
        terms.config = TermsUpdateJune25::RemoteConfig{now - std::chrono::hours(24), now + std::chrono::days(30)};
    });
    registerPopover("update", [] { UpdateController::shared().isUpdateAvailable = true; });
    registerPopover("paused", [] { Checker::shared().setCheckingPaused(true, std::nullopt); });
    registerPopover("rating-prompt", [] { PreviewPopover::shared().item->showRatingPrompt = true; });
    registerPopover("app-blocked",
                    [] { SettingsStore::shared().setBlockedApps(std::vector<std::string>{"com.apple.TextEdit"}); });
    registerPopover("unsupported", [] { PreviewPopover::focusOn("com.example.Sketchbook", "Sketchbook"); });
    registerPopover("download-prompt", [] { PreviewPopover::focusOn("com.google.Chrome", "Google Chrome"); });
    registerPopover("debug-on", [] {
        SettingsStore::shared().defaults().set(SettingsKey::debugMode, platform::foundation::PropertyValue(true));
    });
    return true;
}();

ui::View onCard(ui::View content) { return content.padding(12).frame(380, std::nullopt); }

const ui::PreviewRegistration kHeader{{"menubar.header", [] { return onCard(MenuBarPopoverHeaderView{}); }}};

// The status item's icons in each state, at the menu bar's size.
const ui::PreviewRegistration kStatusIcons{{"menubar.status-icons", [] {
    ui::ViewList icons;
    for (const char* name : {"menubar_icon_logo", "menubar_icon_logo_fill", "menubar_icon_pause", "menubar_icon_error",
                             "icon_logo"}) {
        icons.push_back(ui::Image(name).renderingMode(ui::ImageRenderingMode::templated).frame(16, 16));
    }
    return onCard(ui::HStack(ui::VerticalAlignment::center, 12, std::move(icons)).padding(8));
}}};

const ui::PreviewRegistration kRows{{"menubar.rows", [] {
    static bool on = true;
    ui::Binding<bool> isOn([] { return on; }, [](bool value) { on = value; });
    return onCard(ui::VStack(ui::HorizontalAlignment::leading, 12,
                             {
                                 MBAppCardHeaderView{AppInfo("com.apple.TextEdit")},
                                 MBAppCardHeaderView{AppInfo("com.google.Chrome")},
                                 MBSwitchRowView{"icon_sparkle", "AI cursor", std::string("Suggests as you write"), true, isOn},
                                 MBButtonRowView{"icon_settings", "Settings", [] {}},
                                 MBGrantAXPermissionsRowView{OnboardingController::shared()},
                             }));
}}};

const ui::PreviewRegistration kPicker{{"menubar.language-picker", [] {
    static SupportedLanguageVariant selected = SupportedLanguageVariant::en_gb;
    static bool forced = false;
    const ui::Binding<SupportedLanguageVariant> language([] { return selected; },
                                                         [](SupportedLanguageVariant v) { selected = v; });
    const ui::Binding<bool> isForced([] { return forced; }, [](bool v) { forced = v; });
    return onCard(ui::VStack(ui::HorizontalAlignment::leading, 8,
                             {
                                 LanguagePickerView{appLogger("LanguagePickerView"), language, isForced, true}.label(),
                                 LanguagePickerView{appLogger("LanguagePickerView"), language, isForced, false}.label(),
                             }));
}}};

const ui::PreviewRegistration kPausedCard{{"menubar.paused-card", [] {
    static PauseCheckingViewModel model;
    Checker::shared().setCheckingPaused(true, std::nullopt);
    return onCard(MBCheckingPausedCardView{model});
}}};

const ui::PreviewRegistration kPauseRow{{"menubar.pause-row", [] {
    static PauseCheckingViewModel model;
    return onCard(MBPauseCheckingRowView{model, 20});
}}};

const ui::PreviewRegistration kFooter{{"menubar.footer", [] {
    return onCard(ui::VStack({MBFooterView{ui::Binding<bool>::constant(false)}, MBFooterView{ui::Binding<bool>::constant(true)}}));
}}};

// The cards on their own, each in the popover's width.
void registerCard(const std::string& name, std::function<ui::View()> card) {
    static std::vector<std::unique_ptr<ui::PreviewRegistration>> registrations;
    registrations.push_back(std::make_unique<ui::PreviewRegistration>(ui::Preview{
        "menubar.card." + name, [card] {
            PreviewPopover::shared().show([] {});
            return onCard(card());
        }}));
}

ui::View appCard(const std::string& bundleID) {
    return MBAppCardView{appLogger("MBAppCardView"), AXMonitor::shared(), Checker::shared(), std::make_shared<EnabledApps>(),
                         std::make_shared<BlockedApps>(), CheckerTasks::shared(), AppInfo(bundleID), [] {}};
}

// A few supported applications in the scratch home, for the unsupported card's icons.
void installPreviewApplications() {
    const auto root = std::filesystem::temp_directory_path() / "scribora-menu-bar-previews" / "Applications";
    for (const char* id : {"com.microsoft.Word", "com.apple.mail", "com.tinyspeck.slackmacgap", "com.apple.Notes",
                           "ru.keepcoder.Telegram", "md.obsidian", "notion.id"}) {
        const auto folder = root / (std::string(id) + ".app");
        std::filesystem::create_directories(folder / "Contents");
        platform::appkit::Workspace::shared().registerApplication(id, platform::foundation::URL::fileURL(folder, true));
    }
    AppInfo::resetInstalledCache();
}

[[maybe_unused]] const bool kCardPreviews = [] {
    using Box = MBMessageCardView::MessageCardBoxType;
    registerCard("app-enabled", [] { return appCard("com.apple.TextEdit"); });
    registerCard("app-blocked", [] {
        SettingsStore::shared().setBlockedApps(std::vector<std::string>{"com.apple.TextEdit"});
        return appCard("com.apple.TextEdit");
    });
    registerCard("unsupported", [] {
        installPreviewApplications();
        PreviewPopover::focusOn("com.example.Sketchbook", "Sketchbook");
        return ui::View(MBAppNotSupportedCardView{AXMonitor::shared()});
    });
    registerCard("download-prompt", [] {
        return ui::View(MBAppDownloadPromptCardView{AppInfo("com.google.Chrome"),
                                                    *platform::foundation::URL::parse("https://scribora.com/extension/chrome")});
    });
    registerCard("settings", [] {
        static PauseCheckingViewModel model;
        return ui::View(MBSettingsCardView{CheckerTasks::shared(), model});
    });
    registerCard("debug", [] { return ui::View(MBDebugSettingsCardView{}); });
    for (const auto& [kind, type] : std::vector<std::pair<std::string, Box>>{
             {"success", Box::success}, {"error", Box::error}, {"info", Box::info}, {"warning", Box::warning}}) {
        const Box boxType = type;
        registerCard("message-" + kind, [boxType] {
            return ui::View(MBMessageCardView{boxType, "Your texts are checked on a server of your own.", std::nullopt});
        });
    }
    registerCard("update", [] { return ui::View(MBUpdateCardView{appLogger("MBUpdateCardView")}); });
    registerCard("editor", [] {
        return ui::View(MBEditorCardView{appLogger("MBEditorCardView"), AXMonitor::shared(), SettingsController::shared(), [] {}});
    });
    registerCard("editor-no-permission", [] {
        AXMonitor::shared().axPermissions = false;
        return ui::View(MBEditorCardView{appLogger("MBEditorCardView"), AXMonitor::shared(), SettingsController::shared(), [] {}});
    });
    registerCard("account", [] { return ui::View(MBUserAccountCardView{}); });
    return true;
}();

}  // namespace
}  // namespace Scribora
