#pragma once

// A small panel that floats above the windows of every application (full
// screen spaces included), does not make the application active when
// clicked, and takes the keyboard focus only when allowed. It is on screen
// as soon as it is made: an owner that wants it hidden orders it out.

#include "Scribora/ui-components/WindowActionDelegate.hpp"
#include "platform/appkit/Panel.hpp"

namespace Scribora {

class FloatingPanel final : public platform::appkit::Panel {
public:
    using WindowStyleMask = platform::appkit::WindowStyleMask;
    using BackingStoreType = platform::appkit::BackingStoreType;

    static constexpr WindowStyleMask kStyleMask = WindowStyleMask::nonactivatingPanel | WindowStyleMask::fullSizeContentView;

    explicit FloatingPanel(platform::appkit::Rect contentRect = {}, WindowStyleMask style = kStyleMask,
                           BackingStoreType backing = BackingStoreType::buffered, bool defer = false);

    WindowActionDelegate* windowActionDelegate() const { return windowActionDelegate_.get(); }
    void setWindowActionDelegate(WindowActionDelegate* delegate) { windowActionDelegate_ = delegate; }

    // Whether the panel may become the key window.
    bool allowsFocus = false;
    // Whether the panel carries window controls; no panel of the system does.
    const bool hasControls = false;

    bool canBecomeKeyWindow() const override { return allowsFocus; }
    bool canBecomeMainWindow() const override { return false; }
    // The delegate hears of the click first, then the panel handles it.
    void mouseDown(const platform::appkit::Event& event) override;

private:
    platform::appkit::WeakRef<WindowActionDelegate> windowActionDelegate_;
};

}  // namespace Scribora
