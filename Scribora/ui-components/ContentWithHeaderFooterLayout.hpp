#pragma once

#include "platform/ui/View.hpp"

#include <optional>

namespace Scribora {

// A column of an optional header, the content and an optional footer,
// touching each other, on one background.
struct ContentWithHeaderFooterLayout {
    platform::ui::View content;
    std::optional<platform::ui::View> header = std::nullopt;
    std::optional<platform::ui::View> footer = std::nullopt;
    // None: color-bgnd-default.
    std::optional<platform::ui::Color> backgroundColor = std::nullopt;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
