/*
 * Runs the onboarding window's content: it holds the active step as view state, shows that step's
 * view under the header picture and carries out what the step's buttons ask for.
 * OnboardingView::body builds an OnboardingStepFlow around the state, and stepView hands closures
 * holding copies of that flow to the step views. A button then leads to goTo, which changes the
 * state, mirrors it in the controller and runs stepShown for the new step's side effects. The
 * accessibility step is left forward by the controller's permission loop and not by a button.
 */
#include "Scribora/onboarding/OnboardingView.hpp"

#include "Scribora/onboarding/OnboardingController.hpp"
#include "Scribora/onboarding/OnboardingSteps.hpp"
#include "Scribora/settings-store/AppKitExtensions.hpp"
#include "Scribora/settings-store/AppLists.hpp"
#include "Scribora/settings-store/NotificationNames.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Task.hpp"

namespace Scribora {

namespace ui = platform::ui;
namespace runtime = platform::runtime;

namespace {

// What the container does on each step: moves, sends, stores and closes.
struct OnboardingStepFlow {
    // Held by reference and copied along into closures and tasks, so the controller must outlive
    // all of them.
    OnboardingController& controller;
    // Weak, so that closures kept by the view do not keep the window itself alive.
    std::weak_ptr<platform::appkit::Window> window;
    SetupStep startStep;
    ui::Binding<SetupStep> activeStep;

    // The state and the controller's copy are both updated before stepShown runs, so its side
    // effects already find the new step in either place.
    void goTo(SetupStep step) const {
        activeStep.set(step);
        controller.activeStep = step;
        stepShown(step);
    }

    // The controller's field is cleared before close is called, so code that runs during closing
    // finds no onboarding window there. A second call finds the field empty and does nothing.
    void closeWindow() const {
        if (auto shown = controller.onboardingWindow) {
            controller.onboardingWindow.reset();
            shown->close();
        }
    }

    void finishOnboarding() const {
        SettingsStore::shared().setOnboardingCompleted(true);
        closeWindow();
    }

    // Does nothing once the window is gone.
    void moveWindowToBottomCenter() const {
        if (auto shown = window.lock()) moveToBottomCenterOfScreen(*shown);
    }

    void stepShown(SetupStep step) const {
        switch (step) {
        case SetupStep::welcome_1:
        case SetupStep::appSelect_2: controller.trackStepOpened(step); break;
        case SetupStep::accessibility_3: {
            controller.trackStepOpened(step);
            // The task and the loop's callback run after stepShown has returned, so they work on a
            // copy of the flow and not on this.
            auto flow = *this;
            (void)runtime::spawn(runtime::Executor::main(), [flow]() -> runtime::Task<void> {
                auto opening = flow.controller.openSystemSettingsAndRepositionOnboarding();
                co_await opening;
                // The loop starts only after the system settings have been opened and the window
                // repositioned. Its callback moves to the last step first and posts the
                // notification afterwards, so observers run with onboarding already stored as
                // completed.
                flow.controller.startAXPermissionsAnnotationLoop([flow] {
                    flow.goTo(SetupStep::openApp_4);
                    platform::foundation::NotificationCenter::defaultCenter().post(
                        std::string(NotificationName::accessibilityPermissionsChanged));
                });
            });
            break;
        }
        case SetupStep::openApp_4:
            moveWindowToBottomCenter();
            controller.trackStepOpened(step);
            Tracker::shared().trackEvent(TrackerEvent::finished_onboarding, TrackerEventContext::onboarding, true);
            // Stored on reaching the last step, so onboarding counts as completed however the
            // window is closed from here on.
            SettingsStore::shared().setOnboardingCompleted(true);
            break;
        }
    }

