#include "Scribora/web-editor/EditorAssistantWindow.hpp"

#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SystemInfo.hpp"
#include "platform/ui/Color.hpp"

namespace Scribora {

using platform::appkit::WindowCollectionBehavior;
using platform::appkit::WindowLevel;

EditorAssistantWindow::EditorAssistantWindow()
    : Panel({}, kStyleMask, platform::appkit::BackingStoreType::buffered, true),
      log_(appLogger("EditorAssistantWindow")) {
    setMinSize(kMinSize);
    setMaxSize(kMaxSize);
    backgroundColor = platform::ui::Color::asset("color-bgnd-default");
    isMovable = true;
    isMovableByWindowBackground = true;
    hasShadow = true;
    titleVisibility = platform::appkit::WindowTitleVisibility::hidden;
    titlebarAppearsTransparent = true;
    setFloatingPanel(true);
    setLevel(WindowLevel::modalPanel);
    hidesOnDeactivate = false;
    becomesKeyOnlyIfNeeded = true;
    isReleasedWhenClosed = false;
    auto behavior = collectionBehavior();
    behavior.insert(WindowCollectionBehavior::fullScreenAuxiliary);
    setCollectionBehavior(behavior);
    acceptsMouseMovedEvents = true;
    allowsToolTipsWhenApplicationIsInactive = true;
}

bool EditorAssistantWindow::canBecomeKeyWindow() const { return isMacOS14OrLater() && acceptsKey; }

void EditorAssistantWindow::mouseDown(const platform::appkit::Event& event) {
    log_.debug("%s > onClick", "mouseDown(with:)");
    platform::appkit::WeakRef<EditorAssistantWindow> self(this);
    if (auto* delegate = windowActionDelegate_.get()) delegate->onClick();
    if (self) Panel::mouseDown(event);
}

void EditorAssistantWindow::mouseEntered(const platform::appkit::Event& event) {
    log_.debug("%s > mouseEntered", "mouseEntered(with:)");
    if (acceptsKey) makeKey();
    Panel::mouseEntered(event);
}

void EditorAssistantWindow::mouseExited(const platform::appkit::Event& event) {
    log_.debug("%s > mouseExited", "mouseExited(with:)");
    resignKey();
    Panel::mouseExited(event);
}

}  // namespace Scribora
