#pragma once

// The sidebar's world: the shared checker on the engine this build bundled,
// following an editor of the simulated desktop (the checking tests'
// world), the application's strings and assets, a signed-in user, a
// recording tracker and the shared sidebar put back after each test.

#include "Scribora/checking/tests/CheckingPipelineFixture.hpp"
#include "Scribora/web-editor/EditorAssistantController.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <string>
#include <vector>

namespace Scribora::testing {

class EditorAssistantTest : public CheckingPipelineTest {
protected:
    using TrackedEvent = test_support::RecordingTracker::TrackedEvent;

    static void SetUpTestSuite();

    EditorAssistantTest();
    ~EditorAssistantTest() override;

    static void signIn(bool signedIn);
    // The events of that name, in order.
    std::vector<TrackedEvent> events(TrackerEvent event) const;
    // A second application with a focused text area, made frontmost.
    platform::desktop::ProcessId focusOtherApplication(const std::string& bundleID);
    void focusEditor();
    void settle();

    test_support::ScopedTracker tracker;
    EditorAssistantController& controller = EditorAssistantController::shared();
    EditorAssistantWindow& panel = controller.floatingWindow();
};

}  // namespace Scribora::testing
