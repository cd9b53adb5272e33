#pragma once

// The debug inspector's floating window. One controller per process owns the
// window, keeps its frame in the application's own standard defaults between
// runs and sizes it by the inspector state's collapse flag: 600 × 800 and
// resizable when expanded, 250 × 180 and fixed when collapsed.

#include "Scribora/checking/InspectorState.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Cancellable.hpp"

#include <memory>

namespace Scribora {

class InspectorController : public platform::appkit::WindowDelegate {
public:
    static InspectorController& shared();

    // The shared one is made by shared(); tests make their own to see a new run.
    InspectorController();
    InspectorController(const InspectorController&) = delete;
    InspectorController& operator=(const InspectorController&) = delete;

    // Makes the window (releasing one made before), restores its saved frame
    // and shows it; the size rule is left to the next collapse change or show.
    void createWindow();
    // What the menu bar's debug card does: makes the window when there is
    // none, sizes it by the collapse flag and shows it.
    void showInspector();

    platform::appkit::Window* window() const { return window_.get(); }
    InspectorState& inspectorState() { return *inspectorState_; }

    void windowWillClose(platform::appkit::Window&) override;

private:
    void applySizeRule();

    platform::foundation::Logger log_;
    std::shared_ptr<platform::appkit::Window> window_;
    std::unique_ptr<InspectorState> inspectorState_;
    platform::reactive::CancellableSet subscriptions_;
};

}  // namespace Scribora
