#include "Scribora/installation/UpdateInstallButton.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"

namespace Scribora {

namespace {

int& presses() {
    static int count = 0;
    return count;
}

}  // namespace

int UpdateInstallButton::pressCount() { return presses(); }
void UpdateInstallButton::resetForTesting() { presses() = 0; }

platform::ui::View UpdateInstallButton::body() const {
    const auto logger = log;
    return platform::ui::Button(Strings::UpdaterInstall(),
                                [logger] {
                                    ++presses();
                                    logger.notice("%{public}s > installing updates is not in this build",
                                                  "UpdateInstallButton");
                                })
        .buttonStyle(PrimaryButton{size, ButtonTheme::brand, isInProgress})
        .accessibilityIdentifier("UpdateInstallButton");
}

}  // namespace Scribora
