#pragma once

// The smart reply's teaser inside the focused Mail composer, shown by the
// overlay. This build has no smart reply yet: the view draws nothing and
// logs once that the teaser is not available.

#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "Scribora/menu-bar/UserMouseMonitor.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

struct MailSmartReplyInlineTeaserView {
    MailSmartReplyController& controller;
    UserMouseMonitor& mouseMonitor;
    // Where the teaser stands in overlay coordinates.
    platform::ui::Rect teaserFrame;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
