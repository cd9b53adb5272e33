#include "Scribora/mail-reply/MailSmartReplyController.hpp"

#include "Scribora/settings-store/AppLogger.hpp"

namespace Scribora {

MailSmartReplyController& MailSmartReplyController::shared() {
    static MailSmartReplyController* const controller = new MailSmartReplyController();
    return *controller;
}

MailSmartReplyController::MailSmartReplyController() : log_(appLogger("MailSmartReplyController")) {}

void MailSmartReplyController::dispatchAnalyzeMailThread(bool skipCache) {
    requests_.push_back(std::string("dispatchAnalyzeMailThread(skipCache: ") + (skipCache ? "true" : "false") + ")");
    log_.info("%s > the smart reply is not in this build", "dispatchAnalyzeMailThread(skipCache:)");
}

void MailSmartReplyController::dispatchGenerateMultiQuestionsReply() {
    requests_.push_back("dispatchGenerateMultiQuestionsReply()");
    log_.info("%s > the smart reply is not in this build", "dispatchGenerateMultiQuestionsReply()");
}

void MailSmartReplyController::resetForTesting() {
    answerOptions.reset();
    featureAvailability.set(FeatureAvailability::unavailable);
    status.set(SmartReplyStatus::initial);
    submissionID = platform::foundation::Uuid::random();
    requests_.clear();
}

}  // namespace Scribora
