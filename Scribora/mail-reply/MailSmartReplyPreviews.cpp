// Named previews of the smart-reply card and the teaser's label, at the
// sizes the card window and the overlay give them, for tools/render-preview.

#include "Scribora/mail-reply/MailSmartReplyInlineTeaserLabel.hpp"
#include "Scribora/mail-reply/MailSmartReplyView.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/Preview.hpp"

#include <chrono>

namespace Scribora {
namespace {

using namespace platform::ui;
using namespace std::chrono_literals;
using SRServices::MailSmartReplyAnswerOptions;
using SRServices::MailSmartReplyResponse;

constexpr Size kSmartReplyCardPreviewSize{440, 280};
constexpr Size kTeaserLabelPreviewSize{300, 32};

// Shared by the question and its chosen answer in the "questions" preview. The answer map is keyed
// by question id, so the two must use the same value for "Yes" to belong to the lunch question.
const platform::foundation::Uuid kPreviewLunchQuestion = platform::foundation::Uuid::random();

// Puts the shared controller into the wanted state and draws the real card from it. The state
// stays after the call: answers are replaced each time, by an empty map if none are given, but the
// controller's questions change only for an answerOptions status. Previews drawn later in the same
// process therefore start from what this one left.
View smartReplyCardPreview(const SmartReplyStatus& status,
                           std::map<platform::foundation::Uuid, std::string> answers = {}) {
    auto& controller = MailSmartReplyController::shared();
    if (status.is(SmartReplyStatus::Case::answerOptions)) controller.answerOptions = status.options();
    controller.selectedAnswers = std::move(answers);
    controller.status = status;
    return MailSmartReplyView{controller}.body();
}

// The name gets a common prefix, so "error" becomes "mail-reply.card.error". The body is passed as
// a function, so the controller is not touched until the card is drawn.
Preview cardPreview(std::string name, std::function<View()> body, std::function<void(ViewHost&)> prepare = {},
                    platform::runtime::Duration settle = {}) {
    return Preview{"mail-reply.card." + std::move(name), std::move(body), kSmartReplyCardPreviewSize,
                   ColorScheme::light, std::move(prepare), settle};
}

// The status and the flag are captured by value because the body runs after this function has
// returned. The settle time is what sets the early and late shimmer previews apart, at 600 and
// 1800 ms.
Preview teaserPreview(std::string name, SmartReplyStatus status, platform::runtime::Duration settle, bool earlierSystem) {
    return Preview{"mail-reply.teaser." + std::move(name),
                   [status, earlierSystem] {
                       // The preview process draws this one view: the system version stays as set.
                       if (earlierSystem) {
                           // Must be in place before the label's body() below, which reads the
                           // system version to choose its branch: 13.0.0 is under 14.0.0, so the
                           // moving gradient is drawn. Being static, it is made once and not
                           // undone when the lambda returns.
                           static const platform::foundation::ProcessEnvironment::Override ventura{
                               {.operatingSystemVersion = platform::foundation::OperatingSystemVersion{13, 0, 0}}};
                       }
                       return MailSmartReplyInlineTeaserLabel{status}.body().padding(6);
                   },
                   kTeaserLabelPreviewSize, ColorScheme::light, {}, settle};
}

// Built during static initialization, so the entries hold only names, sizes and functions. The
// card and label views are made later, when a body is called.
const PreviewRegistration smartReplyPreviews[] = {
    PreviewRegistration(cardPreview("analyzing", [] { return smartReplyCardPreview(SmartReplyStatus::analyzingEmailThread()); })),
    PreviewRegistration(cardPreview("questions", [] {
        // Two questions with one answer between them show the card half filled in. The second
        // question gets a new id on each call and has no entry in the map, so it stays unanswered.
        return smartReplyCardPreview(
            SmartReplyStatus::answerOptions({{kPreviewLunchQuestion, "Shall we have lunch on Friday?", "Yes", "No"},
                                             {platform::foundation::Uuid::random(), "Should I book a table for three?",
                                              "Please do", "I will"}}),
            {{kPreviewLunchQuestion, "Yes"}});
    })),
    PreviewRegistration(cardPreview(
        "quick-replies",
        [] {
            return smartReplyCardPreview(SmartReplyStatus::quickReplies(
                {{"Gladly", "Accept the lunch", "Yes, gladly."},
                 {"Not this week", "Decline politely", "Sorry, not this week."},
                 {"Next week", "Suggest another day", "How about next Friday?"}}));
        },
        [](ViewHost& host) {
            // The lookup may find nothing. The card is then left without the hover.
            if (const auto option = host.find("MailSmartReplyOption1")) option->hover();
        })),
    PreviewRegistration(cardPreview("error", [] { return smartReplyCardPreview(SmartReplyStatus::error()); })),
    PreviewRegistration(teaserPreview("shimmer-early", SmartReplyStatus::initial(), 600ms, false)),
    PreviewRegistration(teaserPreview("shimmer-late", SmartReplyStatus::initial(), 1800ms, false)),
    PreviewRegistration(teaserPreview("sweep-earlier-systems", SmartReplyStatus::initial(), 700ms, true)),
    PreviewRegistration(teaserPreview("drafting", SmartReplyStatus::draftingDirectReply(), 600ms, false)),
};

}  // namespace
}  // namespace Scribora
