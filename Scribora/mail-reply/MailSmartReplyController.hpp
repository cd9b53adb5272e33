#pragma once

// The smart reply to a Mail thread. This build has no smart reply yet: the
// controller keeps its state and notes each request (tests read them), and
// logs that the smart reply is not available.

#include "backend/services/MailSmartReplyRecords.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/reactive/Published.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Scribora {

enum class SmartReplyStatus { initial };

class MailSmartReplyController : public platform::reactive::ObservableObject {
public:
    // Created on first use and kept until the process ends.
    static MailSmartReplyController& shared();
    MailSmartReplyController();
    MailSmartReplyController(const MailSmartReplyController&) = delete;
    MailSmartReplyController& operator=(const MailSmartReplyController&) = delete;

    // Whether the smart reply is offered for the focused mail: never in this build.
    enum class FeatureAvailability { unavailable, disabled, active };
    platform::reactive::Published<FeatureAvailability> featureAvailability{*this, FeatureAvailability::unavailable};
    // The current smart-reply submission, sent with the widget's smart-reply events.
    platform::foundation::Uuid submissionID = platform::foundation::Uuid::random();

    // The questions of the analysed thread; none before an analysis.
    std::optional<std::vector<SRServices::MailSmartReplyAnswerOptions>> answerOptions;
    platform::reactive::Published<SmartReplyStatus> status{*this, SmartReplyStatus::initial};

    void dispatchAnalyzeMailThread(bool skipCache);
    void dispatchGenerateMultiQuestionsReply();

    // The requests made so far, as "dispatchAnalyzeMailThread(skipCache: false)"
    // and "dispatchGenerateMultiQuestionsReply()".
    const std::vector<std::string>& requests() const { return requests_; }
    void resetForTesting();

private:
    platform::foundation::Logger log_;
    std::vector<std::string> requests_;
};

}  // namespace Scribora
