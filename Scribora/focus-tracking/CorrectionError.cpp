/*
 * Turns an error into one line of text, adding the stored reason only for a failed replacement.
 */
#include "Scribora/focus-tracking/CorrectionError.hpp"

namespace Scribora {

std::string CorrectionError::description() const {
    switch (kind_) {
        case Kind::textReplacementFailed: return "Text replacement failed: " + reason_;
        case Kind::invalidFocus: return "No valid focus element or active app";
        case Kind::alreadyInProgress: return "Applying is already in progress";
    }
    return {};
}

}  // namespace Scribora
