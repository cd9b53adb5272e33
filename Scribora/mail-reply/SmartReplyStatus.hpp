#pragma once

// What the smart-reply card shows: a value, equal when the case and the
// payload are equal.

#include "backend/services/MailSmartReplyRecords.hpp"

#include <string>
#include <vector>

namespace Scribora {

class SmartReplyStatus {
public:
    enum class Case {
        initial,
        analyzingEmailThread,
        answerOptions,
        quickReplies,
        draftingReply,
        draftingDirectReply,
        generatedReply,
        error,
    };

    static SmartReplyStatus initial() { return SmartReplyStatus(Case::initial); }
    static SmartReplyStatus analyzingEmailThread() { return SmartReplyStatus(Case::analyzingEmailThread); }
    // An empty list: the thread asks nothing and the reply is written directly.
    static SmartReplyStatus answerOptions(std::vector<SRServices::MailSmartReplyAnswerOptions> options);
    static SmartReplyStatus quickReplies(std::vector<SRServices::MailSmartReplyResponse> replies);
    static SmartReplyStatus draftingReply() { return SmartReplyStatus(Case::draftingReply); }
    static SmartReplyStatus draftingDirectReply() { return SmartReplyStatus(Case::draftingDirectReply); }
    static SmartReplyStatus generatedReply(std::string reply);
    static SmartReplyStatus error() { return SmartReplyStatus(Case::error); }

    Case kind() const { return case_; }
    bool is(Case kind) const { return case_ == kind; }
    // The payloads; empty for the other cases.
    const std::vector<SRServices::MailSmartReplyAnswerOptions>& options() const { return options_; }
    const std::vector<SRServices::MailSmartReplyResponse>& replies() const { return replies_; }
    const std::string& reply() const { return reply_; }

    // "Initial", "Analyzing Email Thread", "answerOptions count: 2", ...
    std::string description() const;

    friend bool operator==(const SmartReplyStatus&, const SmartReplyStatus&) = default;

private:
    explicit SmartReplyStatus(Case kind) : case_(kind) {}

    Case case_;
    std::vector<SRServices::MailSmartReplyAnswerOptions> options_;
    std::vector<SRServices::MailSmartReplyResponse> replies_;
    std::string reply_;
};

}  // namespace Scribora
