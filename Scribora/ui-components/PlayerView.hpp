#pragma once

// A video of the main bundle, looping without end and filling its frame.
// The player view is made once, when the view first appears; the video of a
// view that exists cannot be changed.

#include "platform/ui/View.hpp"

#include <string>

namespace Scribora {

struct PlayerView {
    std::string fileName;
    std::string fileExtension;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
