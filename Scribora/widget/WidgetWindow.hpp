#pragma once

// The floating widget's borderless panel. It never takes the keyboard focus,
// hosts the widget view, tells a drag of itself from a click by watching the
// left mouse button, and mirrors every move of itself into the shared
// geometry. Main thread only.

#include "platform/appkit/Event.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Panel.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/runtime/TaskSet.hpp"

#include <memory>
#include <optional>

namespace Scribora {

class WidgetGeometryState;
class WidgetSnappingController;
class WidgetState;

class WidgetWindow final : public platform::appkit::Panel, public platform::appkit::WindowDelegate {
public:
    // The window's size; the widget view takes its middle 96 points.
    static constexpr platform::ui::Size kSize{112, 40};
    static constexpr double kViewInset = 8;

    WidgetWindow(WidgetState& state, WidgetGeometryState& geometry, WidgetSnappingController& snapping);
    ~WidgetWindow() override;

    bool canBecomeKeyWindow() const override { return false; }
    bool canBecomeMainWindow() const override { return false; }

    // Installs the monitor of left-button presses and releases, once.
    void startMouseMonitoring();
    // Passes every event on unchanged; a press inside the widget starts a
    // possible drag, a release anywhere ends it 0.1 s later.
    platform::appkit::Event handleMouseEvent(const platform::appkit::Event& event);
    void windowDidMove(platform::appkit::Window& window) override;

    bool isMousePressed() const { return isMousePressed_; }
    platform::appkit::HostingView& widgetView() const { return *widgetView_; }

private:
    static platform::runtime::Task<void> endPress(platform::appkit::WeakRef<WidgetWindow> self);

    platform::foundation::Logger log_;
    WidgetGeometryState& widgetGeometry_;
    WidgetSnappingController& widgetSnapping_;
    WidgetState& widgetState_;
    std::shared_ptr<platform::appkit::HostingView> widgetView_;
    bool isMousePressed_ = false;
    std::optional<platform::appkit::EventMonitorToken> eventMonitor_;
    platform::runtime::TaskSet tasks_;
};

}  // namespace Scribora
