#include "Scribora/settings-window/AccountSettingsView.hpp"

#include "Scribora/account/AccountController.hpp"
#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/settings-store/AccountWebPages.hpp"
#include "Scribora/settings-store/AppFonts.hpp"
#include "Scribora/settings-store/ServerType.hpp"
#include "Scribora/settings-store/StoreProperty.hpp"
#include "Scribora/settings-window/SettingsBuildingBlocks.hpp"
#include "Scribora/settings-window/SettingsViewState.hpp"
#include "Scribora/settings-window/UserAccountTeaser.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/ui-components/Badge.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"
#include "platform/runtime/Executor.hpp"

namespace Scribora {

namespace ui = platform::ui;
namespace runtime = platform::runtime;

namespace {

struct AccountSettingsState {
    AppSetting<std::string> serverType;
    void onChange(std::function<void()> changed) { serverType._value->onChange(std::move(changed)); }
};

runtime::Task<void> returnToCloudServer(AppSetting<std::string> serverType) {
    serverType.set(std::string(ServerType(ServerType::cloud).rawValue()));
    openLoginPage(TrackerEventContext::custom_server_teaser);
    // Fields made from now on are configured for the cloud server.
    auto reset = MXCoreTextFields::shared().resetTextFields();
    co_await reset;
    co_await runtime::hopTo(runtime::Executor::main());
}

// Opens one of the account pages in the browser and records it.
std::function<void()> openAccountPage(const ui::EnvironmentValues& environment, const platform::foundation::URL& page,
                                      Tracker::Event event) {
    return [openURL = environment.openURL, url = page.absoluteString(), event] {
        if (openURL) openURL(url);
        Tracker::shared().trackEvent(event, TrackerEventContext::settings);
    };
}

ui::View accountLinks(bool isPremium) {
    return ui::ReadEnvironment([isPremium](const ui::EnvironmentValues& environment) {
        ui::ViewList links = {
            ui::Button(localizedText("SettingsTabAccountButtonTitleAccountSettings"),
                       openAccountPage(environment, AppConstants::accountSettingsURL(), TrackerEvent::opened_account))
                .accessibilityIdentifier("AccountSettingsViewAccountSettings"),
        };
        if (isPremium) {
            links.push_back(ui::Button(ui::Text(localizedText("SettingsTabAccountButtonTitleCancelSettings"))
                                           .foregroundColor(ui::Color::asset("color-text-subtle")),
                                       openAccountPage(environment, AppConstants::planURL(),
                                                       TrackerEvent::opened_account_cancel))
                                .buttonStyle(ui::ButtonStyles::plain())
                                .accessibilityIdentifier("AccountSettingsViewCancelSubscription"));
        }
        return ui::HStack(ui::VerticalAlignment::center, std::nullopt, std::move(links));
    });
}

}  // namespace

ui::View AccountCardView::body() const {
    const auto shape = ui::Shape::roundedRectangle(8, ui::RoundedCornerStyle::continuous);
    return SettingsGroupContainer{
        12, {ui::HStack(
                ui::VerticalAlignment::center, std::nullopt,
                {
                    (hasPremiumSubscription ? ui::Image("avatar_premium") : ui::Image("avatar_basic"))
                        .resizable()
                        .frame(48, 48)
                        .clipShape(shape)
                        .accessibilityIdentifier("AccountCardViewAvatar"),
                    ui::VStack(ui::HorizontalAlignment::leading, 4,
                               {
                                   ui::Text(username)
                                       .font(AppFont::openSansSemiBold16())
                                       .foregroundColor(ui::Color::asset("color-text-default"))
                                       .accessibilityIdentifier("AccountCardViewName"),
                                   ui::View(Badge{BadgeSize::small,
                                                  hasPremiumSubscription ? BadgeType::premium() : BadgeType::basic(), false})
                                       .accessibilityIdentifier("AccountCardViewBadge"),
                               }),
                    ui::Spacer(),
                    ui::Button(ui::Text(localizedText("GeneralLogout")).contentShape(ui::Shape::rectangle()),
                               [] { AccountController::shared().logout(); })
                        .buttonStyle(ui::ButtonStyles::plain())
                        .accessibilityIdentifier("AccountCardViewLogout"),
                })}}
        .body()
        .accessibilityIdentifier("AccountCardView");
}

AccountSettingsView::AccountSettingsView()
    : accountController(AccountController::shared()), serverTypeRawValue(StoreProperties::serverType) {}

bool AccountSettingsView::isCustomServer(const std::string& serverType) {
    const auto type = ServerType::fromRawValue(serverType);
    return type == ServerType::local || type == ServerType::other;
}

runtime::Task<void> AccountSettingsView::disableCustomServer() const {
    return runtime::spawn(runtime::Executor::main(), [serverType = serverTypeRawValue]() -> runtime::Task<void> {
        auto returning = returnToCloudServer(serverType);
        co_await returning;
    });
}

ui::View AccountSettingsView::body() const {
    auto* account = &accountController;
    const auto initial = serverTypeRawValue;
    return WithSettingsState<AccountSettingsState>(
        [initial] { return std::make_shared<AccountSettingsState>(AccountSettingsState{initial}); },
        [account](const std::shared_ptr<AccountSettingsState>& shared) {
            auto& state = *shared;
            const bool custom = isCustomServer(state.serverType.value());
            const bool loggedIn = account->isLoggedIn.get();
            const auto& username = account->username.get();
            ui::ViewList section;
            if (username && loggedIn) {
                section.push_back(AccountCardView{*username, account->isPremium.get()});
            } else {
                section.push_back(UserAccountTeaser{});
            }
            if (loggedIn) section.push_back(accountLinks(account->isPremium.get()));

            ui::ViewList column;
            if (custom) {
                AccountSettingsView owner;
                owner.serverTypeRawValue = state.serverType;
                column.push_back(ui::View(LockedFeatureBanner{
                                              localizedText("SettingsTabAccountDisableCustomServerSettings"),
                                              localizedText("SettingsTabAccountDisableCustomServerSettingsButtonLabel"),
                                              [owner] { (void)owner.disableCustomServer(); }})
                                     .frame(ui::FrameOptions{.maxWidth = ui::kInfinity}));
            }
            column.push_back(ui::VStack(ui::HorizontalAlignment::leading, 10, std::move(section))
                                 .disabled(custom)
                                 .opacity(custom ? 0.5 : 1.0)
                                 .accessibilityIdentifier("AccountSettingsSection"));
            return ui::VStack(ui::HorizontalAlignment::leading, 20, std::move(column)).observe(*account);
        });
}

}  // namespace Scribora
