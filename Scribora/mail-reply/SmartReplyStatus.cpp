#include "Scribora/mail-reply/SmartReplyStatus.hpp"

#include "platform/foundation/Text.hpp"

namespace Scribora {

SmartReplyStatus SmartReplyStatus::answerOptions(std::vector<SRServices::MailSmartReplyAnswerOptions> options) {
    SmartReplyStatus status(Case::answerOptions);
    status.options_ = std::move(options);
    return status;
}

SmartReplyStatus SmartReplyStatus::quickReplies(std::vector<SRServices::MailSmartReplyResponse> replies) {
    SmartReplyStatus status(Case::quickReplies);
    status.replies_ = std::move(replies);
    return status;
}

SmartReplyStatus SmartReplyStatus::generatedReply(std::string reply) {
    SmartReplyStatus status(Case::generatedReply);
    status.reply_ = std::move(reply);
    return status;
}

std::string SmartReplyStatus::description() const {
    switch (case_) {
        case Case::initial: return "Initial";
        case Case::analyzingEmailThread: return "Analyzing Email Thread";
        case Case::answerOptions: return "answerOptions count: " + std::to_string(options_.size());
        case Case::quickReplies: return "quickReplies count: " + std::to_string(replies_.size());
        case Case::draftingReply: return "Drafting Reply";
        case Case::draftingDirectReply: return "Drafting Reply for direct apply";
        // Counted in user-perceived characters; the reply itself stays out of logs.
        case Case::generatedReply:
            return "reply length: " + std::to_string(platform::foundation::graphemeCount(reply_));
        case Case::error: return "Error";
    }
    return "Error";
}

}  // namespace Scribora
