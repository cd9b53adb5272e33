#pragma once

// A paraphrasing controller for the card tests: its published state is set
// directly, and its operations are counted.

#include "Scribora/proposal-cards/ParaphrasingCardController.hpp"

#include <string>
#include <vector>

namespace Scribora::testing {

class ScriptedParaphrasingController final : public StandInParaphrasingController {
public:
    platform::runtime::Task<void> initializeModes() override {
        ++modeInitializations;
        co_return;
    }
    void navigateToPreviousSentence() override { requests.push_back("previous"); }
    void navigateToNextSentence() override { requests.push_back("next"); }
    platform::runtime::Task<void> apply(const ParaphrasingProposal& proposal, SentenceRangeRef sentence) override {
        requests.push_back("apply " + proposal.proposal + " at " + std::to_string(sentence->range.location));
        co_return;
    }

    void setSentencePosition(std::optional<int> index, int count) {
        selectedSentenceIndex_ = index;
        sentenceRangesCount_ = count;
        objectWillChange().send({});
    }

    static ParaphrasingMode mode(const char* id) {
        if (auto found = ParaphrasingMode::withID(id)) return *found;
        return ParaphrasingMode{id, ParaphrasingMode::SupportedLanguages::everyLanguage()};
    }
    static ParaphrasingProposal paraphrase(const char* mode, std::string text, std::string source = "The source.") {
        return ParaphrasingProposal{platform::foundation::Uuid::random(), ScriptedParaphrasingController::mode(mode),
                                    std::move(text), std::move(source), std::nullopt};
    }

    int modeInitializations = 0;
    std::vector<std::string> requests;
};

}  // namespace Scribora::testing
