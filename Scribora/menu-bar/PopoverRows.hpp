#pragma once

// The small views the popover's cards are built from: the focused
// application's header, a switch row, a button row, and the card that asks
// for the accessibility permission.

#include "Scribora/onboarding/OnboardingController.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Scribora {

// The applications with full support; every other one counts as beta.
const std::vector<std::string>& fullSupportBundleIDs();
bool hasFullSupport(const std::string& bundleID);

struct MBAppCardHeaderView {
    AppInfo app;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

struct MBSwitchRowView {
    std::string icon;  // an image asset
    std::string label;
    std::optional<std::string> infoText;
    bool isBeta = false;
    platform::ui::Binding<bool> isOn;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

struct MBButtonRowView {
    std::string icon;  // an image asset
    std::string label;
    std::function<void()> action;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

struct MBGrantAXPermissionsRowView {
    OnboardingController& onboardingController;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
