#include "Scribora/mail-reply/MailSmartReplyInlineTeaserView.hpp"

#include "Scribora/settings-store/AppLogger.hpp"

namespace Scribora {

platform::ui::View MailSmartReplyInlineTeaserView::body() const {
    static const bool logged = [] {
        appLogger("MailSmartReplyInlineTeaserView").info("%s > the smart reply teaser is not in this build", "body");
        return true;
    }();
    (void)logged;
    return platform::ui::EmptyView();
}

}  // namespace Scribora
