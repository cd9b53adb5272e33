/*
 * Assembles views from pieces the caller supplies and keeps no state: title, header button, rows
 * and footer are stacked inside one rounded frame. The free functions build the pieces for those
 * slots. A list makes a row from the identity column and its own control, wraps it in the row
 * padding, collects the rows in a list view and hands that to the layout. Writing settings stays
 * with the caller, which passes in the header button's action.
 */
#include "Scribora/settings-window/AppsListLayout.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/settings-store/AppFonts.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"

namespace Scribora {

namespace ui = platform::ui;

ui::View AppsListLayout::body() const {
    const auto shape = ui::Shape::roundedRectangle(8, ui::RoundedCornerStyle::continuous);
    // The order here is the order from top to bottom. The footer is not part of this list because
    // it may be absent.
    ui::ViewList parts = {
        ui::HStack(ui::VerticalAlignment::center, std::nullopt,
                   {
                       ui::Text(title)
                           .font(AppFont::openSansRegular16().weighted(ui::FontWeight::medium))
                           .foregroundColor(ui::Color::asset("color-text-default"))
                           .layoutPriority(1)
                           .accessibilityIdentifier("AppsListTitle"),
                       ui::Spacer(),
                       headerButton,
                   })
            .padding(ui::Edges::horizontal)
            .padding(ui::Edges::vertical),
        ui::Divider(),
        rows,
    };
    // The second divider is pushed together with the footer, so a list without one ends on its
    // rows and not on a stray line: three parts without a footer, five with one.
    if (footer) {
        parts.push_back(ui::Divider());
        parts.push_back(footer->padding(ui::Edges::vertical).padding(ui::Edges::horizontal));
    }
    // Spacing is 0 because the gaps come from the parts' own padding, which lets the dividers sit
    // directly against their neighbours. The clip belongs to the background view, not to the
    // stack, so it does not cut the rows.
    return ui::VStack(ui::HorizontalAlignment::leading, 0, std::move(parts))
        .background(ui::ShapeView(shape, ui::ShapeStyle(ui::Color::asset("color-bgnd-sunken")),
                                  ui::ShapeStyle(ui::Color::asset("color-border-default")),
                                  ui::StrokeStyle{.lineWidth = 1, .miterLimit = 10})
                        .clipShape(shape));
}

// The action is moved into the button and runs on a later press, so whatever it captures has to
// outlive the view.
ui::View appsListHeaderButton(const std::string& title, std::function<void()> action) {
    return ui::Button(title, std::move(action))
        .buttonStyle(PlainButton{ButtonSize::small, ButtonTheme::brand, false})
        .accessibilityIdentifier("AppsListHeaderButton");
}

ui::View appsListInfoText(const std::string& text) {
    return ui::HStack(ui::VerticalAlignment::top, std::nullopt,
                      {
                          ui::Image("icon_info")
                              .renderingMode(ui::ImageRenderingMode::templated)
                              .resizable()
                              .scaledToFit()
                              .frame(20, 20)
                              .foregroundColor(ui::Color::asset("color-text-default")),
                          ui::Text(text)
                              .font(AppFont::openSansRegular12())
                              .foregroundColor(ui::Color::asset("color-text-subtle"))
                              .multilineTextAlignment(ui::TextAlignment::leading)
                              .fixedSize(false, true)
                              .accessibilityIdentifier("AppsListInfo"),
                      });
}

// Reads the icon once and tests it before use. The fallback symbol is shrunk and faded: in the 38
// high frame set below, a scale of 0.8 leaves it about 30 high, at half opacity.
ui::View appsListIdentityColumn(const AppInfo& app) {
    const auto icon = app.icon();
    ui::View image = icon ? icon->view().resizable().scaledToFit()
                          : ui::SystemImage("questionmark.app.dashed")
                                .resizable()
                                .scaledToFit()
                                .scaleEffect(0.8)
                                .opacity(0.5);
    // The layout priority favours this column over the spacer and control that a row places after
    // it, so the name is the last to lose width.
    return ui::HStack(ui::VerticalAlignment::top, std::nullopt,
                      {
                          image.frame(std::nullopt, 38).accessibilityIdentifier("AppsListIcon"),
                          ui::VStack(ui::HorizontalAlignment::leading, 0,
                                     {
                                         ui::Text(app.displayName())
                                             .font(AppFont::openSansSemiBold16())
                                             .foregroundColor(ui::Color::asset("color-text-default"))
                                             .accessibilityIdentifier("AppsListName"),
                                         // The beta text is looked up where it is shown.
                                         (app.isFullySupported()
                                              ? ui::Text(localizedText("MenuBarPopoverSectionAppStatusFullSupport"))
                                              : ui::LocalizedText("Beta"))
                                             .font(AppFont::openSansRegular14())
                                             .foregroundColor(ui::Color::asset("color-text-subtle"))
                                             .accessibilityIdentifier("AppsListSupport"),
                                     }),
                      })
        .layoutPriority(1);
}

// 6 above and 6 below, so two neighbouring rows are kept 12 apart by their padding.
ui::View appsListRowPadding(ui::View row) { return row.padding(ui::Edges::vertical, 6); }

}  // namespace Scribora
