#include "Scribora/settings-window/PremiumTeaserView.hpp"

#include "Scribora/settings-store/AppLogger.hpp"

namespace Scribora {

using namespace platform::ui;

namespace {

platform::foundation::Logger& premiumTeaserViewLog() {
    static auto logger = appLogger("PremiumTeaserView");
    return logger;
}

}  // namespace

View PremiumTeaserView::body() const {
    premiumTeaserViewLog().notice("%{public}s > the premium views are not in this build", "PremiumTeaserView");
    return Text(activeMode ? "PremiumTeaserView: " + activeMode->id : std::string("PremiumTeaserView"))
        .font(Font::custom("OpenSans-Regular", 12))
        .padding()
        .observe(accountController)
        .accessibilityIdentifier("PremiumTeaserView");
}

View UpgradeToPremiumFooter::body() const {
    premiumTeaserViewLog().notice("%{public}s > the premium views are not in this build", "UpgradeToPremiumFooter");
    return Text("UpgradeToPremiumFooter")
        .font(Font::custom("OpenSans-Regular", 12))
        .accessibilityIdentifier("UpgradeToPremiumFooter");
}

}  // namespace Scribora
