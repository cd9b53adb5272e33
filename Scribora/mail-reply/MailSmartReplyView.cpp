#include "Scribora/mail-reply/MailSmartReplyView.hpp"

#include "Scribora/mail-reply/SmartReplyActionFooter.hpp"
#include "Scribora/mail-reply/SmartReplyAnswerOptionsView.hpp"
#include "Scribora/mail-reply/SmartReplySingleQuestionOptionsView.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"
#include "Scribora/selection-tools/SkeletonLoadingView.hpp"
#include "Scribora/selection-tools/ToolBoxErrorView.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"
#include "Scribora/ui-components/ContentWithHeaderFooterLayout.hpp"
#include "Scribora/ui-components/CustomRoundedRectangle.hpp"

namespace Scribora {

using namespace platform::ui;
using Case = SmartReplyStatus::Case;

namespace {

View smartReplyIcon(const char* name) {
    return Image(name).resizable().renderingMode(ImageRenderingMode::templated).frame(16, 16).padding(4);
}

View smartReplyHeader(const SmartReplyStatus& status) {
    return HStack(VerticalAlignment::center, 8,
                  {
                      smartReplyIcon("icon_logo"),
                      LocalizedText(MailSmartReplyView::titleKey(status))
                          .font(Font::custom("OpenSans-Regular", 14))
                          .frame(FrameOptions{.maxWidth = kInfinity, .alignment = Alignment::leading()}),
                      Button(smartReplyIcon("icon_close"), [] { ProposalCardController::shared().closeCard(true); })
                          .buttonStyle(ButtonStyles::plain())
                          .accessibilityIdentifier("MailSmartReplyClose"),
                  })
        .padding(4)
        .foregroundColor(Color::asset("color-icon-bold"));
}

View smartReplyContent(MailSmartReplyController& controller, const SmartReplyStatus& status) {
    switch (status.kind()) {
        case Case::error:
            return VStack(HorizontalAlignment::center, std::nullopt,
                          {
                              ToolBoxErrorView{localizedString("MailSmartReplyContentTitleError"),
                                               localizedString("MailSmartReplyContentDescriptionError")}
                                  .body(),
                              Button(LocalizedText("MailSmartReplyContentActionError"),
                                     [&controller] { controller.dispatchAnalyzeMailThread(true); })
                                  .buttonStyle(SecondaryButton{ButtonSize::small, ButtonTheme::brand, false})
                                  .accessibilityIdentifier("MailSmartReplyContentActionError"),
                          });
        case Case::answerOptions:
            return SmartReplyAnswerOptionsView{
                status.options(),
                Binding<SmartReplyAnswerOptionsView::SelectedAnswers>(
                    [&controller] { return controller.selectedAnswers.get(); },
                    [&controller](SmartReplyAnswerOptionsView::SelectedAnswers answers) {
                        controller.selectedAnswers = std::move(answers);
                    }),
            }
                .body();
        case Case::quickReplies: return SmartReplySingleQuestionOptionsView{status.replies()}.body();
        case Case::initial:
        case Case::analyzingEmailThread:
        case Case::draftingReply:
        case Case::draftingDirectReply:
        case Case::generatedReply: break;
    }
    return SkeletonLoadingView{}.body().accessibilityIdentifier("MailSmartReplySkeleton");
}

std::optional<View> smartReplyFooter(MailSmartReplyController& controller, const SmartReplyStatus& status) {
    if (!status.is(Case::answerOptions) && !status.is(Case::analyzingEmailThread) && !status.is(Case::draftingReply)) {
        return std::nullopt;
    }
    return SmartReplyActionFooter{MailSmartReplyController::shared(), std::nullopt,
                                  [&controller] { controller.dispatchGenerateMultiQuestionsReply(); }}
        .body()
        .frame(FrameOptions{.maxWidth = kInfinity});
}

}  // namespace

const char* MailSmartReplyView::titleKey(const SmartReplyStatus& status) {
    switch (status.kind()) {
        case Case::analyzingEmailThread: return "MailSmartReplyHeaderTitleAnalyzing";
        case Case::draftingReply: return "MailSmartReplyHeaderTitleGenerating";
        case Case::quickReplies: return "MailSmartReplyHeaderTitleSingleQuestionAnswers";
        default: return "MailSmartReplyHeaderTitleQuestions";
    }
}

View MailSmartReplyView::body() const {
    auto& controller = smartReplyController;
    const SmartReplyStatus status = controller.status.get();
    const auto bodyBackground = Color::asset("color-bgnd-default");
    const View statusContent =
        smartReplyContent(controller, status).frame(FrameOptions{.maxWidth = kInfinity, .maxHeight = kInfinity});
    const View content = ContentWithHeaderFooterLayout{statusContent,
                                                       std::nullopt, smartReplyFooter(controller, status), bodyBackground}
                             .body()
                             .background(bodyBackground)
                             .clipShape(CustomRoundedRectangle{12, 12, 12, 12}.shape());
    const auto gradient = LinearGradient::of({Color::asset("color-brand-default").opacity(0.08),
                                              Color::asset("color-accent4-default").opacity(0.08),
                                              Color::asset("color-accent3-default").opacity(0.08)},
                                             UnitPoint::topLeading(), UnitPoint{1, 1});
    // The wide card's height, whatever the status shows.
    return VStack(HorizontalAlignment::center, 4, {smartReplyHeader(status), content})
        .padding(4)
        .frame(FrameOptions{.height = 280, .maxWidth = kInfinity})
        .background(View(bodyBackground).overlay(View(ShapeStyle(gradient))))
        .observe(controller)
        .accessibilityIdentifier("MailSmartReplyView");
}

}  // namespace Scribora
