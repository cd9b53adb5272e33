/*
 * Draws a badge as styled text. body() takes the string from the type, and the font, padding and
 * colours from size and inverse, then applies them in a fixed order: padding before background so
 * the fill covers the padded area, the clip after it so the fill gets the rounded corners.
 */
#include "Scribora/ui-components/Badge.hpp"

#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/settings-store/AppFonts.hpp"

namespace Scribora {

namespace ui = platform::ui;

std::string BadgeType::text() const {
    switch (kind_) {
    case Kind::custom: return label_;
    case Kind::beta: return "BETA";
    case Kind::internalBeta: return "Internal BETA";
    case Kind::basic: return "Basic";
    case Kind::premium: return "Premium";
    }
    // The cases above return for every enumerator; this line gives the function a result for a
    // value outside them.
    return label_;
}

const ui::Font& Badge::font() const {
    switch (size) {
    case BadgeSize::mini: return AppFont::openSansSemiBold11();
    case BadgeSize::small: return AppFont::openSansSemiBold14();
    case BadgeSize::regular: break;
    }
    return AppFont::openSansSemiBold16();
}

ui::EdgeInsets Badge::padding() const {
    // Regular gives 2 above and below and 6 at the sides; mini and small share 0 and 4.
    const double horizontal = size == BadgeSize::regular ? 6 : 4;
    const double vertical = size == BadgeSize::regular ? 2 : 0;
    return {vertical, horizontal, vertical, horizontal};
}

ui::Color Badge::fillColor() const {
    return inverse ? ColorResource::colorBgndDefault().color() : ColorResource::colorBrandSubtle().color();
}

ui::Color Badge::textColor() const {
    // Every inverse badge, premium included, reads in the default text colour:
    // the background colour would vanish into the inverse fill.
    return inverse ? ColorResource::colorTextDefault().color() : ColorResource::colorTextSelected().color();
}

ui::View Badge::body() const {
    return ui::Text(type.text())
        .font(font())
        .padding(padding())
        .background(fillColor())
        .clipShape(ui::Shape::roundedRectangle(kCornerRadius, ui::RoundedCornerStyle::continuous))
        .foregroundColor(textColor());
}

}  // namespace Scribora
