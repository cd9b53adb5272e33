#pragma once

// The footer of every tool card: back at the leading edge, copy and apply
// at the trailing one. Copy and apply are always there; without their
// action they are disabled and drawn at half opacity.

#include "platform/ui/View.hpp"

#include <functional>

namespace Scribora {

struct ActionFooter {
    std::function<void()> actionBack;
    std::function<void()> actionCopy;
    std::function<void()> actionApply;

    platform::ui::View body() const;
};

}  // namespace Scribora
