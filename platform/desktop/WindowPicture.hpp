#pragma once

// One of this application's windows as an image of its frame's size: title
// bar, toolbar and content as the desktop draws them. For previews.

#include "platform/ui/Assets.hpp"

namespace platform::appkit {
class Window;
}

namespace platform::desktop {

// The window must outlive the image.
ui::ImageAsset windowPicture(appkit::Window& window);

}  // namespace platform::desktop