    ui::View stepView(SetupStep step) const {
        const auto flow = *this;
        switch (step) {
        // Goes straight to accessibility_3; appSelect_2 is not on the path from the welcome step.
        case SetupStep::welcome_1: return Step1WelcomeView{[flow] { flow.goTo(SetupStep::accessibility_3); }};
        case SetupStep::appSelect_2:
            return ui::WithStateObject<EnabledApps>(
                [] { return std::make_shared<EnabledApps>(); },
                [flow](EnabledApps& enabledApps) {
                    return ui::View(Step2AppSelectionView{
                        [flow] {
                            Tracker::shared().trackEvent(TrackerEvent::clicked_grant_permission,
                                                         TrackerEventContext::onboarding_step_ax);
                            flow.goTo(SetupStep::accessibility_3);
                        },
                        [flow] { flow.finishOnboarding(); }, enabledApps});
                });
        case SetupStep::accessibility_3: {
            std::optional<std::function<void()>> back;
            // Back is offered unless onboarding began here. For example, a start at welcome_1
            // gives a back action, while a start at accessibility_3 leaves it empty.
            if (startStep != SetupStep::accessibility_3) {
                // Stopping the loop matters on the way back, because its callback would otherwise
                // move the user on to openApp_4 from the welcome step. The window returns to the
                // bottom center, as the accessibility step had repositioned it.
                back = [flow] {
                    flow.goTo(SetupStep::welcome_1);
                    flow.controller.stopAXPermissionsAnnotationLoop();
                    flow.moveWindowToBottomCenter();
                };
            }
            // The primary action is empty because the permission loop's callback does the
            // advancing. Skipping stops that loop before the window closes and still stores
            // onboarding as completed.
            return Step3AccessibilityView{[] {},
                                          [flow] {
                                              flow.controller.stopAXPermissionsAnnotationLoop();
                                              flow.finishOnboarding();
                                          },
                                          back};
        }
        // Closing is enough here, since stepShown has already stored the completion.
        case SetupStep::openApp_4: return Step4OpenAppView{[flow] { flow.closeWindow(); }};
        }
        // Reached only for a value outside the enumerators; every named step returns above.
        return ui::EmptyView();
    }
};

}  // namespace

ui::View OnboardingHeader::body() const {
    return ui::VStack(ui::HorizontalAlignment::leading, 8,
                      {
                          ui::Text(headline).font(ui::Font::custom("OpenSans-SemiBold", 26)).fixedSize(false, true),
                          ui::Text(description)
                              .font(ui::Font::custom("OpenSans-Regular", 16))
                              .foregroundColor(ui::Color::asset("color-text-disabled"))
                              .fixedSize(false, true),
                      });
}

// Also used by the previews, so they and the window share one frame. The step's height is left
// open and only its width is fixed, to match the header.
ui::View onboardingPage(ui::View stepView) {
    return ui::VStack(ui::HorizontalAlignment::center, 0,
                      {
                          ui::Image("onboarding_header")
                              .resizable()
                              .frame(OnboardingView::kWidth, OnboardingView::kHeaderHeight)
                              .background(ui::Color::asset("color-brand-default")),
                          stepView
                              .frame(OnboardingView::kWidth, std::nullopt)
                              .background(ui::Color::asset("color-bgnd-default")),
                      });
}

// The members are copied to locals because the builder closure can run again after this struct is
// gone. Only the controller is captured by reference.
ui::View OnboardingView::body() const {
    auto& controller = onboardingController;
    const auto shownWindow = window;
    const auto start = startStep;
    return ui::WithState<SetupStep>(start, [&controller, shownWindow, start](ui::Binding<SetupStep> active) {
        const OnboardingStepFlow flow{controller, shownWindow, start, active};
        const auto step = active.get();
        // The animation is tied to the step value, so a change of step is what animates.
        return onboardingPage(flow.stepView(step).animation(ui::Animation::standard(), step))
            .onAppear([flow, step] {
                // The starting step is not reached through goTo, so its entry in the controller
                // and its side effects are done when the page appears.
                flow.controller.activeStep = step;
                flow.stepShown(step);
            });
    });
}

}  // namespace Scribora
