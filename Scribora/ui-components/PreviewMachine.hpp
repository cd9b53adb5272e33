#pragma once

// What the named previews stand on: a home of their own, so that a preview
// that changes settings or installs applications never touches the user's,
// and applications installed there.

#include "platform/appkit/Image.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Scribora {

// Points the process and the shared settings suite at a fresh temporary
// home, once per process.
void usePreviewHome();

struct PreviewApplication {
    std::string bundleID;
    std::optional<platform::appkit::Image> icon;  // none: the generic application icon
};

// Puts each application's bundle folder in the preview home's Applications
// and registers it with the workspace; the installed list is read anew.
void installPreviewApplications(const std::vector<PreviewApplication>& applications);

}  // namespace Scribora
