#include "Scribora/settings-window/SettingsBuildingBlocks.hpp"

#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/settings-store/AppFonts.hpp"
#include "Scribora/settings-store/BundleInfo.hpp"
#include "platform/foundation/Bundle.hpp"

namespace Scribora {

namespace ui = platform::ui;

namespace {

// The localized text of `key` with its one "%@" argument filled in.
std::string settingsFooterText(const std::string& key, const std::string& argument) {
    auto text = localizedText(key);
    if (const auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, argument);
    return text;
}

}  // namespace

ui::View PreferencesRowView::body() const {
    return ui::HStack(ui::VerticalAlignment::top, kSpacing,
                      {
                          ui::Text(label)
                              .fixedSize(false, true)
                              .frame(ui::FrameOptions{.width = kLabelWidth, .alignment = ui::Alignment::trailing()})
                              .accessibilityIdentifier("PreferencesRowLabel"),
                          // Before the spacer: the content takes what it needs first.
                          (content ? content() : ui::EmptyView()).layoutPriority(1),
                          ui::Spacer(),
                      });
}

ui::View SettingsGroupContainer::body() const {
    const auto shape = ui::Shape::roundedRectangle(8, ui::RoundedCornerStyle::continuous);
    // The stroke is centred on the edge; clipping to the same shape cuts its
    // outer half away, as the box is drawn.
    return ui::VStack(ui::HorizontalAlignment::leading, spacing, content)
        .padding()
        .background(ui::ShapeView(shape, ui::ShapeStyle(ui::Color::asset("color-bgnd-sunken")),
                                  ui::ShapeStyle(ui::Color::asset("color-border-default")), ui::StrokeStyle{.lineWidth = 1})
                        .clipShape(shape))
        .accessibilityIdentifier("SettingsGroupContainer");
}

ui::View LockedFeatureBanner::body() const {
    return SettingsGroupContainer{
        20, {ui::HStack(ui::VerticalAlignment::top, std::nullopt,
                       {
                           ui::SystemImage("lock").font(AppFont::openSansSemiBold16()).accessibilityIdentifier(
                               "LockedFeatureBannerLock"),
                           ui::VStack(ui::HorizontalAlignment::leading, 4,
                                      {
                                          ui::Text(infoText)
                                              .font(AppFont::openSansRegular14())
                                              .lineLimit(std::nullopt)
                                              .fixedSize(false, true)
                                              .accessibilityIdentifier("LockedFeatureBannerText"),
                                          ui::Button(ui::Text(buttonLabel)
                                                         .font(AppFont::openSansSemiBold14())
                                                         .foregroundColor(ui::Color::asset("color-accent4-default")),
                                                     buttonAction)
                                              .buttonStyle(ui::ButtonStyles::plain())
                                              .accessibilityIdentifier("LockedFeatureBannerButton"),
                                      })
                               .layoutPriority(1),
                           ui::Spacer(),
                       })}}
        .body()
        .accessibilityIdentifier("LockedFeatureBanner");
}

ui::View SettingsFooterView::body() const {
    // The year goes in as its decimal digits: never grouped ("2,026").
    return ui::HStack(ui::VerticalAlignment::center, std::nullopt,
                      {
                          ui::Text(settingsFooterText("SettingsFooterYear", std::to_string(year)))
                              .accessibilityIdentifier("SettingsFooterYear"),
                          ui::Text(localizedText(" – ")),
                          ui::Text(settingsFooterText("v%@", appVersion(platform::foundation::Bundle::main())))
                              .accessibilityIdentifier("SettingsFooterVersion"),
                          ui::Divider().frame(std::nullopt, 12),
                          ui::Link(localizedText("SettingsLegalPrivacyPolicy"), AppConstants::privacyURL().absoluteString())
                              .accessibilityIdentifier("SettingsFooterPrivacy"),
                      })
        .foregroundColor(ui::Color::asset("color-text-subtle"))
        .fixedSize()
        .accessibilityIdentifier("SettingsFooterView");
}

}  // namespace Scribora
