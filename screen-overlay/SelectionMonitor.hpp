#pragma once

// The focused element's selected range, polled ten times a second through
// the display link and published at every poll, also when it did not change
// (subscribers drop repeats where they need to). Main thread only.

#include "platform/accessibility/AXUIElement.hpp"
#include "platform/appkit/WeakRef.hpp"
#include "platform/foundation/TextRange.hpp"
#include "platform/reactive/Published.hpp"
#include "screen-overlay/DisplayLinkTimer.hpp"

#include <functional>
#include <optional>
#include <string>

namespace ScreenOverlay {

class SelectionMonitor : public platform::reactive::ObservableObject,
                         public virtual platform::appkit::WeakReferenceable {
public:
    static constexpr double kPollsPerSecond = 10;

    struct FocusedElement {
        platform::accessibility::AXUIElement element;
        std::optional<std::string> role;
    };
    using FocusProvider = std::function<std::optional<FocusedElement>()>;

    static SelectionMonitor& shared();
    explicit SelectionMonitor(DisplayLinkTimer& timer);

    // Answers the focused element and its role; none: nothing is focused.
    FocusProvider focusProvider;
    // Starts the polling (once; later calls change nothing).
    void start();
    // One poll.
    void poll();

    // In UTF-16 units of the element's text; none without a focused element
    // or a readable selection.
    platform::reactive::Published<std::optional<platform::foundation::TextRange>> range{*this, std::nullopt};

    // The range's standard text form, "{location, length}"; "nil" for none.
    static std::string description(const std::optional<platform::foundation::TextRange>& range);

private:
    DisplayLinkTimer& timer_;
    bool started_ = false;
};

}  // namespace ScreenOverlay
