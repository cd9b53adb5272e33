#include "Scribora/proposal-cards/CorrectionActions.hpp"

#include "Scribora/settings-store/AppLogger.hpp"

namespace Scribora {

namespace {

platform::foundation::Logger& log() {
    static auto logger = appLogger("CorrectionActions");
    return logger;
}

platform::runtime::Task<void> nothingToDo() { co_return; }

}  // namespace

CorrectionActions& CorrectionActions::shared() {
    static CorrectionActions actions = [] {
        CorrectionActions unconnected;
        unconnected.reset();
        return unconnected;
    }();
    return actions;
}

void CorrectionActions::reset() {
    apply = [](const CorrectionProposal&, const std::string&) {
        log().error("%{public}s > text insertion is not connected", "apply(correctionProposal:replacement:)");
        return nothingToDo();
    };
    ignore = [](const CorrectionProposal&) {
        log().error("%{public}s > text insertion is not connected", "ignore(_:)");
    };
    addToDictionary = [](const std::string&) {
        log().error("%{public}s > text insertion is not connected", "addToDictionary(_:)");
    };
    recheckFocusedField = [] {
        log().error("%{public}s > text insertion is not connected", "recheckFocusedField()");
        return nothingToDo();
    };
    closestProposal = [](std::int64_t) -> std::optional<CorrectionProposal> {
        log().error("%{public}s > text insertion is not connected", "closestProposal(to:)");
        return std::nullopt;
    };
}

}  // namespace Scribora
