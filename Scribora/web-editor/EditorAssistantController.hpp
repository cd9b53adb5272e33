#pragma once

// The editor assistant's sidebar: one controller for the life of the process
// owns the panel and the state its views share. A signed-in user opens it
// from the widget, the menu bar or a correction card; once open it follows
// the focus, hiding while no allowed application has it, until the user
// closes it. Main thread only.

#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/ui-components/WindowActionDelegate.hpp"
#include "Scribora/web-editor/AIChatDelegate.hpp"
#include "Scribora/web-editor/EditorAssistantState.hpp"
#include "Scribora/web-editor/EditorAssistantWindow.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Publisher.hpp"
#include "platform/runtime/Task.hpp"

#include <memory>
#include <optional>
#include <string>

namespace Scribora {

class EditorAssistantController final : public platform::appkit::WindowDelegate,
                                        public WindowActionDelegate,
                                        public AIChatDelegate {
public:
    // Where an opening came from.
    enum class OpenSource { widget, menuBar, correctionCard };
    // What analytics receive for a source: "clicked-widget", "clicked-menu-bar", "correction-card".
    static std::string analyticsText(OpenSource source);

    // The standard-defaults key of the panel's saved frame.
    static constexpr const char* kFrameKey = "floatingSidebarWindowFrame";

    // Created on first use and kept until the process ends.
    static EditorAssistantController& shared();
    // A controller of its own, as at start-up (tests of what a restart restores).
    EditorAssistantController();
    ~EditorAssistantController() override;
    EditorAssistantController(const EditorAssistantController&) = delete;
    EditorAssistantController& operator=(const EditorAssistantController&) = delete;

    // Signed out: the sign-in alert and nothing else. Signed in: the panel in
    // front, active, and the opening's event.
    platform::runtime::Task<void> open(OpenSource source);
    // Brings the panel to the front without making it key.
    platform::runtime::Task<void> show();
    // Orders the panel out and clears the selected proposal; stays active.
    void hide();
    // Builds the panel's content and restores its frame.
    void setupView();
    void handleFocusChange(const std::optional<AXMonitor::Focus>& focus);

    EditorAssistantWindow& floatingWindow() { return *floatingWindow_; }
    EditorAssistantState& assistantState() { return *assistantState_; }
    bool isActive() const { return isActive_; }
    bool hasInitializedView() const { return hasInitializedView_; }

    // Window delegate.
    void windowDidBecomeKey(platform::appkit::Window& window) override;
    void windowDidResignKey(platform::appkit::Window& window) override;
    void windowWillClose(platform::appkit::Window& window) override;
    // A click into the panel closes an open menu-bar popover.
    void onClick() override;

    // Hidden, inactive, on the writing tab with nothing selected.
    void resetForTesting();

private:
    void registerPanelWindowID(bool registered);
    // An allowed application has the focus and the sidebar is open.
    bool shouldShowForFocus(const std::optional<AXMonitor::Focus>& focus) const;

    platform::foundation::Logger log_;
    std::shared_ptr<EditorAssistantWindow> floatingWindow_;
    bool hasInitializedView_ = false;
    platform::reactive::CancellableSet subscriptions_;
    bool isActive_ = false;
    std::shared_ptr<EditorAssistantState> assistantState_;
};

}  // namespace Scribora
