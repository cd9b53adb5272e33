#pragma once

// The onboarding window's owner: opens it at a step, sends the step-opened
// events, guides the user through the system's Accessibility settings and,
// when the window closes, fills the hint under the status item. Main thread
// only.

#include "Scribora/onboarding/SetupStep.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/ui/Geometry.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::runtime {
class Timer;
}

namespace Scribora {

class OnboardingController : public platform::reactive::ObservableObject, public platform::appkit::WindowDelegate {
public:
    static constexpr const char* kSettingsBundleID = "com.apple.systempreferences";
    static constexpr const char* kAccessibilityPaneURL =
        "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility";
    static constexpr const char* kAnnotationWindowTitle = "Settings Annotation";

    static OnboardingController& shared();
    ~OnboardingController() override;

    // Opens the window at `step`, or brings the open one back at its own step.
    void showOnboarding(SetupStep step);
    // The step-opened events of `step` and every earlier step, each once.
    void trackStepOpened(SetupStep step);
    void windowWillClose(platform::appkit::Window& window) override;

    // The System Settings guidance of the Accessibility step.
    void startAXPermissionsAnnotationLoop(std::function<void()> onGranted);
    void stopAXPermissionsAnnotationLoop();
    platform::runtime::Task<void> openSystemSettingsAndRepositionOnboarding();
    platform::runtime::Task<void> openAccessibilitySettings();
    platform::runtime::Task<void> requestAccessibilityPermission();
    // The System Settings window's frame in screen coordinates.
    std::optional<platform::ui::Rect> getSettingsWindowFrame();
    void repositionOnboardingWindow(std::optional<platform::ui::Rect> settingsFrame);

    std::shared_ptr<platform::appkit::Window> onboardingWindow;
    // Kept equal to the step the window shows; kept after it closes.
    std::optional<SetupStep> activeStep;
    std::shared_ptr<platform::appkit::Window> settingsAnnotationWindow;
    std::optional<double> annotationWindowInitialDelta;
    double loopInterval = 0.2;
    const std::string windowTitle = "Onboarding";
    // Chooses the annotation's picture and geometry.
    bool isVentura;
    std::optional<bool> wasSettingsAppRunningBefore;

    bool isAnnotationLoopRunning() const { return settingsAnnotationLoop_ != nullptr; }
    // Closes the window without its events and forgets the process's state.
    void resetForTesting();

private:
    OnboardingController();
    void createOnboardingWindow(SetupStep step);
    void updateAnnotation(const std::optional<std::string>& frontmostBundleID);
    void showClosingHint();
    platform::runtime::Task<void> terminateWindowlessSettings();

    platform::foundation::Logger log_;
    std::shared_ptr<platform::runtime::Timer> settingsAnnotationLoop_;
};

}  // namespace Scribora
