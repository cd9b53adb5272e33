#pragma once

#include "platform/foundation/Json.hpp"
#include "platform/foundation/Uuid.hpp"

#include <functional>
#include <string>

namespace SRServices {

// One reply written by the backend.
struct MailSmartReplyResponse {
    std::string title;
    std::string summary;
    // The text of the reply mail.
    std::string emailText;

    static MailSmartReplyResponse fromJson(const platform::foundation::json::Json& json);
    bool operator==(const MailSmartReplyResponse&) const = default;
};

// A question of the thread with the two answers offered for it.
struct MailSmartReplyAnswerOptions {
    // Each text is stored without "|" and without surrounding white space.
    MailSmartReplyAnswerOptions(platform::foundation::Uuid id, std::string question, std::string optionA,
                                std::string optionB);

    std::string question;
    std::string optionA;
    std::string optionB;
    platform::foundation::Uuid id;

    bool operator==(const MailSmartReplyAnswerOptions&) const = default;
};

// A question and the answer the user picked for it.
struct MailSmartReplySelectedAnswer {
    std::string question;
    std::string answer;

    // "Q: <question>\nA: <answer>".
    std::string description() const;
};

}  // namespace SRServices

template <>
struct std::hash<SRServices::MailSmartReplyResponse> {
    std::size_t operator()(const SRServices::MailSmartReplyResponse& reply) const noexcept {
        std::size_t value = 0;
        for (const auto* text : {&reply.title, &reply.summary, &reply.emailText}) {
            value = value * 31 + std::hash<std::string>()(*text);
        }
        return value;
    }
};
