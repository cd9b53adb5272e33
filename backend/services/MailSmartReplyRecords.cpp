/*
 * Decodes replies from the backend and prepares the question and answer texts that go back to it.
 */
#include "backend/services/MailSmartReplyRecords.hpp"

#include "platform/foundation/Text.hpp"

#include <algorithm>

namespace SRServices {

namespace foundation = platform::foundation;
namespace json = foundation::json;

namespace {

// Bars go first and the trim comes second, because a bar can shield white space: "Yes |" becomes
// "Yes " and then "Yes", whereas trimming first would leave the blank behind.
std::string cleaned(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '|'), text.end());
    return foundation::trimmingWhitespaceAndNewlines(text);
}

}  // namespace

MailSmartReplyResponse MailSmartReplyResponse::fromJson(const json::Json& j) {
    if (!j.is_object()) json::throwTypeMismatch(j, "object");
    return MailSmartReplyResponse{json::required<std::string>(j, "title"), json::required<std::string>(j, "summary"),
                                  json::required<std::string>(j, "emailText")};
}

MailSmartReplyAnswerOptions::MailSmartReplyAnswerOptions(foundation::Uuid id, std::string question,
                                                         std::string optionA, std::string optionB)
    : question(cleaned(std::move(question))),
      optionA(cleaned(std::move(optionA))),
      optionB(cleaned(std::move(optionB))),
      id(id) {}

// No line break follows the answer, so whoever joins several descriptions supplies the separator.
std::string MailSmartReplySelectedAnswer::description() const { return "Q: " + question + "\nA: " + answer; }

}  // namespace SRServices
