/*
 * Decides which controller the paraphrasing cards use and implements
 * StandInParaphrasingController. shared() prefers an installed controller and otherwise wraps
 * ParaphrasingController::shared(). StandInParaphrasingController can reorder its own list of
 * modes, while setting up modes, moving between sentences and applying a paraphrase only write to
 * the log.
 */
#include "Scribora/proposal-cards/ParaphrasingCardController.hpp"

#include "Scribora/proposal-cards/SharedParaphrasingCardController.hpp"
#include "Scribora/settings-store/AppLogger.hpp"

#include <algorithm>

namespace Scribora {

namespace {

platform::foundation::Logger& paraphrasingCardControllerLog() {
    static auto logger = appLogger("ParaphrasingCardController");
    return logger;
}

std::shared_ptr<ParaphrasingCardController>& installed() {
    static std::shared_ptr<ParaphrasingCardController> controller;
    return controller;
}

}  // namespace

ParaphrasingCardController& ParaphrasingCardController::shared() {
    // Looked up on each call, so install() takes effect at the next one, and installing null
    // brings back text insertion's controller. A reference obtained earlier should not be kept
    // across install(), which may release the controller behind it.
    if (installed()) return *installed();
    // Text insertion's controller, made on first use.
    static SharedParaphrasingCardController textInsertion(ParaphrasingController::shared());
    return textInsertion;
}

void ParaphrasingCardController::install(std::shared_ptr<ParaphrasingCardController> controller) {
    installed() = std::move(controller);
}

StandInParaphrasingController::StandInParaphrasingController()
    : filterByMode_(*this, *ParaphrasingMode::withID("general")) {}

platform::runtime::Task<void> StandInParaphrasingController::initializeModes() {
    paraphrasingCardControllerLog().notice("%{public}s > the paraphrasing controller is not connected", "initializeModes()");
    co_return;
}

void StandInParaphrasingController::promoteMode(const ParaphrasingMode& mode) {
    // Works on a copy and assigns it once at the end, so the property never holds a list that
    // lacks the mode.
    auto modes = availableModes_.get();
    const auto at = std::find(modes.begin(), modes.end(), mode);
    // The first three places stay as they are, and a later mode moves to index 2: promoting E in A
    // B C D E gives A B E C D. An unknown mode changes nothing.
    if (modes.size() <= 2 || at == modes.end() || at - modes.begin() < 3) return;
    // Copied first, because erase() invalidates the iterator.
    const ParaphrasingMode promoted = *at;
    modes.erase(at);
    modes.insert(modes.begin() + 2, promoted);
    availableModes_ = modes;
}

void StandInParaphrasingController::navigateToPreviousSentence() {
    paraphrasingCardControllerLog().notice("%{public}s > the paraphrasing controller is not connected", "navigateToPreviousSentence()");
}

void StandInParaphrasingController::navigateToNextSentence() {
    paraphrasingCardControllerLog().notice("%{public}s > the paraphrasing controller is not connected", "navigateToNextSentence()");
}

platform::runtime::Task<void> StandInParaphrasingController::apply(const ParaphrasingProposal&, SentenceRangeRef) {
    paraphrasingCardControllerLog().error("%{public}s > the paraphrasing controller is not connected", "apply(_:in:)");
    co_return;
}

}  // namespace Scribora
