#pragma once

// Exporting attributed text as an HTML document, in the manner of the
// platform's document-type HTML export.

#include "platform/ui/Color.hpp"
#include "platform/ui/Text.hpp"

#include <optional>
#include <string>

namespace platform::ui {

// The bytes of a whole HTML document holding `text`: one paragraph per line,
// one span per run with its font, weight, slant, decorations and colour as
// inline style, links as anchors, every text and attribute escaped. The run
// texts' bytes are copied as they are. None when a run's colour cannot be
// resolved (an asset colour without a catalogue entry).
std::optional<std::string> exportHTMLDocument(const AttributedText& text, ColorScheme scheme = ColorScheme::light);

}  // namespace platform::ui
