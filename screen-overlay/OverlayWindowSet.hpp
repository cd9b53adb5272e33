#pragma once

// One window per screen, made by a factory from the screen's ScreenInfo and
// made again whenever the screens change (a list equal to the last one keeps
// the windows). The content overlay and the underline windows share it.
// Main thread only.

#include "platform/appkit/Window.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "screen-overlay/ScreenConfigurationMonitor.hpp"
#include "screen-overlay/ScreenInfo.hpp"

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

namespace ScreenOverlay {

template <class W>
    requires std::derived_from<W, platform::appkit::Window>
class OverlayWindowSet {
public:
    using Factory = std::function<std::shared_ptr<W>(const ScreenInfo&)>;

    explicit OverlayWindowSet(Factory factory) : factory_(std::move(factory)) {}
    ~OverlayWindowSet() { closeAll(); }
    OverlayWindowSet(const OverlayWindowSet&) = delete;
    OverlayWindowSet& operator=(const OverlayWindowSet&) = delete;

    // Rebuilds the windows for `screens` unless they are the ones shown
    // already; `force` rebuilds them anyway (the content changed).
    void update(const std::vector<ScreenInfo>& screens, bool force = false) {
        if (built_ && !force && screens == screens_) return;
        closeAll();
        built_ = true;
        screens_ = screens;
        for (const auto& screen : screens_) {
            if (auto window = factory_(screen)) windows_.push_back(std::move(window));
        }
    }

    // Follows the monitor's screens from now on, starting with the current ones.
    void follow(ScreenConfigurationMonitor& monitor) {
        subscription_ = monitor.screens.sink([this](const std::vector<ScreenInfo>& screens) { update(screens); });
    }

    const std::vector<std::shared_ptr<W>>& windows() const { return windows_; }
    const std::vector<ScreenInfo>& screens() const { return screens_; }

private:
    void closeAll() {
        for (const auto& window : windows_) window->close();
        windows_.clear();
        screens_.clear();
    }

    Factory factory_;
    std::vector<ScreenInfo> screens_;
    std::vector<std::shared_ptr<W>> windows_;
    bool built_ = false;
    platform::reactive::Cancellable subscription_;
};

}  // namespace ScreenOverlay
