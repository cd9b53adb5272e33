// The three backend requests of the smart reply and its analysis cache.

#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "Scribora/settings-store/LocaleNames.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "backend/networking/HTTPNetworking.hpp"
#include "backend/services/MailSmartReplyAnalyzeEndpoint.hpp"
#include "backend/services/MailSmartReplyGenerateEndpoint.hpp"
#include "backend/services/MailSmartReplyGenerateSentimentReplies.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/foundation/URLError.hpp"

#include <unicode/locid.h>

namespace Scribora {

using SRNetworking::HTTPNetworking;
using SRNetworking::NetworkingError;
using SRServices::MailSmartReplyAnalyzeEndpoint;
using SRServices::MailSmartReplyGenerateEndpoint;
using SRServices::MailSmartReplyGenerateSentimentReplies;
using platform::runtime::Task;

namespace {

// Each request sends its own version along with its data: 10 for the analysis, 8 for the quick
// replies and 9 for the reply from chosen answers. They are independent, so changing one leaves
// the other two requests as they are.
constexpr std::int64_t kSmartReplyAnalyzePromptVersion = 10;
constexpr std::int64_t kSmartReplySentimentPromptVersion = 8;
constexpr std::int64_t kSmartReplyGeneratePromptVersion = 9;

// A request that a newer task cancelled: nothing to report, nothing to change.
bool isCancelledSmartReplyRequest(const NetworkingError& error) {
    // Both layers have to match. A requestFailed error without a URLError inside, or with another
    // code such as a timeout, counts as a real failure and is reported.
    if (error.category() != NetworkingError::Category::requestFailed) return false;
    const auto urlError = error.underlyingURLError();
    return urlError && urlError->code() == platform::foundation::URLError::Code::cancelled;
}

// ICU's name for the process's default locale, in the form "en_US".
std::string smartReplyLocaleIdentifier() { return icu::Locale::getDefault().getName(); }

std::optional<std::string> smartReplySender() { return platform::foundation::ProcessEnvironment::shared().fullUserName(); }

// The English name of the interface's language.
std::optional<std::string> smartReplyUILanguage() {
    // Takes the language part of the locale and names it in English: "de_DE" gives "de" and so
    // German. With no language code the request goes out without this value.
    const auto code = localeLanguageCode(smartReplyLocaleIdentifier());
    if (!code) return std::nullopt;
    return languageDisplayName(*code, "en");
}

// The English name of the checked text's language.
std::optional<std::string> smartReplyEmailLanguage() {
    // Empty until the checker has a language. If the language code has no English name, the
    // variant's own display name stands in.
    const auto& variant = Checker::shared().language.get();
    if (!variant) return std::nullopt;
    return languageDisplayName(variant->languageCode(), "en-US").value_or(variant->displayName());
}

}  // namespace

// Fills answerOptions and also returns it. Success leaves the status at analyzingEmailThread, so
// moving the card on is up to the caller. An empty optional means failure or cancellation, while
// an empty list is a valid result: a thread with nothing to ask, which generateMultiQuestionsReply
// answers directly.
Task<std::optional<std::vector<MailSmartReplyController::AnswerOptions>>> MailSmartReplyController::analyze(
    bool sendToServer) {
    constexpr const char* method = "analyze(sendToServer:)";
    co_await platform::runtime::hopTo(platform::runtime::Executor::main());
    // Checked before anything is cleared, so an empty thread shows the error but keeps the earlier
    // questions and selections.
    if (emailThread.empty()) {
        status = SmartReplyStatus::error();
        co_return std::nullopt;
    }
    // Selections are keyed by question id and belong to the questions being dropped, so both are
    // cleared together.
    answerOptions.reset();
    selectedAnswers = std::map<platform::foundation::Uuid, std::string>();
    status = SmartReplyStatus::analyzingEmailThread();
    if (!isMailFocused()) {
        log_.error("%s can not load mail answer options, current app bundle ID is nil.", method);
        status = SmartReplyStatus::error();
        co_return std::nullopt;
    }
    // A task that is already cancelled sends no request and sets no error.
    if (platform::runtime::isCancelled()) co_return std::nullopt;

    const auto to = recipients();
    // The key covers the whole text, so any edit to the thread leads to a new analysis. It is
    // needed even when the lookup is skipped, because the answer is stored under it.
    const std::string key = sha256Hex(emailThread);
    auto& cache = *analysisCache_;
    if (!sendToServer) {
        // A hit restores the questions with the ids they had when they were cached. It returns
        // before the request and before the submitted-mail-thread event, so only threads that were
        // sent are counted.
        if (auto cached = cache.item(key)) {
            answerOptions = cached->value;
            co_return std::move(cached->value);
        }
    }

    MailSmartReplyAnalyzeEndpoint endpoint(
        {platform::foundation::toUtf8(emailThread), {smartReplySender(), to, smartReplyUILanguage()}, kSmartReplyAnalyzePromptVersion},
        SRBase::PlatformType::desktop);
    std::optional<MailSmartReplyAnalyzeEndpoint::Response> answer;
    try {
        auto requesting = HTTPNetworking::tamselClient().request(std::move(endpoint));
        answer = (co_await requesting).first;
    } catch (const NetworkingError& error) {
        if (!isCancelledSmartReplyRequest(error)) {
            reportAndLogError("Smart Reply Analyze returned returned NetworkingError", error,
                              reportLocation(method, __LINE__));
            status = SmartReplyStatus::error();
        }
    }
    co_await platform::runtime::hopTo(platform::runtime::Executor::main());
    // Nothing is left to do here: a network failure has already set the error, and a cancelled
    // request is to change nothing.
    if (!answer) co_return std::nullopt;

    // Stays empty when the answer has no data, which is treated differently from data with zero
    // questions: the former is an error, the latter is cached as a result.
    std::optional<std::vector<AnswerOptions>> result;
    if (answer->data) {
        result.emplace();
        for (const auto& option : *answer->data) {
            // The answer's question and two options are copied under an id made here, and that id
            // is what selectedAnswers refers to. Two questions with the same wording therefore
            // stay separate.
            result->emplace_back(platform::foundation::Uuid::random(), option.question, option.optionA, option.optionB);
        }
    }
    answerOptions = result;
    if (result) {
        auto inserting = cache.insert(AnalysisCacheItem{key, *result});
        co_await inserting;
    } else {
        // Drops what an earlier run may have stored for this thread, so the next analysis asks the
        // server again even when the cache is allowed.
        auto removing = cache.remove(key);
        co_await removing;
        // An answer without questions is a failure the card can retry; left
        // analysing, its skeleton would spin until something else starts over.
        status = SmartReplyStatus::error();
    }
    co_await platform::runtime::hopTo(platform::runtime::Executor::main());
    log_.error("LANGUAGECODE: %s", smartReplyLocaleIdentifier());
    // The questions stay stored and cached even if the task was cancelled meanwhile. Only the
    // event and the return value are withheld.
    if (platform::runtime::isCancelled()) co_return std::nullopt;
    trackSmartReplyEvent("submitted-mail-thread", "clicked-smart-reply", false);
    co_return answerOptions;
}

// Returns the ready replies and leaves the status at draftingReply on success, so the caller has
// to show them. An empty vector covers both failure and cancellation. The status tells them apart,
// as cancellation sets no error.
Task<std::vector<MailSmartReplyController::Response>> MailSmartReplyController::generateQuickReplies() {
    constexpr const char* method = "generateQuickReplies()";
    co_await platform::runtime::hopTo(platform::runtime::Executor::main());
    status = SmartReplyStatus::draftingReply();
    if (!isMailFocused()) {
        log_.error("%s can not generate mail reply, current app bundle ID is nil.", method);
        status = SmartReplyStatus::error();
        co_return std::vector<Response>();
    }
    const auto to = recipients();
    logRecipients(method, to);

    // The request runs as its own task, and whatever it throws comes out at the await below, where
    // all failures are handled in one place. The recipients are copied into it, while the thread
    // text is read from the controller when the child runs.
    auto child = platform::runtime::spawn(platform::runtime::Executor::main(), [this, to]() -> Task<std::vector<Response>> {
        MailSmartReplyGenerateSentimentReplies endpoint(
            {{platform::foundation::toUtf8(emailThread), smartReplySender(), to, smartReplyUILanguage(), smartReplyEmailLanguage()},
             kSmartReplySentimentPromptVersion},
            SRBase::PlatformType::desktop);
        auto requesting = HTTPNetworking::tamselClient().request(std::move(endpoint));
        auto answer = (co_await requesting).first;
        // Turns missing data into a failure the handler below reports. Its category is not
        // requestFailed, so it cannot be mistaken for a cancellation.
        if (!answer.data) throw NetworkingError(NetworkingError::Category::emptyResponse);
        co_return std::move(*answer.data);
    });
    // The child has already been spawned, so it has to be told to stop before this function leaves
    // without awaiting it.
    if (platform::runtime::isCancelled()) {
        child.cancel();
        co_return std::vector<Response>();
    }
    std::vector<Response> replies;
    try {
        replies = co_await child;
    } catch (const NetworkingError& error) {
        // Cancellation is recognised only from a NetworkingError, which is why this handler comes
        // before the general one. It returns without a report and leaves the status alone.
        if (isCancelledSmartReplyRequest(error)) co_return std::vector<Response>();
        reportAndLogError("Generate single question Smart Reply failed with NetworkingError", error,
                          reportLocation(method, __LINE__));
        status = SmartReplyStatus::error();
        co_return std::vector<Response>();
    } catch (const std::exception& error) {
        reportAndLogError("Generate single question Smart Reply returned Error", error,
                          reportLocation(method, __LINE__));
        status = SmartReplyStatus::error();
        co_return std::vector<Response>();
    }
    co_await platform::runtime::hopTo(platform::runtime::Executor::main());
    // Data that arrived but holds no replies. This passes the child's check for missing data and
    // is reported as an event of its own.
    if (replies.empty()) {
        reportAndLogErrorEvent("Generate single question Smart Reply returned empty response", "SmartReply Empty Response",
                               reportLocation(method, __LINE__));
        status = SmartReplyStatus::error();
        co_return std::vector<Response>();
    }
    co_return replies;
}

// Drafts one reply from the questions of the last analysis and the user's choices. It returns the
// text without writing it to the composer, and on success the status stays at drafting for the
// caller to change.
Task<std::optional<std::string>> MailSmartReplyController::generateMultiQuestionsReply() {
    constexpr const char* method = "generateMultiQuestionsReply()";
    co_await platform::runtime::hopTo(platform::runtime::Executor::main());
    // An empty question list passes this check. Only a missing one, with no analysis behind it, is
    // refused.
    if (!isMailFocused() || !answerOptions) {
        log_.error("%s can not generate mail reply, current app bundle ID is nil.", method);
        status = SmartReplyStatus::error();
        co_return std::nullopt;
    }
    // With no questions to answer the draft is a direct one, the status for which the teaser's
    // label switches to its drafting text.
    status = answerOptions->empty() ? SmartReplyStatus::draftingDirectReply() : SmartReplyStatus::draftingReply();
    trackSmartReplyEvent("submitted-multiple-questions", "multiple-questions-result", false);
    const auto to = recipients();
    logRecipients(method, to);

    std::vector<SRServices::MailSmartReplySelectedAnswer> answered;
    // Walks the questions and not the map, so the answers keep the order of the questions instead
    // of the order of their ids. Unanswered questions are left out.
    for (const auto& option : *answerOptions) {
        const auto chosen = selectedAnswers->find(option.id);
        if (chosen != selectedAnswers->end()) answered.push_back({option.question, chosen->second});
    }
    std::string answersText;
    for (const auto& answer : answered) {
        // The separator goes in only once there is text before it, so two answers are joined by
        // one blank line with none at the start or end.
        if (!answersText.empty()) answersText += "\n\n";
        answersText += answer.description();
    }
    // A direct reply has no follow-up questions to count. With three questions and two chosen
    // answers the event carries 3 and 2.
    if (!answerOptions->empty()) {
        trackSmartReplyEvent("applied-smart-reply", "clicked-submit-follow-up", true,
                             {{"followUpQuestions", answerOptions->size()}, {"answeredQuestions", answered.size()}});
    }

    MailSmartReplyGenerateEndpoint endpoint(
        {{platform::foundation::toUtf8(emailThread), std::move(answersText), smartReplySender(), to, smartReplyEmailLanguage()},
         kSmartReplyGeneratePromptVersion},
        SRBase::PlatformType::desktop);
    std::optional<MailSmartReplyGenerateEndpoint::Response> answer;
    try {
        auto requesting = HTTPNetworking::tamselClient().request(std::move(endpoint));
        answer = (co_await requesting).first;
        // Thrown inside the try so that the handler just below deals with it like any other
        // network failure.
        if (!answer->data) throw NetworkingError(NetworkingError::Category::emptyResponse);
    } catch (const NetworkingError& error) {
        // Needed for the missing-data case: the answer is already set by then, and without the
        // reset it would pass the check below and its absent data would be read.
        answer.reset();
        if (!isCancelledSmartReplyRequest(error)) {
            reportAndLogError("Generate multi question Smart Reply failed with NetworkingError", error,
                              reportLocation(method, __LINE__));
            status = SmartReplyStatus::error();
        }
    }
    co_await platform::runtime::hopTo(platform::runtime::Executor::main());
    if (!answer) co_return std::nullopt;
    // Comes before the check for empty text, so a cancelled task neither reports a failure nor
    // changes the status.
    if (platform::runtime::isCancelled()) co_return std::nullopt;
    // The data is present here but its text is empty. Returning it would hand the caller a blank
    // reply, so it ends as an error.
    if (answer->data->emailText.empty()) {
        reportAndLogErrorEvent("Generate multi question reply returned empty response", "SmartReply Empty Response",
                               reportLocation(method, __LINE__));
        status = SmartReplyStatus::error();
        co_return std::nullopt;
    }
    co_return answer->data->emailText;
}

}  // namespace Scribora
