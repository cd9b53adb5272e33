#pragma once

// What the overlay window of the focused display shows: the underlines, the
// sentence highlights over them, and the smart reply's inline teaser on top.
// It follows both geometries.

#include "Scribora/overlay-views/HighlightGeometry.hpp"
#include "Scribora/overlay-views/UnderlinesGeometry.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

struct OverlayRootView {
    UnderlinesGeometry& underlines;
    HighlightGeometry& highlights;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
