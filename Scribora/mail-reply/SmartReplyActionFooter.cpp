#include "Scribora/mail-reply/SmartReplyActionFooter.hpp"

#include "Scribora/ui-components/ButtonStyles.hpp"
#include "Scribora/ui-components/CircularProgressView.hpp"

namespace Scribora {

using namespace platform::ui;

View SmartReplyActionFooter::body() const {
    using Case = SmartReplyStatus::Case;
    const auto& status = smartReplyController.status.get();
    View button;
    if (status.is(Case::analyzingEmailThread) || status.is(Case::draftingReply)) {
        const View progress = CircularProgressView{0, 0.35, Angle{}, 0.65}.body().scaleEffect(0.8).frame(
            FrameOptions{.minHeight = 19});
        button = Button(progress, [] {})
                     .buttonStyle(LoadingButton{ButtonSize::small, ButtonTheme::brand, false})
                     .accessibilityIdentifier("MailSmartReplyFooterProgress");
    } else if (smartReplyController.allQuestionsAnswered()) {
        button = Button(LocalizedText("MailSmartReplyFooterActionSubmitFull"), actionApply)
                     .buttonStyle(PrimaryButton{ButtonSize::small, ButtonTheme::brand, false})
                     .accessibilityIdentifier("MailSmartReplyFooterActionSubmitFull");
    } else {
        button = Button(LocalizedText("MailSmartReplyFooterActionSubmitPartial"), actionApply)
                     .buttonStyle(SecondaryButton{ButtonSize::small, ButtonTheme::brand, false})
                     .accessibilityIdentifier("MailSmartReplyFooterActionSubmitPartial");
    }
    return HStack(VerticalAlignment::center, std::nullopt, {Spacer(), button}).padding(8).observe(smartReplyController);
}

}  // namespace Scribora
