#pragma once

// A named preview of a web page's loading view for tools/render-preview: the
// view centred in a window of `size` on the window's background.

#include "platform/ui/Preview.hpp"

#include <functional>
#include <string>

namespace Scribora {

platform::ui::Preview webPageLoadingPreview(std::string name, platform::ui::Size size,
                                            std::function<platform::ui::View()> loadingView);

}  // namespace Scribora
