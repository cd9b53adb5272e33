#pragma once

// Text set with pango, shared by measuring, drawing and link hit tests.

#include "platform/ui/Environment.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Text.hpp"

#include <optional>
#include <string>

typedef struct _cairo cairo_t;

namespace platform::ui::text {

void draw(cairo_t* cr, const AttributedText& text, const EnvironmentValues& env, Rect rect);
// Whether the text is drawn cut short in `rect`, with an ellipsis.
bool isTruncated(const AttributedText& text, const EnvironmentValues& env, Rect rect);
// The link of the run under `point`, if any.
std::optional<std::string> linkAt(const AttributedText& text, const EnvironmentValues& env, Rect rect, Point point);

}  // namespace platform::ui::text
