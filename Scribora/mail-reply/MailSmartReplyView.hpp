#pragma once

// The mail smart-reply card. This build has no smart reply yet: the card
// shows a placeholder named after it and its close button.

#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

struct MailSmartReplyView {
    MailSmartReplyController& controller;

    platform::ui::View body() const;
};

}  // namespace Scribora
