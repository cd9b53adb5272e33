#pragma once

// A text view that never takes the mouse: clicks go to whatever lies beneath
// it, and the mouse can neither select nor edit its text.

#include "platform/appkit/TextView.hpp"

namespace Scribora {

class StaticTextView : public platform::appkit::TextView {
public:
    using platform::appkit::TextView::TextView;

    platform::appkit::View* hitTest(platform::ui::Point) override { return nullptr; }
};

}  // namespace Scribora
