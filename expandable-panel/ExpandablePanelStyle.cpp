/*
 * Supplies the panel's default style and shadows and passes a chosen style down a view tree
 * through the environment. The shared values are function-local statics, built on first use, so
 * static initializers in other files can rely on them in whatever order they run.
 */
#include "expandable-panel/ExpandablePanelStyle.hpp"

namespace ExpandablePanel {

namespace ui = platform::ui;

const ExpandablePanelStyle::Shadow& ExpandablePanelStyle::Shadow::defaultShadow() {
    static const Shadow shadow{ui::Color::black().opacity(0.18), 6, 0, 2};
    return shadow;
}

const ExpandablePanelStyle::Shadow& ExpandablePanelStyle::Shadow::none() {
    static const Shadow shadow{ui::Color::clear(), 0, 0, 0};
    return shadow;
}

const ExpandablePanelStyle& ExpandablePanelStyle::defaultStyle() {
    static const ExpandablePanelStyle style{ui::Color::material(ui::Material::regular), Shadow::defaultShadow()};
    return style;
}

const ui::EnvironmentKey<ExpandablePanelStyle>& expandablePanelStyleKey() {
    static const ui::EnvironmentKey<ExpandablePanelStyle> key{"expandablePanelStyle", ExpandablePanelStyle::defaultStyle()};
    return key;
}

ui::View expandablePanelStyle(const ui::View& view, ExpandablePanelStyle style) {
    // The closure keeps its own copy of the style, because it can run after this function has
    // returned.
    return view.transformEnvironment("expandablePanelStyle", [style](ui::EnvironmentValues& env) {
        env.set(expandablePanelStyleKey(), style);
    });
}

ui::View expandablePanelStyle(const ui::View& view, ui::ShapeStyle background, ExpandablePanelStyle::Shadow shadow) {
    return expandablePanelStyle(view, ExpandablePanelStyle(std::move(background), std::move(shadow)));
}

}  // namespace ExpandablePanel
