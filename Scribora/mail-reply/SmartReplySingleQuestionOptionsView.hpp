#pragma once

// The ready replies of a single-question thread, one button each; pressing
// one writes its mail text into the composer.

#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "platform/ui/View.hpp"

#include <vector>

namespace Scribora {

struct SmartReplySingleQuestionOptionsView {
    std::vector<SRServices::MailSmartReplyResponse> replyOptions;

    struct OptionButton {
        MailSmartReplyController& smartReplyController;
        SRServices::MailSmartReplyResponse replyOption;
        int index = 0;
        // The button's hover state starts as this.
        bool isHovered = false;

        platform::ui::View body() const;
        operator platform::ui::View() const { return body(); }
    };

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
