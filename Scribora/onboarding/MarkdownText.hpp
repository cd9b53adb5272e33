#pragma once

#include "platform/ui/View.hpp"

#include <string>

namespace Scribora {

// The text read as Markdown; when it does not parse, its plain characters
// with every asterisk removed.
platform::ui::View markdownOrPlainText(const std::string& text);

}  // namespace Scribora
