#pragma once

// The model of one paraphrasing card: what its body shows for the sentence,
// derived from the paraphrasing controller's paraphrases and filter, and the
// two premium flags (the teaser in place of the body, the upgrade prompt in
// the footer). It only derives; loading and applying belong to others.
// Made shared, so that a pending teaser update keeps it alive; its
// subscriptions hold it weakly. Main thread only.

#include "Scribora/account/ObservableAccountStatus.hpp"
#include "Scribora/proposal-cards/ParaphrasingCardController.hpp"
#include "Scribora/selection-tools/LanguageDetector.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Cancellable.hpp"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Scribora {

class ParaphrasingCardState : public platform::reactive::ObservableObject,
                              public std::enable_shared_from_this<ParaphrasingCardState> {
public:
    class Status {
    public:
        struct UnsupportedLanguage {
            std::string language;
        };
        struct Proposals {
            std::vector<ParaphrasingProposal> proposals;
        };
        struct Empty {};
        struct EmptyForCurrentFilter {};
        struct Loading {};
        using Value = std::variant<UnsupportedLanguage, Proposals, Empty, EmptyForCurrentFilter, Loading>;

        static Status unsupportedLanguage(std::string language) { return Status(UnsupportedLanguage{std::move(language)}); }
        static Status proposals(std::vector<ParaphrasingProposal> list) { return Status(Proposals{std::move(list)}); }
        static Status empty() { return Status(Empty{}); }
        static Status emptyForCurrentFilter() { return Status(EmptyForCurrentFilter{}); }
        static Status loading() { return Status(Loading{}); }

        const Value& value() const { return value_; }
        template <class Case>
        bool is() const { return std::holds_alternative<Case>(value_); }
        // The paraphrases shown; nullptr for the other cases.
        const std::vector<ParaphrasingProposal>* proposalList() const;
        // "Language \"nb\" is not supported.", "Proposals: 3", "Empty", ...
        std::string debugDescription() const;

    private:
        template <class Case>
        explicit Status(Case value) : value_(std::in_place_type<Case>, std::move(value)) {}
        Value value_;
    };

    // A state with its subscriptions live and its status derived already.
    static std::shared_ptr<ParaphrasingCardState> make(
        SentenceRangeRef sentence, ParaphrasingCardController& controller = ParaphrasingCardController::shared(),
        ObservableAccountStatus& account = defaultAccount(), LanguageDetector& detector = LanguageDetector::shared());
    ~ParaphrasingCardState() override;
    ParaphrasingCardState(const ParaphrasingCardState&) = delete;
    ParaphrasingCardState& operator=(const ParaphrasingCardState&) = delete;

    const SentenceRangeRef sentenceRange;
    platform::reactive::Published<Status> status{*this, Status::empty()};
    platform::reactive::Published<bool> shouldShowPremiumTeaser{*this, false};
    platform::reactive::Published<bool> shouldShowPremiumFooter{*this, false};

    // The shared account controller.
    static ObservableAccountStatus& defaultAccount();

private:
    ParaphrasingCardState(SentenceRangeRef sentence, ParaphrasingCardController& controller,
                          ObservableAccountStatus& account, LanguageDetector& detector);
    void start();
    void updateState(const ParaphrasingMode& filterByMode, const ParaphrasingCardController::Proposals& proposals,
                     bool isPremium);
    void updatePremiumTeaser(bool isPremium, const ParaphrasingMode& mode);
    void setStatus(Status value);

    platform::foundation::Logger log_;
    ParaphrasingCardController& controller_;
    ObservableAccountStatus& account_;
    LanguageDetector& detector_;
    std::vector<platform::reactive::Cancellable> subscriptionStorage_;
};

}  // namespace Scribora
