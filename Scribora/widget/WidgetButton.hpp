#pragma once

// One square button of the floating widget (settings, disable, toolbox,
// smart reply): a 16 pt icon or looping video on a 24 pt square whose corners
// are rounded on the side the widget chooses. It lights up under the pointer,
// even when disabled, and a disabled button fades its content and ignores
// clicks.

#include "Scribora/ui-components/PlayerView.hpp"
#include "Scribora/widget/WidgetRounding.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <string>
#include <variant>

namespace Scribora {

struct WidgetButton {
    // An image of the asset catalogue, or a video of the bundle.
    struct Icon {
        std::string imageName;
    };
    using Content = std::variant<Icon, PlayerView>;

    WidgetButton(WidgetRounding rounding, Icon icon, std::function<void()> action);
    WidgetButton(WidgetRounding rounding, PlayerView video, std::function<void()> action);

    double iconSize = 16;
    double size = 24;
    WidgetRounding rounding;
    Content content;
    std::function<void()> action;
    // Carried for the button's highlight; not drawn.
    platform::ui::LinearGradient gradientColors;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
