#pragma once

// The user event monitor's delegate: the flags the overlay, the widget and the
// cards read while the user scrolls or drags a window, the clicks and moves
// republished with their screen, and what a click, a key or the end of a
// scroll or drag asks of the checking pipeline. Main thread only.

#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/focus-tracking/UserEventMonitorDelegate.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/runtime/TaskSet.hpp"

namespace Scribora {

class UserEventHandler : public platform::reactive::ObservableObject, public UserEventMonitorDelegate {
public:
    // Created on first use, on the shared accessibility monitor.
    static UserEventHandler& shared();
    explicit UserEventHandler(AXMonitor& accessibility);
    ~UserEventHandler() override;
    UserEventHandler(const UserEventHandler&) = delete;
    UserEventHandler& operator=(const UserEventHandler&) = delete;

    platform::reactive::Published<bool> isScrolling{*this, false};
    platform::reactive::Published<bool> isDraggingWindow{*this, false};
    // A click outside this application, on a known screen.
    platform::reactive::PassthroughSubject<ScreenEvent> onClickEvent;
    // A debounced mouse move, on a known screen.
    platform::reactive::PassthroughSubject<ScreenEvent> onMouseMoveEvent;

    // After the underline overlay has handled a click in the focused application.
    void handleClickSideEffects(const AXMonitor::ActiveApp& app);

    void onClick(const Event& event, const std::optional<Screen>& screen) override;
    void onMouseMove(const Event& event, const std::optional<Screen>& screen) override;
    void onMouseDragged(const Event& event, const std::optional<Screen>& screen) override;
    void onKeyboardCommand() override;
    void onArrowKey() override;
    void onScrollStart() override;
    void onScrollEnd() override;
    void onWindowDragStart() override;
    void onWindowDragEnd() override;
    void onElementBoundsChanged() override;

private:
    void applicationChanged(const std::optional<AXMonitor::ActiveApp>& app);
    // Closes the proposal card on an application change or a lost permission.
    void closeActiveCard();
    bool checkerCanCheck() const;
    static bool focusCanCheck(const std::optional<AXMonitor::Focus>& focus);
    bool notesFocusMoved(const AXMonitor::Focus& focus) const;
    void forceUpdateActiveApp();
    // Main-thread tasks that await the checker's tasks.
    void recalculateProposalPositions(std::optional<std::string> bundleID);
    void recheck(std::string bundleID);

    platform::foundation::Logger log_;
    AXMonitor& accessibility_;
    platform::reactive::CancellableSet subscriptions_;
    platform::runtime::TaskSet tasks_;
};

}  // namespace Scribora
