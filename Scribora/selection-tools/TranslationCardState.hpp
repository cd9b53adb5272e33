#pragma once

// The state of the toolbox's translation card: translates the selected
// sentences into the chosen target language through the backend, offers the
// languages with the recently chosen first, remembers the target and that
// order, keeps the translations made since the card opened and applies the
// character limits. Made shared: a running load keeps it alive, the
// subscriptions hold it weakly. Main thread only.

#include "MXCore/TranslationLanguage.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/proposal-cards/SentenceRange.hpp"
#include "Scribora/selection-tools/CoreToolCardState.hpp"
#include "Scribora/selection-tools/LanguageDetector.hpp"
#include "backend/services/TranslatedText.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/runtime/Task.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Scribora {

class TranslationCardState final : public CoreToolCardState,
                                   public std::enable_shared_from_this<TranslationCardState> {
public:
    using TranslationLanguage = MXCore::TranslationLanguage;

    struct CacheID {
        std::string input;
        // The detected variant's language code ("en").
        std::string sourceLanguage;
        // The target's raw value ("German").
        std::string targetLanguage;
        bool operator==(const CacheID&) const = default;
    };
    struct CacheIDHash {
        std::size_t operator()(const CacheID& key) const noexcept;
    };
    using Cache = std::unordered_map<CacheID, SRServices::TranslatedText, CacheIDHash>;

    static constexpr std::size_t displayLanguagesCount = 3;
    static constexpr std::int64_t kFreeCharactersLimit = 350;
    static constexpr std::int64_t kCharactersLimit = 1000;

    // Follows the target language and the card, and starts the first load.
    static std::shared_ptr<TranslationCardState> make();
    TranslationCardState();

    platform::reactive::Published<SentenceRangeRef> selectedSentenceRange{*this, nullptr};
    // The card writes the user's choice here.
    platform::reactive::Published<TranslationLanguage> targetLanguage{*this, TranslationLanguage::en};
    platform::reactive::Published<std::vector<TranslationLanguage>> supportedLanguages{*this, {}};
    // The detection the last load went by.
    std::optional<LanguageDetector::DetectionResult> sourceLanguage;
    std::optional<platform::foundation::Uuid> submissionId = platform::foundation::Uuid::random();
    // The card the cached translations belong to.
    std::optional<ProposalCardState::ActiveProposal> currentProposal;

    // Every language, the stored order first.
    void loadLanguagesState();
    // Brings the language to the front unless it is among the first three; stores both settings.
    void saveLanguagesState(TranslationLanguage targetLanguage);
    // The limits, then a load of the current target.
    void dispatchLoadTranslations();
    // The translation (none when the service gave none) and the language it is in.
    platform::runtime::Task<std::pair<std::optional<SRServices::TranslatedText>, TranslationLanguage>> loadTranslation();

    void trackAppliedSuggestion() override;
    void trackCopiedSuggestion() override;

    // The translations since the card opened, shared by every card.
    static Cache& translationCache();

private:
    // The limit the selected range is over for this user; none within the limits.
    std::optional<CoreToolStatus> limitStatus() const;
    void start();
    void refresh(std::optional<ProposalCardState::ActiveProposal>& lastSeen);
    void trackLanguageChange(TranslationLanguage language, TranslationLanguage creationLanguage);
    static platform::runtime::Task<void> load(std::shared_ptr<TranslationCardState> self);

    platform::reactive::CancellableSet subscriptions_;
};

}  // namespace Scribora
