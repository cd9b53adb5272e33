#include "Scribora/menu-bar/MBFooterView.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"

namespace Scribora {

namespace ui = platform::ui;

namespace {

// "by %@" with the product in place of its format specifier.
std::string byProductText() {
    std::string text = localizedText("by %@");
    if (const auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, kProductName);
    return text;
}

}  // namespace

ui::View MBFooterView::body() const {
    const auto debugMode = isInDebugMode;
    const bool debugOn = debugMode.get();
    // The heart is a localized text whose key is the emoji itself.
    ui::View heart = ui::LocalizedText(debugOn ? "\U0001F499" : "\u2764\uFE0F")
                         .onTapGesture(5, [debugMode] { debugMode.set(!debugMode.get()); })
                         .accessibilityIdentifier("MBFooterHeart");
    return ui::HStack(ui::VerticalAlignment::center, 4,
                      {
                          ui::Spacer(),
                          ui::LocalizedText("Made with"),
                          heart,
                          ui::Text(byProductText()),
                          ui::Spacer(),
                      })
        .font(ui::Font::custom("OpenSans-Regular", 11))
        .foregroundColor(ui::Color::asset("color-text-subtle"))
        .accessibilityIdentifier("MBFooterView");
}

}  // namespace Scribora
