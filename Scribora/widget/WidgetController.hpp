#pragma once

// The floating widget's owner: it decides when the widget is shown, keeps it
// beside the focused editor (the snapping controller picks the corner) and
// feeds the widget's shared state from the focus, the checker and the
// settings. Everything is driven by publishers once setupSubscriptions() has
// run; nothing is polled. Main thread only.

#include "Scribora/checking/CheckerStatus.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/proposal-cards/SentenceRange.hpp"
#include "Scribora/settings-store/SupportedLanguageVariant.hpp"
#include "Scribora/widget/WidgetWindow.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/runtime/TaskSet.hpp"

#include <optional>
#include <vector>

namespace Scribora {

class Checker;
class MailSmartReplyController;
class UserEventHandler;
class UserSelectionHelper;
class WidgetGeometryState;
class WidgetSnappingController;
class WidgetState;

class WidgetController : public virtual platform::appkit::WeakReferenceable {
public:
    using Rect = platform::ui::Rect;

    // What the widget follows.
    struct Sources {
        AXMonitor& accessibility;
        UserEventHandler& userEvents;
        Checker& checker;
        MailSmartReplyController& mailSmartReply;
        UserSelectionHelper& selection;
    };

    // Created on first use, with the widget window (and so the snapping
    // controller and its window), and kept until the process ends.
    static WidgetController& shared();
    WidgetController(Sources sources, WidgetState& state, WidgetGeometryState& geometry,
                     WidgetSnappingController& snapping);
    ~WidgetController() override;
    WidgetController(const WidgetController&) = delete;
    WidgetController& operator=(const WidgetController&) = delete;

    // The application's start-up calls it once: visibility and position
    // follow from then on, and the debug outline is cleared.
    void setupSubscriptions();

    bool isWidgetVisible() const;
    bool shouldUpdateWidgetPosition() const;
    // Measures the focused editor, picks its screen and hands its frame to the
    // snapping controller; the frame passed in does not change the result.
    void updateWidgetPosition(const AXMonitor::Focus& focus, Rect editorFrame);
    void showWidget();
    void hideWidget();
    // Whether the selection lies in or near a sentence of a finished check.
    bool paraphrasingAvailable(const std::vector<SentenceRangeRef>& sentenceRanges, const CheckerStatus& status,
                               const std::optional<SupportedLanguageVariant>& language) const;

    WidgetWindow& widgetWindow() { return widgetWindow_; }

private:
    void trackVisibility(const char* action) const;
    static platform::runtime::Task<void> focusDidChange(platform::appkit::WeakRef<WidgetController> self,
                                                        std::optional<AXMonitor::Focus> focus);

    platform::foundation::Logger log_;
    Sources sources_;
    WidgetState& widgetState_;
    WidgetGeometryState& widgetGeometry_;
    WidgetSnappingController& widgetSnapping_;
    WidgetWindow widgetWindow_;
    // Ended before the window goes.
    platform::reactive::CancellableSet observerStorage_;
    platform::runtime::TaskSet tasks_;
};

}  // namespace Scribora
