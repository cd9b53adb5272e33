#pragma once

// The state of the toolbox's paraphrasing card (and of the humanizer, fixed
// to one mode): paraphrases the selected sentences in the chosen mode through
// the focused field's engine, offers the modes of the detected language with
// the recently used first, remembers the mode and that order, keeps the
// paraphrases of the process run and applies the character limits. Made
// shared: a running request keeps it alive. Main thread only.

#include "Scribora/proposal-cards/ParaphrasingMode.hpp"
#include "Scribora/proposal-cards/ParaphrasingProposal.hpp"
#include "Scribora/proposal-cards/SentenceRange.hpp"
#include "Scribora/selection-tools/CoreToolCardState.hpp"
#include "Scribora/selection-tools/RecentlyUsedCache.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/runtime/Task.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Scribora {

class CoreToolsParaphrasingCardState final : public CoreToolCardState,
                                             public std::enable_shared_from_this<CoreToolsParaphrasingCardState> {
public:
    struct CacheID {
        std::string input;
        ParaphrasingMode mode;
        friend bool operator==(const CacheID& a, const CacheID& b) {
            return a.input == b.input && a.mode.id == b.mode.id;
        }
    };
    struct CacheIDHash {
        std::size_t operator()(const CacheID& key) const noexcept;
    };
    using Cache = RecentlyUsedCache<CacheID, ParaphrasingProposal, CacheIDHash>;

    static constexpr std::size_t maxVisibleModesCount = 3;
    // A long working day of paraphrases; a few megabytes.
    static constexpr std::size_t kCacheCapacity = 1000;
    static constexpr std::int64_t kFreeCharactersLimit = 350;
    static constexpr std::int64_t kCharactersLimit = 1000;

    // Starts loading the modes and the paraphrase of the selected mode.
    static std::shared_ptr<CoreToolsParaphrasingCardState> make();
    CoreToolsParaphrasingCardState();

    platform::reactive::Published<std::vector<ParaphrasingMode>> availableModes{*this, {}};
    // When set, the card offers these instead of availableModes.
    platform::reactive::Published<std::optional<std::vector<ParaphrasingMode>>> fixedModes{*this, std::nullopt};
    // Set through selectMode.
    platform::reactive::Published<ParaphrasingMode> selectedMode{*this, ParaphrasingMode{}};
    platform::reactive::Published<SentenceRangeRef> selectedSentenceRange{*this, nullptr};
    std::optional<platform::foundation::Uuid> submissionId = platform::foundation::Uuid::random();

    // Stores the mode as the last selected one, then publishes it.
    void selectMode(ParaphrasingMode mode);
    // A non-empty list is fixed and its first mode selected (true); none or
    // an empty list unfixes (false).
    bool setFixedModes(std::optional<std::vector<ParaphrasingMode>> modes);

    // The modes of the detected language, and a selected mode among them.
    platform::runtime::Task<void> initializeModes();
    // The limits, then the paraphrase of the selected mode into status.
    platform::runtime::Task<void> actualizeState();
    // The paraphrase and the mode it was asked for; fails with CoreToolsError,
    // the engine's TextFieldError or what the checker throws.
    platform::runtime::Task<std::pair<ParaphrasingProposal, ParaphrasingMode>> loadProposals();
    // Brings the mode among the first three and stores the order.
    void moveModeIntoVisibleRange(const ParaphrasingMode& mode);
    // The stored order, or the one stored mode.
    static std::vector<ParaphrasingMode> initialAvailableModes();

    void trackAppliedSuggestion() override;
    void trackCopiedSuggestion() override;
    // The mode-change event, for every mode the selection publishes.
    void trackModeChange(const ParaphrasingMode& mode);

    // The paraphrases of the process run, shared by every card.
    static Cache& paraphrasingCache();

private:
    void start();
    void setAvailableModes(std::vector<ParaphrasingMode> modes);
    static platform::runtime::Task<void> actualizeThenMove(std::shared_ptr<CoreToolsParaphrasingCardState> self,
                                                           ParaphrasingMode mode);

    platform::reactive::CancellableSet subscriptions_;
};

}  // namespace Scribora
