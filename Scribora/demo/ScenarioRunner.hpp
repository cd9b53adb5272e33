#pragma once

// Plays a scenario's input on the main loop with the virtual clock: puts the
// user's own state in place, loads the other applications, then gives each
// step's input to the simulated desktop as the user's keyboard and pointer
// would, lets the scenario's settle time pass, and reports what the
// application did: a snapshot of its state and a picture of the whole
// screen. The runner scripts nothing of the application: ScenarioPlayback
// launches it between prepareUser() and load().

#include "Scribora/demo/ApplicationSnapshot.hpp"
#include "Scribora/demo/Scenario.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Render.hpp"

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Scribora {

// An alert the application ran during a step, and how the user answered it.
struct AlertReport {
    std::string title;
    std::vector<std::string> buttons;
    // The button pressed; none: no answer was left, as with nobody at hand.
    std::optional<std::string> answer;
    std::optional<std::filesystem::path> picturePath;
    // The screen with the alert, while the runner's options keep pictures.
    platform::ui::Bitmap picture;

    std::string line() const;
};

struct StepReport {
    std::size_t index = 0;  // 0 for the loaded desktop before the first step
    std::string title;
    std::string input;  // what the user did, in words
    // A target the step could not find because the build lacks what it needs.
    std::optional<std::string> notInBuild;
    ApplicationSnapshot snapshot;
    // What reached the scripted backend during the step: "POST /api/utils/translate 200".
    std::vector<std::string> requests;
    // The alerts that ran during the step, in order.
    std::vector<AlertReport> alerts;
    // The analytics events the application handed to its tracker during the
    // step: "extension/user/shown_emergency_update_alert_skip".
    std::vector<std::string> events;
    // The general pasteboard's text, when it holds one.
    std::optional<std::string> clipboard;
    // The text of the other applications' focused element, read back from it.
    std::optional<std::string> focusedText;
    std::optional<std::filesystem::path> picturePath;
    // The screen after the step, while the runner's options keep pictures.
    platform::ui::Bitmap picture;

    std::vector<std::string> lines() const;
};

class ScenarioBackend;
}  // namespace Scribora

namespace platform::foundation {
class LogCapture;
}  // namespace platform::foundation

namespace Scribora {

class ScenarioRunner {
public:
    struct Options {
        // Where the screen's PNG goes after each step; none writes no files.
        std::optional<std::filesystem::path> pictureFolder;
        double scale = 1;
        // Reports keep their pictures (tests look at the drawn screen).
        bool keepPictures = false;
        // Called with each report as soon as its step was played.
        std::function<void(const StepReport&)> onStep;
    };

    ScenarioRunner(platform::runtime::TestLoop& loop, platform::desktop::Desktop& desktop, Options options);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // What the user brings before the application starts: the accessibility
    // trust, their settings, their clipboard and their answers to alerts.
    void prepareUser(const Scenario& scenario);
    // The other applications, then the settle time; the report of the loaded
    // desktop.
    StepReport load(const Scenario& scenario);
    // One step; throws ScenarioError when it cannot be played.
    StepReport play(const ScenarioStep& step, std::size_t index);

    // The scenario's scripted backend: from now on the clock moves only while
    // every transfer of the application waits there for its answer's moment.
    void setBackend(ScenarioBackend* backend) { backend_ = backend; }
    // Runs the main loop in real time until `done` holds, sending the backend's
    // answers that are due meanwhile; false after `realTimeout`.
    bool runUntil(const std::function<bool()>& done);

    platform::desktop::ProcessId application(const std::string& bundleID) const;
    platform::desktop::NodeId element(const std::string& bundleID, const std::string& id) const;

private:
    // A point of the global screen (top-left origin) for the target.
    platform::ui::Point locate(const ScenarioTarget& target) const;
    // Presses and releases a key as a keyboard does: the monitors see it and
    // the frontmost other application edits its focused element.
    void press(std::uint16_t keyCode, std::uint64_t flags, const std::string& characters);
    void click(platform::ui::Point point);
    void choose(const std::string& identifier);
    // The close button of the visible window with that accessibility identifier.
    void closeWindow(const std::string& identifier);
    void type(const ScenarioStep& step);
    void wait(platform::runtime::Duration duration);
    // Presses before the text's first character, drags over it and releases after its last.
    void select(const ScenarioStep& step);
    // Moves the virtual clock; with a backend, in short strides, each once
    // the application's transfers are all held at the backend.
    void advance(platform::runtime::Duration duration);
    void settleTransfers();
    // Pictures the running alert and presses the scenario's next answer.
    platform::appkit::Alert::Answer answerAlert(const platform::appkit::Alert& alert);
    void throwAlertError(const std::string& where);
    StepReport report(std::size_t index, std::string title, std::string input,
                      std::optional<std::string> notInBuild = std::nullopt);

    platform::runtime::TestLoop& loop_;
    platform::desktop::Desktop& desktop_;
    Options options_;
    double settleSeconds_ = 1;
    double keystrokeSeconds_ = 0.06;
    ScenarioBackend* backend_ = nullptr;
    std::deque<std::string> alertAnswers_;
    // The step being played (0 while the application starts) and its alerts so far.
    std::size_t stepIndex_ = 0;
    std::vector<AlertReport> alerts_;
    // A mistake of the scenario met inside an alert, thrown once the step ends.
    std::optional<std::string> alertError_;
    // The log, for the events handed to the tracker.
    std::unique_ptr<platform::foundation::LogCapture> log_;
};

// What a target that cannot be found reports; a step marked with what it
// needs turns it into a note.
class TargetNotFound : public ScenarioError {
public:
    using ScenarioError::ScenarioError;
};

// A shortcut such as "cmd+shift+z": the key code and modifier flags.
struct Shortcut {
    std::uint16_t keyCode = 0;
    std::uint64_t flags = 0;
    std::string characters;
    static Shortcut parse(const std::string& text);
};

}  // namespace Scribora
