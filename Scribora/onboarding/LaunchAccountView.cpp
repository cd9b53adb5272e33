/*
 * Builds the account box of the launch window in one of two forms, chosen by whether the account
 * controller reports a login. body() wraps the chosen content in a rounded, bordered card and
 * observes the controller whose values it reads. The signed-out form leads to the sign-up and
 * login pages. The signed-in form shows name and plan above rows that each carry a closure, and
 * those closures hold copies or pointers instead of the view itself, because they run later, on a
 * click.
 */
#include "Scribora/onboarding/LaunchAccountView.hpp"

#include "Scribora/account/AccountController.hpp"
#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/app-shell/application/AppDelegate.hpp"
#include "Scribora/onboarding/MarkdownText.hpp"
#include "Scribora/settings-store/AccountWebPages.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/ui-components/Badge.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/runtime/Executor.hpp"

namespace Scribora {

namespace ui = platform::ui;
namespace runtime = platform::runtime;

namespace {

// Takes a localisation key, not the text to show. The icon is drawn as a template so that
// foregroundColor tints it, and fixedSize holds only the height at its ideal value, so a long text
// wraps onto more lines instead of being cut off.
ui::View launchAccountBenefit(const std::string& key) {
    return ui::HStack(ui::VerticalAlignment::top, std::nullopt,
                      {
                          ui::Image("icon_check_circle")
                              .renderingMode(ui::ImageRenderingMode::templated)
                              .resizable()
                              .foregroundColor(ui::Color::asset("color-icon-selected"))
                              .frame(20, 20),
                          ui::Text(localizedText(key))
                              .font(ui::Font::custom("OpenSans-Regular", 14))
                              .foregroundColor(ui::Color::asset("color-text-default"))
                              .fixedSize(false, true),
                      });
}

void openLaunchAccountPage(const ui::EnvironmentValues& environment, const std::string& url) {
    // Without an opener in the environment the click does nothing.
    if (environment.openURL) environment.openURL(url);
}

}  // namespace

// Walks the pieces between at signs and returns the first with any characters. For "ann@host" the
// first piece ends at 3 and "ann" is returned; for "@@bob" two empty pieces are passed over and
// "bob" is returned. "@" and the empty string hold no such piece and come back unchanged.
std::string LaunchAccountView::displayName(const std::string& username) {
    std::size_t start = 0;
    while (start <= username.size()) {
        // find() gives npos when no at sign is left; taking the smaller value turns that into the
        // end of the string, so the last piece is handled like the others.
        const auto end = std::min(username.find('@', start), username.size());
        if (end > start) return username.substr(start, end - start);
        // Steps over the at sign. After the last piece this is size + 1, which ends the loop.
        start = end + 1;
    }
    return username;
}

// The cast gives null when the services provider is missing or is of another type; the box still
// works then, but its quit row does nothing. The two controllers are held by reference and must
// outlive the view.
LaunchAccountView::LaunchAccountView()
    : appDelegate(dynamic_cast<AppDelegate*>(platform::appkit::Application::shared().servicesProvider())),
      settingsController(SettingsController::shared()),
      userAccountController(AccountController::shared()) {}

ui::View LaunchAccountViewShortcut::body() const {
    // The text is stretched to all the width on offer and aligned to the leading edge, so rows
    // with short and long texts are equally wide, their icons line up and the hover highlight
    // spans the whole row.
    const auto label = ui::HStack(ui::VerticalAlignment::center, std::nullopt,
                                  {
                                      ui::Image(icon)
                                          .renderingMode(ui::ImageRenderingMode::templated)
                                          .resizable()
                                          .scaledToFit()
                                          .foregroundColor(ui::Color::asset("color-text-default"))
                                          .frame(20, 20),
                                      ui::Text(text)
                                          .font(ui::Font::custom("OpenSans-Regular", 14))
                                          .foregroundColor(ui::Color::asset("color-text-default"))
                                          .frame(ui::FrameOptions{.maxWidth = ui::kInfinity, .alignment = ui::Alignment::leading()}),
                                  });
    // Copied out of the struct because the closure below may run after this shortcut, often a
    // temporary, is gone.
    const auto run = action;
    const auto row = text;
    // Each row has its own hover flag, false at first. onHover sets it inside withAnimation, so
    // the change between the clear and the faint grey background is animated.
    return ui::WithState<bool>(false, [label, run, row](ui::Binding<bool> isHovered) {
        return ui::Button(label, run)
            .buttonStyle(PlainButton{ButtonSize::standard, ButtonTheme::brand, false})
            .background(ui::ShapeStyle(isHovered.get() ? ui::Color::gray().opacity(0.1) : ui::Color::clear()),
                        ui::Shape::roundedRectangle(4, ui::RoundedCornerStyle::continuous))
            .onHover([isHovered](bool inside) { ui::withAnimation([&] { isHovered.set(inside); }); })
            .accessibilityIdentifier("LaunchAccountViewShortcut")
            .accessibilityLabel(row);
    });
}

// Reads nothing from the account. Both buttons pass launch_window as the context, so the page
// openers are told where the click came from. The Spacer between the benefits and the buttons
// pushes the buttons to the bottom of the box.
ui::View LaunchAccountView::signedOutContent() const {
    return ui::VStack(
        ui::HorizontalAlignment::leading, 4,
        {
            markdownOrPlainText(localizedText("LaunchWindowCreateAccountTitle"))
                .font(ui::Font::custom("OpenSans-Regular", 16))
                .foregroundColor(ui::Color::asset("color-text-default"))
                .fixedSize(false, true)
                .accessibilityIdentifier("LaunchAccountTitle"),
            ui::Text(localizedText("LaunchWindowCreateAccountSubtitle"))
                .font(ui::Font::custom("OpenSans-Regular", 14))
                .foregroundColor(ui::Color::asset("color-text-subtle"))
                .padding(ui::Edges::bottom)
                .fixedSize(false, true),
            ui::VStack(ui::HorizontalAlignment::leading, 10,
                       {
                           launchAccountBenefit("LaunchWindowCreateAccountDistractionFree"),
                           launchAccountBenefit("LaunchWindowCreateAccountDictionary"),
                           launchAccountBenefit("LaunchWindowCreateAccountSecurelyStored"),
                       }),
            ui::Spacer(),
            ui::VStack(ui::HorizontalAlignment::center, 16,
                       {
                           ui::Button(ui::Text(localizedText("LaunchWindowCreateAccountSignUp")),
                                      [] { openSignUpPage(TrackerEventContext::launch_window); })
                               .buttonStyle(PlainButton{ButtonSize::standard, ButtonTheme::brand, false})
                               .accessibilityIdentifier("LaunchAccountSignUp"),
                           ui::Button(ui::HStack({ui::Spacer(),
                                                  ui::Text(localizedText("LaunchWindowCreateAccountLogin")).layoutPriority(1),
                                                  ui::Spacer()}),
                                      [] { openLoginPage(TrackerEventContext::launch_window); })
                               .buttonStyle(SecondaryButton{ButtonSize::standard, ButtonTheme::brand, false})
                               .accessibilityIdentifier("LaunchAccountLogin"),
                       }),
        });
}

// Reads the account's values once, while building, and hands them to the closures below as plain
// copies; a later change shows only when the content is built again.
ui::View LaunchAccountView::signedInContent() const {
    const auto& username = userAccountController.username.get();
    // Without a user name the label is empty, but it keeps its place above the badge.
    const auto name = username ? displayName(*username) : std::string();
    const bool premium = userAccountController.isPremium.get();
    // Locals stand in for the members because the [=] closure below would otherwise capture this,
    // and the view may be gone when a row is clicked. The account is passed on as a pointer to the
    // shared controller, not as a copy of it.
    const auto delegate = appDelegate;
    auto* account = &userAccountController;

    // The action starts a task on the main executor and returns without waiting for it. That task
    // starts a second one for the window and then records the event, so tracking does not wait for
    // the settings window to be shown.
    const auto settingsRow = LaunchAccountViewShortcut{"icon_settings", localizedText("LaunchWindowAccountAppSettings"), [] {
        (void)runtime::spawn(runtime::Executor::main(), []() -> runtime::Task<void> {
            // The window is shown by a task of its own, after the event.
            (void)runtime::spawn(runtime::Executor::main(), []() -> runtime::Task<void> {
                // The local keeps the task object in the coroutine's frame until the await is
                // over.
                auto showing = SettingsController::shared().showSettings(SettingsTab::general);
                co_await showing;
            });
            Tracker::shared().trackEvent(TrackerEvent::opened_settings, TrackerEventContext::launch_window, false,
                                         TrackerEventType::user);
            co_return;
        });
    }};
    // The URL opener is found only in the environment, so the content that needs it is built
    // inside this reader.
    return ui::ReadEnvironment([=](const ui::EnvironmentValues& environment) {
        // Returns an action and opens nothing itself: openURL(url) is called while the rows are
        // built, and the page opens only when the returned closure runs. The closure holds its own
        // copies of the environment and the address.
        const auto openURL = [environment](std::string url) {
            return [environment, url] { openLaunchAccountPage(environment, url); };
        };
        // Starts as an action that does nothing, so the feedback row is still shown, and can be
        // clicked, when no form URL is configured.
        std::function<void()> feedback = [] {};
        if (const auto& form = AppConstants::feedbackFormURL()) feedback = openURL(form->absoluteString());
        return ui::VStack(
            ui::HorizontalAlignment::leading, 12,
            {
                ui::HStack(ui::VerticalAlignment::center, std::nullopt,
                           {
                               ui::VStack(ui::HorizontalAlignment::center, 8,
                                          {
                                              ui::SystemImage("person.crop.circle.fill")
                                                  .resizable()
                                                  .scaledToFit()
                                                  .foregroundColor(ui::Color::asset("color-brand-default"))
                                                  .frame(32, 32),
                                              ui::Text(name)
                                                  .font(ui::Font::custom("OpenSans-Regular", 14))
                                                  .foregroundColor(ui::Color::asset("color-text-default"))
                                                  .accessibilityIdentifier("LaunchAccountName"),
                                              ui::View(Badge{BadgeSize::small, premium ? BadgeType::premium() : BadgeType::basic(),
                                                             false})
                                                  .accessibilityIdentifier("LaunchAccountBadge"),
                                          }),
                           })
                    .frame(ui::FrameOptions{.maxWidth = ui::kInfinity})
                    .padding(ui::Edges::vertical, 12),
                ui::Divider(),
                ui::VStack(ui::HorizontalAlignment::leading, 4,
                           {
                               settingsRow,
                               LaunchAccountViewShortcut{"icon_account", localizedText("LaunchWindowAccountDetails"),
                                                         openURL("https://" + AppConstants::webHost() + "/settings")},
                               LaunchAccountViewShortcut{"icon_feedback", localizedText("GeneralFeedback"), feedback},
                           }),
                ui::Spacer(),
                ui::VStack(ui::HorizontalAlignment::leading, 4,
                           {
                               LaunchAccountViewShortcut{"icon_logout", localizedText("GeneralLogout"),
                                                         [account] { account->logout(); }},
                               LaunchAccountViewShortcut{"icon_quit", replacingPlaceholder(Strings::MenuBarPopoverQuit(), kProductName),
                                                         [delegate] {
                                                             // Looked up at the click, not when the row is built,
                                                             // since the delegate may have gone in the meantime
                                                             // or never have been there.
                                                             if (auto* app = delegate.get())
                                                                 app->showQuitConfirmation(TrackerEventContext::launch_window);
                                                         }},
                           }),
            });
    });
}

// The padding is applied before the background, so the card's fill and border surround the padded
// content.
ui::View LaunchAccountView::body() const {
    // One shape serves both the background and the clipping, so the content is cut along the same
    // curve as the border.
    const auto shape = ui::Shape::roundedRectangle(8, ui::RoundedCornerStyle::continuous);
    return ui::VStack(ui::HorizontalAlignment::center, std::nullopt,
                      {userAccountController.isLoggedIn.get() ? signedInContent() : signedOutContent()})
        .padding(12)
        .background(ui::ShapeView(shape, ui::ShapeStyle(ui::Color::asset("color-bgnd-default")),
                                  ui::ShapeStyle(ui::Color::asset("color-border-default"))))
        .clipShape(shape)
        .observe(userAccountController)
        .accessibilityIdentifier("LaunchAccountView");
}

}  // namespace Scribora
