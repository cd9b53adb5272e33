#pragma once

// The look shared by the panels of this module: what fills them and the
// shadow around them, handed down the view tree so that a container styles
// every panel inside it.

#include "platform/ui/View.hpp"

namespace ExpandablePanel {

enum class ExpandTowards { leading, trailing };

struct ExpandablePanelStyle {
    struct Shadow {
        platform::ui::Color color;
        double radius = 0;
        double x = 0;
        double y = 0;

        static const Shadow& defaultShadow();  // black at 18 %, radius 6, 2 points down
        static const Shadow& none();
        bool operator==(const Shadow&) const = default;
    };

    ExpandablePanelStyle(platform::ui::ShapeStyle background, Shadow shadow)
        : background(std::move(background)), shadow(std::move(shadow)) {}

    // The regular material with the default shadow.
    static const ExpandablePanelStyle& defaultStyle();

    const platform::ui::ShapeStyle background;
    const Shadow shadow;
};

// The environment entry; the default style when no container sets one.
const platform::ui::EnvironmentKey<ExpandablePanelStyle>& expandablePanelStyleKey();

// Sets the style for `view` and everything inside it.
platform::ui::View expandablePanelStyle(const platform::ui::View& view, ExpandablePanelStyle style);
platform::ui::View expandablePanelStyle(const platform::ui::View& view, platform::ui::ShapeStyle background,
                                        ExpandablePanelStyle::Shadow shadow);

}  // namespace ExpandablePanel
