#pragma once

#include "platform/appkit/Event.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/WeakRef.hpp"

#include <optional>

namespace Scribora {

// Receives the user's activity in other applications, classified and
// debounced by the user event monitor; the window-drag and bounds calls come
// from the accessibility monitor. Held weakly.
class UserEventMonitorDelegate : public virtual platform::appkit::WeakReferenceable {
public:
    using Event = platform::appkit::Event;
    using Screen = platform::appkit::Screen;

    // A left mouse down.
    virtual void onClick(const Event& event, const std::optional<Screen>& screen) = 0;
    // The last mouse move, or left-mouse drag, of a burst.
    virtual void onMouseMove(const Event& event, const std::optional<Screen>& screen) = 0;
    virtual void onMouseDragged(const Event& event, const std::optional<Screen>& screen) = 0;
    // A key down with Command (arrow keys aside).
    virtual void onKeyboardCommand() = 0;
    virtual void onArrowKey() = 0;
    // A scroll gesture began, or has been quiet long enough to be over.
    virtual void onScrollStart() = 0;
    virtual void onScrollEnd() = 0;
    // A window of the focused application starts or stops moving.
    virtual void onWindowDragStart() = 0;
    virtual void onWindowDragEnd() = 0;
    // The focused element's size changed.
    virtual void onElementBoundsChanged() = 0;
};

}  // namespace Scribora
