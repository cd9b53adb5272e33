#pragma once

#include "platform/ui/Geometry.hpp"

#include <string>

namespace Scribora {

// Short texts of geometry values for log lines, one decimal each.
// "(12.0, 30.5)".
std::string description(const platform::ui::Point& point);
// "(640.0, 480.0)".
std::string description(const platform::ui::Size& size);
// "(X: 10.0 ↔︎ 110.0 Y: 20.0 ↔︎ 70.0 S: 100.0×50.0)": the extremes of the
// rectangle made non-negative, then its size as stored.
std::string shortDescription(const platform::ui::Rect& rect);

}  // namespace Scribora
