#pragma once

// The state of the toolbox's AI tool card: runs the chosen tool on the
// selected sentences in their language and publishes what the card shows.
// Of overlapping runs the one started last decides the status. Made shared:
// a running request keeps it alive. Main thread only.

#include "Scribora/proposal-cards/SentenceRange.hpp"
#include "Scribora/selection-tools/CoreToolCardState.hpp"
#include "Scribora/selection-tools/LanguageDetector.hpp"
#include "Scribora/selection-tools/ToolDefinition.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/runtime/Task.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Scribora {

class AIToolCardState final : public CoreToolCardState, public std::enable_shared_from_this<AIToolCardState> {
public:
    // Selections longer than this many UTF-16 units are not sent.
    static constexpr std::int64_t kCharactersLimit = 1000;

    AIToolCardState();

    platform::reactive::Published<std::optional<ToolDefinition>> toolDefinition{*this, std::nullopt};
    platform::reactive::Published<SentenceRangeRef> selectedSentenceRange{*this, nullptr};
    // The detection the last request went by.
    std::optional<LanguageDetector::DetectionResult> sourceLanguage;
    platform::foundation::Uuid submissionId = platform::foundation::Uuid::random();

    // A new run of `definition` on the active proposal's sentences.
    void load(ToolDefinition definition);
    // Checks the limit and starts the request.
    void dispatchLoadAIToolResponse();
    // The sent text and the tool's result; fails with CoreToolsError or the tool's error.
    platform::runtime::Task<std::pair<std::string, std::string>> loadAIToolResponse();

    void trackAppliedSuggestion() override;
    void trackCopiedSuggestion() override;

private:
    static platform::runtime::Task<void> run(std::shared_ptr<AIToolCardState> self, std::uint64_t generation);

    // Raised by every dispatch; only the newest run publishes.
    std::uint64_t generation_ = 0;
};

}  // namespace Scribora
