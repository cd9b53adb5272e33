#pragma once

// An animated picture of the application's images inside a declarative
// view. The name and size given when it is first shown stay in force.

#include "platform/ui/Geometry.hpp"
#include "platform/ui/View.hpp"

#include <string>

namespace Scribora {

struct AnimatedImageView {
    std::string imageName;
    platform::ui::Size size;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
