#pragma once

// A view that takes everything it is offered and hands its content the size
// it got. The first evaluation sees a zero size; the host evaluates again
// after the layout that measured it.

#include "platform/ui/View.hpp"

#include <functional>

namespace platform::ui {

struct GeometryProxy {
    Size size;
};

View GeometryReader(std::function<View(const GeometryProxy&)> content);

}  // namespace platform::ui
