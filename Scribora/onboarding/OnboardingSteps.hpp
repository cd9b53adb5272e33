#pragma once

// The views of the onboarding's steps. They only call the closures the
// container gives them.

#include "platform/ui/Text.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Scribora {

struct AppInfo;
class EnabledApps;

// The welcome step's terms notice made of the "GeneralTermsAndPrivacy" text:
// its placeholders "termsLink" and "privacyLink" become the two pages'
// addresses, and the whole reads as Markdown (none when it cannot).
std::optional<platform::ui::AttributedText> welcomeTermsText(const std::string& notice);
platform::ui::View welcomeTermsNotice(const std::string& notice);

struct Step1WelcomeView {
    std::function<void()> nextAction;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

// The applications to check, chosen in the list of supported ones; the
// primary button waits until one is enabled. No back button.
struct Step2AppSelectionView {
    std::function<void()> nextAction;
    std::function<void()> skipAction;
    // Follows the stored list, also the list's own changes.
    EnabledApps& enabledApps;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

struct Step3AccessibilityView {
    std::function<void()> nextAction;
    std::function<void()> skipAction;
    // Only when the window was opened at an earlier step.
    std::optional<std::function<void()>> backAction;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

// One application the open-app step offers.
struct OnboardingOpenAppListItem {
    std::optional<std::string> name;
    std::optional<platform::ui::View> icon;
    std::optional<std::string> cta;
    std::function<void()> action;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

struct Step4OpenAppView {
    std::function<void()> action;

    // The enabled applications among the suggested ones, highest priority
    // first (ties in enabled order), four at most.
    static std::vector<AppInfo> listedApps();
    // The step's look with these applications listed.
    static platform::ui::View content(const std::vector<AppInfo>& apps, const std::function<void()>& action);

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
