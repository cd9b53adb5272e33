#pragma once

#include "platform/appkit/Workspace.hpp"
#include "platform/desktop/Geometry.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Scribora {

// One on-screen window as the window server lists it. A field is none when
// the entry lacks its key or holds another kind of value; an entry without
// bounds yields no fields at all.
struct Window {
    std::optional<platform::desktop::Rect> frame;
    std::optional<std::int64_t> number;
    std::optional<std::string> ownerName;
    std::optional<std::int64_t> ownerPid;
    std::optional<std::int64_t> layer;
    std::optional<bool> isOnscreen;
    std::optional<double> alpha;
    std::optional<std::int64_t> storeType;
    std::optional<std::int64_t> sharingState;
    std::optional<std::int64_t> memoryUsage;

    bool operator==(const Window&) const = default;
};

// The window layers a caller can ask for.
enum class WindowLayer { dock, apps, menuBarExtra, windowServer };

// The window-server layer number of `layer`: 20, 0, 25 and 24.
std::int64_t layerNumber(WindowLayer layer);

namespace WindowHelper {

// The on-screen windows, desktop elements left out, in the window server's
// order: those of a requested layer whose owner is not excluded. A window
// without an owner name counts as owned by the empty text.
std::vector<Window> onScreenWindows(const std::vector<std::string>& excludingOwners,
                                    const std::vector<WindowLayer>& layers);

// The windows owned by `application`; empty when either is none.
std::vector<Window> windows(const std::optional<std::vector<Window>>& windows,
                            const std::shared_ptr<platform::appkit::RunningApplication>& application);

}  // namespace WindowHelper

}  // namespace Scribora
