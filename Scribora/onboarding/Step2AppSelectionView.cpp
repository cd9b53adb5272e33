// The app-selection step is not in this build: it shows a placeholder and
// says so in the log.

#include "Scribora/onboarding/OnboardingSteps.hpp"
#include "Scribora/settings-store/AppLogger.hpp"

namespace Scribora {

namespace ui = platform::ui;

ui::View Step2AppSelectionView::body() const {
    return ui::Text("")
        .frame(480, 200)
        .onAppear([] {
            appLogger("OnboardingView").info("%{public}s > the app-selection step is not in this build",
                                             "Step2AppSelectionView");
        })
        .accessibilityIdentifier("Step2AppSelectionView");
}

}  // namespace Scribora
