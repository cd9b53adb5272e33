/*
 * Converts the controller's optional sentence index to int, passing an empty one on as no
 * selection.
 */
#include "Scribora/proposal-cards/SharedParaphrasingCardController.hpp"

namespace Scribora {

std::optional<int> SharedParaphrasingCardController::selectedSentenceIndex() const {
    const auto& index = controller_.selectedSentenceIndex.get();
    if (!index) return std::nullopt;
    return static_cast<int>(*index);
}

}  // namespace Scribora
