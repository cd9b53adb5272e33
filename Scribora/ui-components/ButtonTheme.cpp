/*
 * Looks up the resting and hovered colour of a button theme. hoverColor() calls color() for every
 * theme but brand, so a changed resting colour carries over to the hovered one.
 */
#include "Scribora/ui-components/ButtonTheme.hpp"

#include "Scribora/app-shell/AssetSymbols.hpp"

namespace Scribora {

platform::ui::Color color(ButtonTheme theme) {
    switch (theme) {
    case ButtonTheme::brand: return ColorResource::colorBgndBrandDefault().color();
    case ButtonTheme::text: return ColorResource::colorTextDefault().color();
    case ButtonTheme::inversed: return ColorResource::colorTextInverseDefault().color();
    case ButtonTheme::highlight: return ColorResource::colorSemanticHighlightDefault().color();
    case ButtonTheme::destructive: return ColorResource::colorSemanticErrorDefault().color();
    case ButtonTheme::warning: return ColorResource::colorTextWarningBold().color();
    case ButtonTheme::error: return ColorResource::colorTextErrorBold().color();
    }
    // Reached only by a value outside the enumerators, which then looks like brand.
    return ColorResource::colorBgndBrandDefault().color();
}

platform::ui::Color hoverColor(ButtonTheme theme) {
    switch (theme) {
    case ButtonTheme::brand: return ColorResource::colorBrandBold().color();
    case ButtonTheme::text:
    case ButtonTheme::inversed: return color(theme);
    case ButtonTheme::highlight:
    case ButtonTheme::destructive:
    case ButtonTheme::warning:
    // The same colour at 0.9 opacity lets a little of what lies behind show through.
    case ButtonTheme::error: return color(theme).opacity(0.9);
    }
    return color(theme);
}

}  // namespace Scribora
