/*
 * Draws the card for a focused application that is not supported, above a row of installed
 * applications that are. The name and the icon come from the monitor's focus, and without a name
 * the card is an empty view. Both forms observe the monitor, so the card can fill or empty as the
 * focus moves.
 */
#include "Scribora/menu-bar/MenuBarCards.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/menu-bar/MenuBarCardBackground.hpp"
#include "Scribora/settings-store/AppFonts.hpp"

#include <algorithm>

namespace Scribora {

namespace ui = platform::ui;

ui::View menuBarAppIcon(const AppInfo& app, double size, double cornerRadius, double shadowRadius, double shadowOffset) {
    const auto icon = app.icon();
    // An application without an icon gets a clear square of the same size, which keeps the text
    // beside it in place.
    return (icon ? icon->view().resizable() : ui::View(ui::Color::clear()))
        .frame(size, size)
        .clipShape(ui::Shape::roundedRectangle(cornerRadius, ui::RoundedCornerStyle::continuous))
        .shadow(ui::Color::black().opacity(0.2), shadowRadius, shadowOffset, shadowOffset);
}

ui::View InstalledSupportedAppsList::body() const {
    ui::ViewList icons;
    // Takes the first six at most, in the order given: eight applications show six icons, two show
    // two, and none leave an empty row. The minimum also keeps the index within a shorter list.
    const std::size_t shown = std::min<std::size_t>(installedSupported.size(), 6);
    for (std::size_t index = 0; index < shown; ++index) {
        const auto& app = installedSupported[index];
        icons.push_back(menuBarAppIcon(app, 20, 4, 2, 1).id(app.bundleID).accessibilityIdentifier("InstalledApp:" + app.bundleID));
    }
    return ui::HStack(ui::VerticalAlignment::center, 8, std::move(icons)).accessibilityIdentifier("InstalledSupportedAppsList");
}

ui::View MBAppNotSupportedCardView::body() const {
    const auto& focus = axMonitor.focus.get();
    // There is no name when nothing is focused, when the focus has no running application, or when
    // that application has no localized name. The tests run in this order, so nothing absent is
    // read.
    const auto name = focus && focus->app.runningApp ? focus->app.runningApp->localizedName() : std::nullopt;
    if (!name) return ui::EmptyView().observe(axMonitor).accessibilityIdentifier("MBAppNotSupportedCardView");
    // A name can only have come from a focus, so after the return above `focus` is known to be
    // set.
    const AppInfo& app = focus->app.appInfo;
    const ui::View header = ui::HStack(
        ui::VerticalAlignment::center, 8,
        {
            menuBarAppIcon(app, 40, 8, 4, 2).accessibilityIdentifier("MBAppNotSupportedIcon"),
            ui::VStack(ui::HorizontalAlignment::leading, std::nullopt,
                       {
                           ui::Text(*name).font(AppFont::openSansSemiBold14()).foregroundColor(ui::Color::asset("color-text-default")),
                           ui::Text(Strings::MenuBarPopoverSectionAppStatusUnsupported())
                               .font(AppFont::openSansRegular14())
                               .foregroundColor(ui::Color::asset("color-text-subtle")),
                       }).layoutPriority(1),
            ui::Spacer(),
        });
    // The installed applications are asked for again on each build. The row's height of 20 equals
    // the size of the icons in the list.
    const ui::View apps =
        ui::HStack(ui::VerticalAlignment::center, 8,
                   {
                       ui::Text(Strings::MenuBarPopoverSectionNotSupportedLabelApps())
                           .font(AppFont::openSansRegular14())
                           .foregroundColor(ui::Color::asset("color-text-default")),
                       ui::Spacer(),
                       InstalledSupportedAppsList{AppInfo::installedSupported()},
                   })
            .frame(ui::FrameOptions{.height = 20, .maxWidth = ui::kInfinity});
    return MenuBarCardBackgroundModifier{std::nullopt, 12, 12}
        .apply(ui::VStack(ui::HorizontalAlignment::leading, 8, {header, ui::Divider(), apps}))
        .observe(axMonitor)
        .accessibilityIdentifier("MBAppNotSupportedCardView");
}

}  // namespace Scribora
