#include "Scribora/mail-reply/MailSmartReplyView.hpp"

#include "Scribora/proposal-cards/ProposalCardController.hpp"

namespace Scribora {

using namespace platform::ui;

View MailSmartReplyView::body() const {
    return HStack(VerticalAlignment::center, 8,
                  {
                      Text("MailSmartReplyView").font(Font::custom("OpenSans-Regular", 12)),
                      Spacer(),
                      Button(SystemImage("xmark"), [] { ProposalCardController::shared().closeCard(true); })
                          .buttonStyle(ButtonStyles::plain())
                          .accessibilityLabel("Close"),
                  })
        .padding(12)
        .frame(FrameOptions{.width = 400})
        .observe(controller)
        .accessibilityIdentifier("MailSmartReplyView");
}

}  // namespace Scribora
