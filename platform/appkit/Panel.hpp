#pragma once

#include "platform/appkit/Window.hpp"

namespace platform::appkit {

// A panel: an auxiliary window that never becomes main unless a subclass
// says so. A floating panel sits at the floating level; one that becomes key
// only if needed is not made key by a click.
class Panel : public Window {
public:
    Panel() = default;
    Panel(Rect contentRect, WindowStyleMask style, BackingStoreType backing = BackingStoreType::buffered,
          bool defer = false)
        : Window(contentRect, style, backing, defer) {}

    bool isPanel() const override { return true; }
    bool canBecomeMainWindow() const override { return false; }
    bool becomesKeyOnClick() const override { return !becomesKeyOnlyIfNeeded; }

    bool isFloatingPanel() const { return floating_; }
    // Moves the panel to the floating level, or back to the normal one.
    void setFloatingPanel(bool floating) {
        floating_ = floating;
        setLevel(floating ? WindowLevel::floating : WindowLevel::normal);
    }

    bool becomesKeyOnlyIfNeeded = false;
    bool worksWhenModal = false;

private:
    bool floating_ = false;
};

}  // namespace platform::appkit
