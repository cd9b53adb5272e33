/*
 * Lists the windows on screen and picks out those of one application. The window server's list
 * arrives as JSON, and each entry is turned into a Window that tolerates absent or mistyped
 * fields. Entries are then filtered by owner name and layer. A second filter works on a list the
 * caller already holds and compares process identifiers.
 */
#include "Scribora/settings-store/WindowHelper.hpp"

#include "platform/desktop/WindowServer.hpp"

#include <algorithm>
#include <cmath>

namespace Scribora {

namespace desktop = platform::desktop;
using Json = nlohmann::json;

namespace {

// A number stored as floating point counts as absent, even a whole one such as 3.0.
std::optional<std::int64_t> integerAt(const Json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_number_integer()) return std::nullopt;
    return found->get<std::int64_t>();
}

// A coordinate of the bounds: a whole number that fits a 64-bit integer, else 0.
double coordinate(const Json& bounds, const char* key) {
    const auto found = bounds.find(key);
    if (found == bounds.end() || !found->is_number()) return 0;
    const double value = found->get<double>();
    // Checked before any cast: converting a double outside the range is undefined.
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // The lower limit is included and the upper one is not, because -2^63 fits a signed 64-bit
    // integer and 2^63 does not. A fraction such as 10.5 gives 0 rather than being rounded.
    return std::isfinite(value) && value >= -kLimit && value < kLimit && std::trunc(value) == value ? value : 0;
}

Window windowFrom(const Json& entry) {
    Window window;
    const auto bounds = entry.find("kCGWindowBounds");
    // Without bounds the entry's other fields are not read either, and the window keeps its
    // default values.
    if (bounds == entry.end()) return window;
    // Bounds of another type act as an empty object: the frame is all zeros, but the remaining
    // fields are still read.
    const Json boundsObject = bounds->is_object() ? *bounds : Json::object();
    window.frame = desktop::Rect(coordinate(boundsObject, "X"), coordinate(boundsObject, "Y"),
                                 coordinate(boundsObject, "Width"), coordinate(boundsObject, "Height"));
    window.number = integerAt(entry, "kCGWindowNumber");
    if (auto owner = entry.find("kCGWindowOwnerName"); owner != entry.end() && owner->is_string()) {
        window.ownerName = owner->get<std::string>();
    }
    window.ownerPid = integerAt(entry, "kCGWindowOwnerPID");
    window.layer = integerAt(entry, "kCGWindowLayer");
    if (auto onscreen = entry.find("kCGWindowIsOnscreen"); onscreen != entry.end() && onscreen->is_boolean()) {
        window.isOnscreen = onscreen->get<bool>();
    }
    if (auto alpha = entry.find("kCGWindowAlpha"); alpha != entry.end() && alpha->is_number()) {
        window.alpha = alpha->get<double>();
    }
    window.storeType = integerAt(entry, "kCGWindowStoreType");
    window.sharingState = integerAt(entry, "kCGWindowSharingState");
    window.memoryUsage = integerAt(entry, "kCGWindowMemoryUsage");
    return window;
}

}  // namespace

std::int64_t layerNumber(WindowLayer layer) {
    switch (layer) {
    case WindowLayer::dock: return 20;
    case WindowLayer::apps: return 0;
    case WindowLayer::menuBarExtra: return 25;
    case WindowLayer::windowServer: return 24;
    }
    // Reached only by a value outside the enumerators, which then gets the same number as apps.
    return 0;
}

std::vector<Window> WindowHelper::onScreenWindows(const std::vector<std::string>& excludingOwners,
                                                  const std::vector<WindowLayer>& layers) {
    const auto list = desktop::CGWindowListCopyWindowInfo(
        desktop::kCGWindowListOptionOnScreenOnly | desktop::kCGWindowListExcludeDesktopElements,
        desktop::kCGNullWindowID);
    // Anything but a list of dictionaries counts as no windows.
    if (!list || !list->is_array() ||
        !std::all_of(list->begin(), list->end(), [](const Json& entry) { return entry.is_object(); })) {
        return {};
    }
    std::vector<Window> kept;
    for (const auto& entry : *list) {
        Window window = windowFrom(entry);
        const std::string owner = window.ownerName.value_or("");
        if (std::find(excludingOwners.begin(), excludingOwners.end(), owner) != excludingOwners.end()) continue;
        // Must come before the layer test, which dereferences the optional. A window with no known
        // layer is left out whatever layers are asked for.
        if (!window.layer) continue;
        // With dock and apps requested, windows on layers 20 and 0 pass; an empty list of layers
        // keeps nothing.
        const bool wantedLayer = std::any_of(layers.begin(), layers.end(), [&](WindowLayer layer) {
            return layerNumber(layer) == *window.layer;
        });
        // Kept windows stay in the order of the system's list. Moving is fine because the window
        // is not used again in this pass.
        if (wantedLayer) kept.push_back(std::move(window));
    }
    return kept;
}

std::vector<Window> WindowHelper::windows(const std::optional<std::vector<Window>>& windows,
                                          const std::shared_ptr<platform::appkit::RunningApplication>& application) {
    // No list and no application both give an empty result, which callers cannot tell from an
    // application without windows.
    if (!windows || !application) return {};
    std::vector<Window> owned;
    for (const auto& window : *windows) {
        // A window whose owner process is unknown belongs to no application here. Matches are
        // copied, so the caller's list is unchanged.
        if (window.ownerPid && *window.ownerPid == application->processIdentifier()) owned.push_back(window);
    }
    return owned;
}

}  // namespace Scribora
