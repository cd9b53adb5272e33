/*
 * Draws a message as a card whose background and text colours both follow from the message's type,
 * with an optional view from the caller below the text.
 */
#include "Scribora/menu-bar/MenuBarCards.hpp"

#include "Scribora/menu-bar/MenuBarCardBackground.hpp"
#include "Scribora/settings-store/AppFonts.hpp"

namespace Scribora {

namespace ui = platform::ui;
using BoxType = MBMessageCardView::MessageCardBoxType;

namespace {

// The middle part of the colour asset names: warning gives "color-bgnd-warning-subtle" and
// "color-text-warning-bold". A new type needs its case here and both assets; a value outside the
// enum falls back to info.
const char* kindName(BoxType type) {
    switch (type) {
    case BoxType::success: return "success";
    case BoxType::error: return "error";
    case BoxType::info: return "info";
    case BoxType::warning: return "warning";
    }
    return "info";
}

}  // namespace

ui::Color MBMessageCardView::backgroundColor(BoxType type) {
    return ui::Color::asset(std::string("color-bgnd-") + kindName(type) + "-subtle");
}

ui::Color MBMessageCardView::textColor(BoxType type) {
    return ui::Color::asset(std::string("color-text-") + kindName(type) + "-bold");
}

ui::View MBMessageCardView::body() const {
    ui::ViewList lines = {ui::Text(description)
                              .font(AppFont::openSansRegular14())
                              .lineLimit(std::nullopt)
                              .foregroundColor(textColor(type))
                              .accessibilityIdentifier("MBMessageCardDescription")};
    // The extra view joins the same leading column, so it lines up with the description and shares
    // the card's padding.
    if (content) lines.push_back(*content);
    return MenuBarCardBackgroundModifier{backgroundColor(type), 12, 12}
        .apply(ui::HStack(ui::VerticalAlignment::center, std::nullopt,
                          {ui::VStack(ui::HorizontalAlignment::leading, std::nullopt, std::move(lines)), ui::Spacer()}))
        .accessibilityIdentifier("MBMessageCardView");
}

}  // namespace Scribora
