/*
 * Builds a card that names an application, says how it can be supported and ends in a link. Two
 * bundle identifiers get special wording: one changes the status line, the other the information
 * text and the link's title. Every other application gets the browser wording in all three places.
 * The link's address is the same member in each case and is opened through the workspace.
 */
#include "Scribora/menu-bar/MenuBarCards.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/menu-bar/MenuBarCardBackground.hpp"
#include "Scribora/settings-store/AppFonts.hpp"
#include "platform/appkit/Workspace.hpp"

namespace Scribora {

namespace ui = platform::ui;

namespace {

// Every "%{key}" of each pair replaced by its value as plain text; other
// placeholders stay.
std::string replacingNamedPlaceholders(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
    // The pairs are applied one after the other to the text so far. A value that contains the
    // placeholder of a later pair is therefore replaced too: with app before brand, an application
    // named "%{brand}" would show as the product name.
    for (const auto& [key, value] : values) {
        const std::string placeholder = "%{" + key + "}";
        // The search goes on behind the inserted value, so a value that contains its own
        // placeholder cannot loop forever. With "%{app}" found at 4 and the value "Mail", it
        // continues at 8.
        for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

// The WhatsApp builds: one with a header of its own, one with a prompt to update.
constexpr const char* kWhatsAppDesktop = "desktop.WhatsApp";
constexpr const char* kWhatsAppStore = "net.whatsapp.WhatsApp";

}  // namespace

std::string MBAppDownloadPromptCardView::statusText() const {
    return app.bundleID == kWhatsAppDesktop ? Strings::MenuBarPopoverSectionAppStatusLatestVersionSupport()
                                            : Strings::MenuBarPopoverSectionAppStatusExtensionSupport();
}

std::string MBAppDownloadPromptCardView::informationText() const {
    // The order of the pairs differs between the two texts, but each names the placeholders its
    // own text uses: "app" here, "browser" below.
    if (app.bundleID == kWhatsAppStore) {
        return replacingNamedPlaceholders(Strings::MenuBarPopoverSectionLatestVersionInfo(),
                                          {{"app", app.displayName()}, {"brand", std::string(kProductName)}});
    }
    return replacingNamedPlaceholders(Strings::MenuBarPopoverSectionBrowserInfo(),
                                      {{"brand", std::string(kProductName)}, {"browser", app.displayName()}});
}

ui::View MBAppDownloadPromptCardView::body() const {
    // The test is the same as in informationText; the two must change together, or the title would
    // no longer fit the text above it.
    const std::string linkTitle = app.bundleID == kWhatsAppStore ? Strings::MenuBarPopoverSectionLatestVersionCTA()
                                                                 : Strings::MenuBarPopoverSectionBrowserCta();
    const ui::View header = ui::HStack(
        ui::VerticalAlignment::center, 8,
        {
            menuBarAppIcon(app, 40, 8, 4, 2).accessibilityIdentifier("MBAppDownloadPromptIcon"),
            ui::VStack(ui::HorizontalAlignment::leading, std::nullopt,
                       {
                           ui::Text(app.displayName()).font(AppFont::openSansSemiBold16()).foregroundColor(ui::Color::asset("color-text-default")),
                           ui::Text(statusText()).font(AppFont::openSansRegular14()).foregroundColor(ui::Color::asset("color-text-disabled")),
                       }).layoutPriority(1),
            ui::Spacer(),
        });
    // With no line limit and a fixed vertical size, a long translation wraps and makes the card
    // taller instead of being cut off.
    const ui::View information =
        ui::VStack(ui::HorizontalAlignment::leading, 4,
                   {
                       ui::Text(informationText()).accessibilityIdentifier("MBAppDownloadPromptInfo"),
                       ui::Link(linkTitle, link.absoluteString()).accessibilityIdentifier("MBAppDownloadPromptLink"),
                   })
            .font(AppFont::openSansRegular14())
            .multilineTextAlignment(ui::TextAlignment::leading)
            .lineLimit(std::nullopt)
            .fixedSize(false, true)
            // The system's default handler for the address.
            .transformEnvironment("openURL", [](ui::EnvironmentValues& environment) {
                // Gives false for an address that does not parse, without asking the workspace;
                // the left operand also guards the dereference of `url`.
                environment.openURL = [](const std::string& address) {
                    const auto url = platform::foundation::URL::parse(address);
                    return url && platform::appkit::Workspace::shared().open(*url);
                };
            });
    return MenuBarCardBackgroundModifier{std::nullopt, 12, 12}
        .apply(ui::VStack(ui::HorizontalAlignment::leading, 12, {header, ui::Divider(), information}))
        .accessibilityIdentifier("MBAppDownloadPromptCardView");
}

}  // namespace Scribora
