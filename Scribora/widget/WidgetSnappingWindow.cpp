/*
 * Sets up the see-through panel that hosts the snap point overlay. The overlay's builder and the
 * state member both refer to objects reached through the controller, so these must outlive the
 * window.
 */
#include "Scribora/widget/WidgetSnappingWindow.hpp"

#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/widget/WidgetSnappingController.hpp"
#include "Scribora/widget/WidgetSnappingViews.hpp"

namespace Scribora {

using platform::appkit::BackingStoreType;
using platform::appkit::WindowCollectionBehavior;
using platform::appkit::WindowStyleMask;

WidgetSnappingWindow::WidgetSnappingWindow(WidgetSnappingController& controller)
    : Panel({}, WindowStyleMask::nonactivatingPanel | WindowStyleMask::fullSizeContentView, BackingStoreType::buffered,
            false),
      log_(appLogger("WidgetSnappingWindow")),
      editorOverlayView_(std::make_shared<platform::appkit::HostingView>(
          [&controller] { return WidgetEditorOverlayView{controller}.body(); })),
      widgetState_(controller.widgetState()) {
    setCollectionBehavior(WindowCollectionBehavior::canJoinAllSpaces | WindowCollectionBehavior::transient |
                          WindowCollectionBehavior::ignoresCycle | WindowCollectionBehavior::fullScreenAuxiliary);
    // These three go together: with an opaque window, a shadow or a filled background, the panel
    // itself would be seen over the editor, not just the points.
    isOpaque = false;
    hasShadow = false;
    backgroundColor = platform::ui::Color::clear();
    setFloatingPanel(true);
    // The user is working in another application while this panel is needed; hiding on
    // deactivation would take it away then.
    hidesOnDeactivate = false;
    becomesKeyOnlyIfNeeded = true;
    titleVisibility = platform::appkit::WindowTitleVisibility::hidden;
    titlebarAppearsTransparent = true;
    isMovableByWindowBackground = false;
    acceptsMouseMovedEvents = true;
    // Orders the panel to the front even though its application need not be the active one.
    orderFrontRegardless();
    allowsToolTipsWhenApplicationIsInactive = true;

    // The overlay fills the content and follows its size; clicks pass
    // through to the application below.
    setContentView(editorOverlayView_);
    ignoresMouseEvents = true;

    // The new value is ignored: switching the outline either way sets the content's layer to clear
    // again.
    observerStorage_.insert(widgetState_.showDebugBounds.sink([this](bool) {
        if (auto* content = contentView()) {
            content->wantsLayer = true;
            content->layer().backgroundColor = platform::ui::Color::clear();
        }
    }));
}

}  // namespace Scribora
