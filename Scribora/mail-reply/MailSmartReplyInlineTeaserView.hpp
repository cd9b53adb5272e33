#pragma once

// The smart reply's invitation just inside the top-left corner of the
// focused Mail composer, drawn in the click-through overlay. It follows the
// controller's teaser state; as the overlay lets every click through, it
// tests the mouse monitor's click location against its own frame, and a
// hit starts the smart reply.

#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "Scribora/menu-bar/UserMouseMonitor.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

struct MailSmartReplyInlineTeaserView {
    MailSmartReplyController& mailSmartReplyController;
    UserMouseMonitor& mouseMonitor;
    // The teaser's frame mapped through the focused display's conversion
    // (the zero rectangle before the first layout, so no click hits then).
    platform::ui::Rect teaserFrame;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
