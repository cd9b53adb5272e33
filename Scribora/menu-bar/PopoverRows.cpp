#include "Scribora/menu-bar/PopoverRows.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/menu-bar/MenuBarCardBackground.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/ui-components/Badge.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"

#include <algorithm>

namespace Scribora {

namespace ui = platform::ui;

namespace {

ui::Font regular(double size) { return ui::Font::custom("OpenSans-Regular", size); }
ui::Font semiBold(double size) { return ui::Font::custom("OpenSans-SemiBold", size); }
ui::Color textDefault() { return ui::Color::asset("color-text-default"); }

ui::View rowIcon(const std::string& asset) {
    return ui::Image(asset)
        .renderingMode(ui::ImageRenderingMode::templated)
        .resizable()
        .scaledToFit()
        .frame(20, 20)
        .foregroundColor(textDefault());
}

}  // namespace

const std::vector<std::string>& fullSupportBundleIDs() { return AppInfo::fullySupported(); }

bool hasFullSupport(const std::string& bundleID) { return AppInfo(bundleID).isFullySupported(); }

ui::View MBAppCardHeaderView::body() const {
    const bool full = hasFullSupport(app.bundleID);
    const auto icon = app.icon();
    const ui::View iconView = (icon ? icon->view() : ui::View(ui::Color::clear()))
                                  .frame(40, 40)
                                  .clipShape(ui::Shape::roundedRectangle(8, ui::RoundedCornerStyle::continuous))
                                  .shadow(ui::Color::black().opacity(0.2), 4, 2, 2)
                                  .accessibilityIdentifier("MBAppCardHeaderIcon");
    ui::ViewList nameRow = {ui::Text(app.displayName()).font(semiBold(14)).foregroundColor(textDefault())};
    if (!full) nameRow.push_back(ui::View(Badge{BadgeSize::small, BadgeType::beta(), false}));
    return ui::HStack(ui::VerticalAlignment::center, 8,
                      {
                          iconView,
                          ui::VStack(ui::HorizontalAlignment::leading, std::nullopt,
                                     {
                                         ui::HStack(ui::VerticalAlignment::center, std::nullopt, nameRow),
                                         ui::LocalizedText(full ? Strings::MenuBarPopoverSectionAppStatusFullSupport.key()
                                                                : Strings::MenuBarPopoverSectionAppStatusBetaSupport.key())
                                             .font(regular(14))
                                             .foregroundColor(ui::Color::asset("color-text-disabled")),
                                     }),
                          ui::Spacer(),
                      })
        .accessibilityIdentifier("MBAppCardHeaderView");
}

ui::View MBSwitchRowView::body() const {
    const auto row = *this;
    return ui::WithState<bool>(false, [row](ui::Binding<bool> showInfoPopover) {
        ui::ViewList labelRow = {ui::Text(row.label).font(regular(14)).foregroundColor(textDefault()).fixedSize()};
        if (row.isBeta) labelRow.push_back(ui::View(Badge{BadgeSize::mini, BadgeType::beta(), false}));
        ui::ViewList items = {
            rowIcon(row.icon),
            ui::VStack(ui::HorizontalAlignment::leading, std::nullopt,
                       {ui::HStack(ui::VerticalAlignment::center, 4, labelRow)}),
        };
        if (row.infoText) {
            const ui::View info = ui::VStack(ui::HorizontalAlignment::leading, std::nullopt,
                                             {ui::Text(*row.infoText)
                                                  .font(regular(14))
                                                  .foregroundColor(ui::Color::asset("color-text-subtle"))
                                                  .multilineTextAlignment(ui::TextAlignment::leading)
                                                  .frame(ui::FrameOptions{.maxWidth = ui::kInfinity,
                                                                          .alignment = ui::Alignment::leading()})})
                                      .frame(220, std::nullopt)
                                      .padding(ui::EdgeInsets{8, 10, 8, 10});
            items.push_back(ui::Button(ui::Image("icon_info")
                                           .renderingMode(ui::ImageRenderingMode::templated)
                                           .resizable()
                                           .scaledToFit()
                                           .frame(20, std::nullopt)
                                           .opacity(0.6)
                                           .foregroundColor(textDefault()),
                                       [showInfoPopover] { showInfoPopover.set(true); })
                                .buttonStyle(ui::ButtonStyles::plain())
                                .contentShape(ui::Shape::rectangle())
                                .popover(showInfoPopover, ui::UnitPoint::bottom(), ui::Edge::bottom, info)
                                .accessibilityIdentifier("MBSwitchRowInfo"));
        }
        items.push_back(ui::Spacer());
        // The switch's title is the row's label, hidden.
        items.push_back(ui::Toggle(ui::EmptyView(), row.isOn)
                            .accessibilityLabel(row.label)
                            .toggleStyle(ui::ToggleStyle::switchStyle)
                            .controlSize(ui::ControlSize::small)
                            .accessibilityIdentifier(row.label));
        return ui::HStack(ui::VerticalAlignment::center, 8, items)
            .frame(ui::FrameOptions{.maxWidth = ui::kInfinity, .maxHeight = 20});
    });
}

ui::View MBButtonRowView::body() const {
    return ui::HStack(ui::VerticalAlignment::center, 8,
                      {rowIcon(icon), ui::Text(label).font(regular(14)).foregroundColor(textDefault()).layoutPriority(1), ui::Spacer()})
        // The whole row takes the click, the space beside the label too.
        .contentShape(ui::Shape::rectangle())
        .onTapGesture(action)
        .accessibilityIdentifier(label);
}

ui::View MBGrantAXPermissionsRowView::body() const {
    auto* onboarding = &onboardingController;
    const ui::View texts =
        ui::VStack(ui::HorizontalAlignment::center, 4,
                   {
                       ui::LocalizedText(Strings::MenuBarPopoverSectionEnableAccessibilityHeadline.key())
                           .font(semiBold(16))
                           .multilineTextAlignment(ui::TextAlignment::center),
                       ui::Text(replacingPlaceholder(Strings::MenuBarPopoverSectionEnableAccessibilityDescription(),
                                                     kProductName))
                           .lineLimit(std::nullopt)
                           .multilineTextAlignment(ui::TextAlignment::center)
                           .font(regular(16))
                           .foregroundColor(ui::Color::asset("color-text-subtle")),
                   });
    const ui::View grant =
        ui::Button(Strings::MenuBarPopoverSectionEnableAccessibilityPrimaryButton(),
                   [onboarding] {
                       Tracker::shared().trackEvent(TrackerEvent::clicked_grant_permission,
                                                    TrackerEventContext::menu_bar_hint, false, TrackerEventType::user);
                       onboarding->showOnboarding(SetupStep::accessibility_3);
                   })
            .buttonStyle(PrimaryButton{ButtonSize::small, ButtonTheme::brand, false})
            .fixedSize()
            .accessibilityIdentifier("MBGrantAXPermissionsButton");
    return menuBarCardBackground(ui::HStack({ui::Spacer(), ui::VStack(ui::HorizontalAlignment::center, 20, {texts, grant}).layoutPriority(1),
                                             ui::Spacer()}))
        .accessibilityIdentifier("MBGrantAXPermissionsRowView");
}

}  // namespace Scribora
