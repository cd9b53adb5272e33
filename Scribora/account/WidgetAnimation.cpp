#include "Scribora/account/WidgetAnimation.hpp"

namespace Scribora {

const platform::ui::Animation& widgetAnimation() {
    static const platform::ui::Animation animation = platform::ui::Animation::easeInOut(0.4);
    return animation;
}

}  // namespace Scribora
