#pragma once

#include "platform/ui/Animation.hpp"

namespace Scribora {

// What the floating widget's view animates its changes with: ease-in-out over 0.4 s.
const platform::ui::Animation& widgetAnimation();

}  // namespace Scribora
