/*
 * Configures a panel that floats, stays visible when the application is deactivated, and tells a
 * weakly held delegate of each mouse press before the base class handles it.
 */
#include "Scribora/ui-components/FloatingPanel.hpp"

namespace Scribora {

using platform::appkit::WindowCollectionBehavior;
using platform::appkit::WindowLevel;

FloatingPanel::FloatingPanel(platform::appkit::Rect contentRect, WindowStyleMask style, BackingStoreType backing,
                             bool defer)
    : Panel(contentRect, style, backing, defer) {
    setFloatingPanel(true);
    setLevel(WindowLevel::floating);
    hidesOnDeactivate = false;
    becomesKeyOnlyIfNeeded = true;
    // Read, extended and written back, so the behaviours the panel already has are kept.
    auto behavior = collectionBehavior();
    behavior.insert(WindowCollectionBehavior::fullScreenAuxiliary);
    setCollectionBehavior(behavior);
    titleVisibility = platform::appkit::WindowTitleVisibility::hidden;
    titlebarAppearsTransparent = true;
    isMovableByWindowBackground = false;
    acceptsMouseMovedEvents = true;
    orderFrontRegardless();
    allowsToolTipsWhenApplicationIsInactive = true;
}

void FloatingPanel::mouseDown(const platform::appkit::Event& event) {
    // Taken before the delegate runs: if the panel is destroyed during onClick(), this reference
    // turns null, whereas `this` would dangle.
    platform::appkit::WeakRef<FloatingPanel> self(this);
    if (auto* delegate = windowActionDelegate_.get()) delegate->onClick();
    // The delegate may have closed and released the panel.
    if (self) Panel::mouseDown(event);
}

}  // namespace Scribora
