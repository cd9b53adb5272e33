// The System Settings guidance of the Accessibility step: the pane opened,
// the onboarding window placed beside System Settings, the annotation laid
// over it, and the watch for the permission.

#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/focus-tracking/PermissionRequest.hpp"
#include "Scribora/focus-tracking/ScreenGeometry.hpp"
#include "Scribora/onboarding/OnboardingController.hpp"
#include "Scribora/settings-store/WindowHelper.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/ui/Assets.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/desktop/WindowServer.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Sleep.hpp"
#include "platform/runtime/Timer.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string_view>

namespace Scribora {

namespace appkit = platform::appkit;
namespace runtime = platform::runtime;
namespace ui = platform::ui;

namespace {

// How System Settings calls itself in the window list, by system language.
constexpr std::array<std::string_view, 5> kSettingsOwnerNames = {
    "System Preferences", "System\u00ADeinstellungen", "Pr\u00E9f\u00E9rences Syst\u00E8me", "Preferencias del Sistema",
    "System Settings"};

constexpr double kGuidanceWindowMargin = 40;
// Free width required beside System Settings before that side is used. The comparison is strict,
// so a gap of 480 is refused and 481 is accepted.
constexpr double kGuidanceSideRoomNeeded = 480;
constexpr int kGuidanceFrameLookups = 6;

// Size of the annotation picture, and how far its bottom edge lies under the bottom edge of the
// System Settings window.
struct AnnotationGeometry {
    const ImageResource& picture;
    double width;
    double height;
    double offsetBelowSettings;
};

AnnotationGeometry annotationGeometry(bool isVentura) {
    if (isVentura) return {ImageResource::annotationSettingsVentura(), 656, 456, 138};
    return {ImageResource::annotationSettings(), 720, 660, 72};
}

// Accepts fractions, so loopInterval's 0.2 becomes a 200 ms period.
runtime::Duration guidanceSeconds(double seconds) {
    return std::chrono::duration_cast<runtime::Duration>(std::chrono::duration<double>(seconds));
}

// A cancelled wait ends at once; the guidance goes on with its next step.
runtime::Task<void> guidanceTolerantSleep(double seconds) {
    try {
        co_await runtime::sleep(guidanceSeconds(seconds));
    } catch (const runtime::CancellationError&) {
    }
}

std::string guidanceRectText(const ui::Rect& rect) {
    return "(" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " + std::to_string(rect.width) + ", " +
           std::to_string(rect.height) + ")";
}

// Takes the first running instance, or null when there is none; callers check for null.
std::shared_ptr<appkit::RunningApplication> runningSettingsApp() {
    const auto running = appkit::RunningApplication::runningApplications(OnboardingController::kSettingsBundleID);
    return running.empty() ? nullptr : running.front();
}

}  // namespace

// Polls for the permission and keeps the annotation in place on the same ticks. loopInterval is
// read once here, so a changed value counts from the next start.
void OnboardingController::startAXPermissionsAnnotationLoop(std::function<void()> onGranted) {
    log_.info("%s", "startAXPermissionsAnnotationLoop(onGranted:)");
    // A second start replaces the first, so two timers never drive the annotation at once.
    if (settingsAnnotationLoop_) settingsAnnotationLoop_->invalidate();
    settingsAnnotationLoop_ = runtime::Timer::scheduled(
        guidanceSeconds(loopInterval), true, [this, onGranted = std::move(onGranted)](runtime::Timer&) {
            if (platform::accessibility::AXIsProcessTrusted()) {
                // Stopped before onGranted runs, so later ticks do not report the grant again and
                // a loop started by the callback is not stopped by this one.
                stopAXPermissionsAnnotationLoop();
                // Quits System Settings only if it was known not to be running before onboarding.
                // An empty optional does not equal false, so an unknown state leaves the app open.
                if (wasSettingsAppRunningBefore == false) {
                    if (auto settings = runningSettingsApp()) settings->terminate();
                }
                Tracker::shared().trackEvent(TrackerEvent::granted_permission, TrackerEventContext::onboarding_step_ax,
                                             true);
                if (onGranted) onGranted();
            }
            const auto front = appkit::Workspace::shared().frontmostApplication();
            if (!front) {
                log_.error("%s", "Could not determine front application");
                return;
            }
            updateAnnotation(front->bundleIdentifier());
        });
}

// Can be called with no loop running. The annotation window is hidden but kept, ready for reuse by
// the next loop.
void OnboardingController::stopAXPermissionsAnnotationLoop() {
    if (settingsAnnotationLoop_) settingsAnnotationLoop_->invalidate();
    settingsAnnotationLoop_.reset();
    if (settingsAnnotationWindow) settingsAnnotationWindow->orderOut();
}

// Runs on each tick with a frontmost app: hides the annotation, moves the existing one, or builds
// it the first time.
void OnboardingController::updateAnnotation(const std::optional<std::string>& frontmostBundleID) {
    const auto hide = [this] {
        if (settingsAnnotationWindow) settingsAnnotationWindow->orderOut();
    };
    // An app without a bundle identifier fails the comparison and hides the annotation too. The
    // trust check matters on the tick that finds the permission: it still arrives here after the
    // loop was stopped, and must not bring the picture back.
    if (frontmostBundleID != kSettingsBundleID || platform::accessibility::AXIsProcessTrusted()) return hide();
    const auto settingsFrame = getSettingsWindowFrame();
    if (!settingsFrame) return hide();

    const auto geometry = annotationGeometry(isVentura);
    // Left edges line up and y grows upwards, so subtracting the offset moves the picture down.
    // With System Settings at y 200 and an offset of 138, the annotation starts at y 62.
    const ui::Rect annotation{settingsFrame->x, settingsFrame->y - geometry.offsetBelowSettings, geometry.width,
                              geometry.height};
    if (settingsAnnotationWindow) {
        // The difference stands for the System Settings width at creation. A 656 picture over a
        // 715 wide window stores -59; widened to 800 the difference is -144 and the picture hides,
        // and it returns once the width is 715 again.
        if (annotationWindowInitialDelta && *annotationWindowInitialDelta == geometry.width - settingsFrame->width) {
            settingsAnnotationWindow->orderFront();
            // Repeated on every tick, so the picture follows System Settings when the user drags
            // it.
            settingsAnnotationWindow->setFrame(annotation, true, true);
        } else {
            // System Settings changed its width since the picture was placed.
            hide();
        }
        return;
    }

    annotationWindowInitialDelta = geometry.width - settingsFrame->width;
    auto window = std::make_shared<appkit::Window>(
        annotation, appkit::WindowStyleMask::resizable | appkit::WindowStyleMask::fullSizeContentView);
    window->title = kAnnotationWindowTitle;
    window->setCollectionBehavior(appkit::WindowCollectionBehavior::canJoinAllSpaces);
    window->hasShadow = false;
    window->setLevel(appkit::WindowLevel{appkit::WindowLevel::floating});
    // Lets clicks pass through to System Settings underneath, where the user has to act.
    window->ignoresMouseEvents = true;
    window->isOpaque = false;
    window->backgroundColor = ui::Color::clear();
    window->orderFront();
    // Stored before the picture is looked up, so a missing asset leaves a clear, empty window that
    // later ticks reuse instead of building another.
    settingsAnnotationWindow = window;
    if (!ui::resolveAssetImage(geometry.picture.name)) return;
    // Copied so that the closure owns the name and does not depend on geometry, which ends with
    // this call.
    const std::string picture = geometry.picture.name;
    const ui::Size size{geometry.width, geometry.height};
    auto image = std::make_shared<appkit::HostingView>(
        [picture, size] { return ui::Image(picture).resizable().frame(size.width, size.height); });
    window->setContentView(image);
}

// Searches the window list by owner name and converts the bounds it finds. A missing window and
// incomplete bounds are both logged and give nullopt.
std::optional<ui::Rect> OnboardingController::getSettingsWindowFrame() {
    constexpr const char* method = "getSettingsWindowFrame()";
    // Only on-screen windows are listed, so a minimized System Settings window is not found.
    const auto list = platform::desktop::CGWindowListCopyWindowInfo(platform::desktop::kCGWindowListOptionOnScreenOnly,
                                                                    platform::desktop::kCGNullWindowID);
    // Points into list, which has to stay alive until the last use of found.
    const nlohmann::json* found = nullptr;
    if (list && list->is_array()) {
        // The system lists on-screen windows front to back, so the first match is the frontmost
        // one.
        for (const auto& entry : *list) {
            if (!entry.is_object()) continue;
            const auto owner = entry.find("kCGWindowOwnerName");
            if (owner == entry.end() || !owner->is_string()) continue;
            const auto name = owner->get<std::string>();
            if (std::find(kSettingsOwnerNames.begin(), kSettingsOwnerNames.end(), name) == kSettingsOwnerNames.end()) {
                continue;
            }
            found = &entry;
            break;
        }
    }
    if (!found) {
        log_.error("%s > could not find settings window", method);
        return std::nullopt;
    }
    const auto bounds = found->find("kCGWindowBounds");
    std::array<double, 4> values{};
    bool complete = bounds != found->end() && bounds->is_object();
    const std::array<const char*, 4> keys = {"X", "Y", "Width", "Height"};
    // Stops at the first key that is absent or not a number, so a partly read frame is never
    // returned.
    for (std::size_t i = 0; complete && i < keys.size(); ++i) {
        const auto value = bounds->find(keys[i]);
        complete = value != bounds->end() && value->is_number();
        if (complete) values[i] = value->get<double>();
    }
    if (!complete) {
        log_.error("%s > could not get frame from dictionary %{public}s", method, found->dump());
        return std::nullopt;
    }
    // The window list measures y downwards from the top of the main display, while AppKit frames
    // measure it upwards, hence the flip.
    return flipToScreenCoordinates(ui::Rect{values[0], values[1], values[2], values[3]});
}

// Quits a System Settings process for which the window lookup finds nothing, so that the following
// request starts it afresh. If it is not running, or has a window, this returns without waiting.
runtime::Task<void> OnboardingController::terminateWindowlessSettings() {
    const auto settings = runningSettingsApp();
    if (!settings) co_return;
    const auto windows = WindowHelper::windows(
        WindowHelper::onScreenWindows({}, {WindowLayer::apps, WindowLayer::dock, WindowLayer::menuBarExtra,
                                           WindowLayer::windowServer}),
        settings);
    if (!windows.empty()) co_return;
    settings->terminate();
    // Gives the app a second to quit before the caller opens it again.
    auto waiting = guidanceTolerantSleep(1);
    co_await waiting;
}

runtime::Task<void> OnboardingController::openAccessibilitySettings() {
    auto terminating = terminateWindowlessSettings();
    co_await terminating;
    const auto url = platform::foundation::URL::parse(kAccessibilityPaneURL);
    // Falls through to the permission request when the address does not parse or the workspace
    // reports that it could not open it.
    if (url && appkit::Workspace::shared().open(*url)) {
        Tracker::shared().trackEvent(TrackerEvent::opened_system_settings, TrackerEventContext::onboarding_step_ax,
                                     true);
        co_return;
    }
    auto requesting = requestAccessibilityPermission();
    co_await requesting;
}

runtime::Task<void> OnboardingController::requestAccessibilityPermission() {
    auto terminating = terminateWindowlessSettings();
    co_await terminating;
    Tracker::shared().trackEvent(TrackerEvent::requested_permission, TrackerEventContext::onboarding_step_ax, true);
    requestAccessibilityAndInputMonitoringPermission();
}

// Opens the pane, then looks for its window up to six times, since the app needs time to appear.
// The waits are 0.2 s once and then 1 s five times, so it gives up after about 5.2 s of waiting.
runtime::Task<void> OnboardingController::openSystemSettingsAndRepositionOnboarding() {
    auto opening = openAccessibilitySettings();
    co_await opening;
    for (int lookup = 0; lookup < kGuidanceFrameLookups; ++lookup) {
        auto waiting = guidanceTolerantSleep(lookup == 0 ? 0.2 : 1.0);
        co_await waiting;
        if (const auto frame = getSettingsWindowFrame()) {
            repositionOnboardingWindow(frame);
            co_return;
        }
    }
    log_.error("%s > No Settings frame found", "openSystemSettingsAndRepositionOnboarding()");
    // Without a frame the onboarding window still moves, to the fixed margin position of 40, 40.
    repositionOnboardingWindow(std::nullopt);
}

// Places the onboarding window left of System Settings if there is room, else right of it, else at
// the left edge of the screen. Without an open onboarding window it does nothing.
void OnboardingController::repositionOnboardingWindow(std::optional<ui::Rect> settingsFrame) {
    constexpr const char* method = "repositionOnboardingWindow(settingsFrame:)";
    if (!onboardingWindow) return;
    auto& window = *onboardingWindow;
    const auto screens = appkit::Screen::screens();
    std::optional<appkit::Screen> screen = appkit::Screen::main();
    if (!screen && !screens.empty()) screen = screens.front();
    if (settingsFrame) {
        // The top middle decides which screen counts, so a window spread over two displays belongs
        // to the one showing the centre of its top edge. If no screen contains that point, the
        // main or first screen stays chosen.
        const ui::Point topMiddle{settingsFrame->midX(), settingsFrame->maxY()};
        for (const auto& candidate : screens) {
            if (candidate.frame.contains(topMiddle)) {
                screen = candidate;
                break;
            }
        }
    }

    double x = kGuidanceWindowMargin;
    double y = kGuidanceWindowMargin;
    if (settingsFrame && screen) {
        const auto& area = screen->frame;
        log_.debug("%s > settings window: %s screeen: %s", method, guidanceRectText(*settingsFrame), guidanceRectText(area));
        // With the screen starting at 0, System Settings at x 700 and an onboarding width of 600,
        // the left gap of 700 is enough and x becomes 700 - 600 - 40 = 60.
        if (settingsFrame->minX() > area.minX() && settingsFrame->minX() - area.minX() > kGuidanceSideRoomNeeded) {
            x = settingsFrame->minX() - window.frame().width - kGuidanceWindowMargin;
            log_.debug("%s > position left: %f", method, x);
        } else if (settingsFrame->maxX() < area.maxX() &&
                   area.maxX() - settingsFrame->maxX() > kGuidanceSideRoomNeeded) {
            // On a screen 1440 wide with System Settings from 100 to 800, the left gap of 100 is
            // too small but the right gap is 640, so x becomes 840.
            x = settingsFrame->maxX() + kGuidanceWindowMargin;
            log_.debug("%s > position right: %f", method, x);
        } else {
            x = area.minX() + kGuidanceWindowMargin;
            log_.debug("%s > position left screen edge: %f", method, x);
        }
        // Lines up the bottom edges, but not below the bottom of the screen.
        y = std::max(settingsFrame->minY(), area.minY());
        // The room check ignores the onboarding window's own width, so the left position can fall
        // off screen: System Settings at 500 and a width of 600 give -140, which is raised to the
        // screen's left edge.
        x = std::max(x, area.minX());
        log_.debug("%s > capped to screen size: (%f, %f", method, x, y);
    }
    double height = kGuidanceWindowMargin;
    if (auto* controller = window.contentViewController()) {
        // Rounded up so that a fractional height does not cut the content: 512.3 becomes 513, plus
        // the margin of 40 makes 553.
        height = std::ceil(controller->hostingView().fittingSize().height) + kGuidanceWindowMargin;
    } else if (window.contentView()) {
        height = std::ceil(window.contentView()->frame().height) + kGuidanceWindowMargin;
    }
    // The width stays as it was; only the position and the height change.
    window.setFrame({x, y, window.frame().width, height}, true, true);
}

}  // namespace Scribora
