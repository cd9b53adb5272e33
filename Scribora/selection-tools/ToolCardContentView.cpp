/*
 * Turns the status of a card into one view: contentBranch tests the kinds in turn and returns a
 * view with a fixed identity string, and body() attaches that identity. The two callbacks are tied
 * to appearance, so they depend on the identity changing: a proposal that directly replaces
 * another keeps "proposal" and does not count as a new appearance.
 */
#include "Scribora/selection-tools/ToolCardContentView.hpp"

#include "Scribora/account/AccountController.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/proposal-cards/CardEvents.hpp"
#include "Scribora/selection-tools/CharacterLimitPremiumPromoView.hpp"
#include "Scribora/selection-tools/CoreToolResultView.hpp"
#include "Scribora/selection-tools/SkeletonLoadingView.hpp"
#include "Scribora/selection-tools/TooManyRequestsView.hpp"
#include "Scribora/selection-tools/ToolBoxErrorView.hpp"
#include "Scribora/settings-window/PremiumTeaserView.hpp"

namespace Scribora {

using namespace platform::ui;

namespace {

using Status = CoreToolStatus;

View localizedErrorView(const char* title, const char* description) {
    return ToolBoxErrorView{localizedText(title), localizedText(description)}.body();
}

// An empty std::function throws when called, so a callback that was left out is not attached and
// the view comes back as it was.
View runningOnAppear(View view, const std::function<void()>& action) {
    return action ? view.onAppear(action) : view;
}

// A branch per kind of status, each under an identity of its own, so that a
// change of kind removes one view and inserts the next (whose actions run).
// The two absolute limits share one branch.
std::pair<const char*, View> contentBranch(const ToolCardContentView& content) {
    const auto& status = content.status;
    if (const auto* proposal = status.proposalValue())
        return {"proposal", runningOnAppear(CoreToolResultView{proposal->inputText, proposal->suggestion, content.showDiff}.body(),
                                            content.onShowResult)};
    if (status.is<Status::UnsupportedLanguage>())
        return {"unsupportedLanguage",
                localizedErrorView("CoreToolsStateLanguageNotSupportedHeadline", "CoreToolsStateLanguageNotSupportedDescription")};
    if (status.is<Status::Error>())
        return {"error", localizedErrorView("CoreToolsStateGeneralErrorHeadline", "CoreToolsStateGeneralErrorDescription")};
    if (status.is<Status::Loading>()) return {"loading", SkeletonLoadingView{}.body()};
    if (status.is<Status::TooManyRequests>()) return {"tooManyRequests", TooManyRequestsView{}.body()};
    if (status.is<Status::PremiumTeaser>())
        return {"premiumTeaser", PremiumTeaserView{std::nullopt, AccountController::shared()}.body()};
    if (status.is<Status::FreeUserCharactersLimitReached>())
        return {"freeUserCharactersLimitReached",
                CharacterLimitPremiumPromoView{localizedText("CoreToolsPremiumCharacterLimitHeadline"),
                                               localizedText("CoreToolsPremiumCharacterLimitDescription"),
                                               focusedAppBundleID()}
                    .body()};
    // Whatever matched no test above ends here: the premium limit, the AI tools limit and also a
    // kind added to CoreToolStatus without a branch of its own, which would show this notice and
    // run its callback.
    return {"charactersLimitReached",
            runningOnAppear(localizedErrorView("CoreToolsStateCharacterLimitHeadline", "CoreToolsStateCharacterLimitDescription"),
                            content.onShowAbsoluteCharacterLimitReached)};
}

}  // namespace

View ToolCardContentView::body() const {
    auto [identity, view] = contentBranch(*this);
    // The stack is a constant outer view, inside which the identified child can be exchanged.
    return ZStack({view.id(identity)});
}

}  // namespace Scribora
