#pragma once

// The sidebar's panel: a titled, resizable utility panel that floats above the
// user's work without activating the application. It takes the keyboard only
// while `acceptsKey` allows it (the chat tab), and never before macOS 14.

#include "Scribora/ui-components/WindowActionDelegate.hpp"
#include "platform/appkit/Panel.hpp"
#include "platform/foundation/Logger.hpp"

namespace Scribora {

class EditorAssistantWindow final : public platform::appkit::Panel {
public:
    using WindowStyleMask = platform::appkit::WindowStyleMask;

    static constexpr WindowStyleMask kStyleMask =
        WindowStyleMask::titled | WindowStyleMask::closable | WindowStyleMask::resizable |
        WindowStyleMask::utilityWindow | WindowStyleMask::nonactivatingPanel |
        WindowStyleMask::unifiedTitleAndToolbar | WindowStyleMask::fullSizeContentView;
    static constexpr platform::appkit::Size kMinSize{320, 400};
    static constexpr platform::appkit::Size kMaxSize{400, 560};

    EditorAssistantWindow();

    WindowActionDelegate* windowActionDelegate() const { return windowActionDelegate_.get(); }
    void setWindowActionDelegate(WindowActionDelegate* delegate) { windowActionDelegate_ = delegate; }

    bool acceptsKey = true;

    bool canBecomeKeyWindow() const override;
    bool canBecomeMainWindow() const override { return false; }
    void mouseDown(const platform::appkit::Event& event) override;
    // The pointer coming in makes the panel key when it accepts the keyboard;
    // leaving it always gives the keyboard back.
    void mouseEntered(const platform::appkit::Event& event) override;
    void mouseExited(const platform::appkit::Event& event) override;

private:
    platform::foundation::Logger log_;
    platform::appkit::WeakRef<WindowActionDelegate> windowActionDelegate_;
};

}  // namespace Scribora
