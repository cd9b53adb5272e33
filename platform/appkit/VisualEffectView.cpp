/*
 * Draws a visual effect as one flat rectangle of colour. The material picks the fill, and the
 * state decides whether that fill or the plain window colour is used.
 */
#include "platform/appkit/VisualEffectView.hpp"

#include "platform/ui/ImageDrawing.hpp"

namespace platform::appkit {

ui::Color VisualEffectView::materialFill() const {
    switch (material) {
    case VisualEffectMaterial::menu:
    case VisualEffectMaterial::selection: return ui::Color::material(ui::Material::menu);
    case VisualEffectMaterial::popover:
    case VisualEffectMaterial::toolTip: return ui::Color::material(ui::Material::popover);
    case VisualEffectMaterial::sidebar: return ui::Color::material(ui::Material::sidebar);
    case VisualEffectMaterial::hudWindow:
    case VisualEffectMaterial::fullScreenUI: return ui::Color::material(ui::Material::hudWindow);
    case VisualEffectMaterial::titlebar:
    case VisualEffectMaterial::headerView: return ui::Color::material(ui::Material::thin);
    case VisualEffectMaterial::sheet:
    case VisualEffectMaterial::windowBackground:
    case VisualEffectMaterial::underWindowBackground:
    case VisualEffectMaterial::underPageBackground: return ui::Color::material(ui::Material::thick);
    // Leaves the switch for the regular fill below, which also catches a value outside the
    // enumerators. Without a default label, a compiler can warn about a material that has no case.
    case VisualEffectMaterial::contentBackground: break;
    }
    return ui::Color::material(ui::Material::regular);
}

// Fills the rectangle it is given, not the view's own frame. Only the inactive state changes the
// colour: followsWindowActiveState draws the same as active.
void VisualEffectView::drawHosted(ui::DrawingContext& context, ui::Rect rect) const {
    if (isHidden()) return;
    ui::Path path;
    path.addRect(rect);
    // An inactive effect shows the plain window colour instead of the material.
    context.fill(path, state == VisualEffectState::inactive ? ui::Color::windowBackground() : materialFill());
}

}  // namespace platform::appkit
