#pragma once

// The smart reply to a Mail thread: decides whether the focused composer is a
// blank reply to a quoted thread, places the teaser over it, has the backend
// analyse the thread into questions (or ready replies), generates the reply
// from the user's answers and writes it at the start of the composer. The
// card and the teaser follow its published state. Main thread only; the
// analysis cache is a serial executor of its own.

#include "Scribora/checking/CappedCollection.hpp"
#include "Scribora/mail-reply/SmartReplyStatus.hpp"
#include "backend/services/MailSmartReplyRecords.hpp"
#include "platform/appkit/WeakRef.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/ui/Geometry.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Scribora {

struct SourceLocation;

class MailSmartReplyController : public platform::reactive::ObservableObject,
                                 public virtual platform::appkit::WeakReferenceable {
public:
    using AnswerOptions = SRServices::MailSmartReplyAnswerOptions;
    using Response = SRServices::MailSmartReplyResponse;

    // Created on first use and kept until the process ends.
    static MailSmartReplyController& shared();
    MailSmartReplyController();
    ~MailSmartReplyController() override;
    MailSmartReplyController(const MailSmartReplyController&) = delete;
    MailSmartReplyController& operator=(const MailSmartReplyController&) = delete;

    // unavailable: not Mail, or nothing focused; disabled: Mail, but not a
    // blank reply to a thread, or the checker busy or failing.
    enum class FeatureAvailability { unavailable, disabled, active };

    // Where the teaser stands: the focused editor's origin in overlay
    // coordinates while shown.
    struct TeaserViewState {
        std::optional<platform::ui::Point> inlineTeaserOffset;

        static TeaserViewState visible(platform::ui::Point offset) { return {offset}; }
        static TeaserViewState hidden() { return {}; }
        bool isVisible() const { return inlineTeaserOffset.has_value(); }
        friend bool operator==(const TeaserViewState&, const TeaserViewState&) = default;
    };

    // ---- published state ----------------------------------------------------
    platform::reactive::Published<SmartReplyStatus> status{*this, SmartReplyStatus::initial()};
    // The chosen answer of each question, by the question's id.
    platform::reactive::Published<std::map<platform::foundation::Uuid, std::string>> selectedAnswers{*this, {}};
    platform::reactive::Published<TeaserViewState> teaserViewState{*this, TeaserViewState::hidden()};
    platform::reactive::Published<FeatureAvailability> featureAvailability{*this, FeatureAvailability::unavailable};

    // The questions of the last analysis; none before one.
    std::optional<std::vector<AnswerOptions>> answerOptions;
    // The Mail text the requests are about, taken when the feature turned active.
    std::u16string emailThread;
    // Groups one submission's analytics events.
    platform::foundation::Uuid submissionID = platform::foundation::Uuid::random();

    // Every question has its answer (and there is at least one answer).
    bool allQuestionsAnswered() const;

    // ---- operations -----------------------------------------------------------
    // Analyses `emailThread`; the card's retry skips the cache.
    void dispatchAnalyzeMailThread(bool skipCache);
    // The ready replies of a thread with a single question.
    void dispatchGenerateQuickReplies();
    // One reply from the chosen answers, written into the composer.
    void dispatchGenerateMultiQuestionsReply();
    // Writes `text` at the start of the focused composer.
    platform::runtime::Task<void> applySmartReply(std::u16string text, std::string actionSource,
                                                  std::optional<int> optionIndex);

    // ---- requests (MailSmartReplyRequests.cpp) --------------------------------
    // The thread's questions; from the cache unless `sendToServer`.
    platform::runtime::Task<std::optional<std::vector<AnswerOptions>>> analyze(bool sendToServer);
    // Empty on every failure.
    platform::runtime::Task<std::vector<Response>> generateQuickReplies();
    platform::runtime::Task<std::optional<std::string>> generateMultiQuestionsReply();

    // The cache key of a thread: SHA-256 of its UTF-8 bytes in lowercase hex.
    static std::string sha256Hex(std::u16string_view text);

    // The rule behind `featureAvailability`, from the current focus and checker.
    FeatureAvailability currentFeatureAvailability() const;
    // The teaser's place, when it is to be shown.
    std::optional<platform::ui::Point> teaserPoint() const;

    // Back to a fresh controller: initial state, no tasks, an empty cache (tests).
    void resetForTesting();

private:
    struct AnalysisCacheItem {
        std::string id;
        std::vector<AnswerOptions> value;
    };

    void setupSubscriptions();
    void handleActiveProposalChange(bool isMailSmartReply);
    void handleFeatureAvailability(FeatureAvailability availability);
    void trackSmartReplyEvent(const std::string& action, const std::string& actionSource, bool byUser,
                              std::map<std::string, nlohmann::json> properties = {}) const;
    // The To field of the focused composer.
    std::optional<std::string> recipients() const;
    // "generateQuickReplies() > recipients: ..." at info level.
    void logRecipients(const char* method, const std::optional<std::string>& recipients) const;
    // The focus is on Mail.
    bool isMailFocused() const;
    // Where this controller's reports say they come from.
    static SourceLocation reportLocation(const char* function, int line);

    platform::foundation::Logger log_;
    std::optional<platform::runtime::Task<void>> analyzeTask_;
    std::optional<platform::runtime::Task<void>> generateTask_;
    platform::reactive::CancellableSet subscriptions_;
    std::unique_ptr<CappedCollection<AnalysisCacheItem>> analysisCache_;
};

}  // namespace Scribora
