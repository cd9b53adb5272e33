/*
 * Runs file panels and alerts without a user. A test queues an answer or sets a responder, runs
 * the panel or alert, and then reads the response, the state left on the object and the shared
 * history. A scripted answer serves one run; with neither script nor responder, the cancelling
 * answer is given. Panels and alerts each keep a history of their own, which also records the
 * unscripted runs.
 */
#include "platform/appkit/tests/AppKitTest.hpp"

namespace platform::appkit {
namespace panel_and_alert_tests {

using foundation::URL;
using ModalTest = testing::AppKitTest;

URL fileURL(const char* path) { return URL::fileURL(path); }

TEST_F(ModalTest, SavePanelGivesTheScriptedLocationOrNothingWhenCancelled) {
    SavePanel panel;
    panel.title = "Export logs";
    panel.nameFieldStringValue = "Scribora Logs.log";

    FilePanel::scriptAnswer(FilePanel::Answer::choose(fileURL("/tmp/out/Scribora Logs.log")));
    EXPECT_EQ(panel.runModal(), ModalResponse::ok);
    ASSERT_TRUE(panel.url());
    EXPECT_EQ(panel.url()->path(), "/tmp/out/Scribora Logs.log");

    FilePanel::scriptAnswer(FilePanel::Answer::cancelled());
    EXPECT_EQ(panel.runModal(), ModalResponse::cancel);
    // The cancelled run has to clear the address chosen by the run before it, or a caller could
    // write to the old file.
    EXPECT_FALSE(panel.url());

    // Nothing scripted: the user is taken to have cancelled.
    EXPECT_EQ(panel.runModal(), ModalResponse::cancel);

    // An "ok" that names no file is no choice.
    FilePanel::scriptAnswer({ModalResponse::ok, {}});
    EXPECT_EQ(panel.runModal(), ModalResponse::cancel);

    // Four runs, four entries: the unscripted run and the one without a file are recorded like the
    // others.
    ASSERT_EQ(FilePanel::history().size(), 4u);
    EXPECT_TRUE(FilePanel::history()[0].isSavePanel);
    EXPECT_EQ(FilePanel::history()[0].title, "Export logs");
    EXPECT_EQ(FilePanel::history()[0].nameFieldStringValue, "Scribora Logs.log");
}

TEST_F(ModalTest, ResponderAnswersUnscriptedPanelsAndBeginCompletesOnALaterPass) {
    FilePanel::setResponder([](const FilePanel& panel) {
        // A cast to a reference throws when the panel is of another kind, so this responder serves
        // open panels alone.
        const auto& open = dynamic_cast<const OpenPanel&>(panel);
        return open.canChooseDirectories ? FilePanel::Answer::choose(URL::fileURL("/tmp/folder", true))
                                         : FilePanel::Answer::cancelled();
    });
    OpenPanel panel;
    panel.canChooseDirectories = true;
    panel.canChooseFiles = false;
    std::optional<ModalResponse> response;
    // begin returns before any answer is given; the completion runs once the loop does. It writes
    // to a local variable, which therefore has to outlive the loop's pass.
    panel.begin([&](ModalResponse r) { response = r; });
    EXPECT_FALSE(response);
    loop.runUntilIdle();
    EXPECT_EQ(response, ModalResponse(ModalResponse::ok));
    EXPECT_TRUE(panel.url()->hasDirectoryPath());
}

TEST_F(ModalTest, AlertAnswersWithTheScriptedButtonAndSuppression) {
    Alert alert;
    alert.messageText = "Apply 12 corrections?";
    alert.showsSuppressionButton = true;
    alert.addButton("Apply all");
    alert.addButton("Cancel");

    // Buttons count from 0 in the order they were added, so 1 is "Cancel", reported as the second
    // button. The true ticks the suppression box.
    Alert::scriptAnswer(Alert::Answer::button(1, true));
    EXPECT_EQ(alert.runModal(), ModalResponse(ModalResponse::alertSecondButtonReturn));
    EXPECT_TRUE(alert.isSuppressionChecked());

    // Without a script nobody is there to agree: the cancel button answers,
    // the last one unless another is marked.
    EXPECT_EQ(alert.runModal(), ModalResponse(ModalResponse::alertSecondButtonReturn));
    // The tick from the scripted run must not carry over into the next one.
    EXPECT_FALSE(alert.isSuppressionChecked());
    Alert quit;
    quit.addButton("Keep running");
    quit.addButton("Quit");
    // Marks "Keep running", so the unscripted run gives the first button and not the last, "Quit".
    quit.setCancelButton(0);
    EXPECT_EQ(quit.runModal(), ModalResponse(ModalResponse::alertFirstButtonReturn));

    // An answer naming a button the alert lacks falls back to the first.
    Alert::scriptAnswer(Alert::Answer::button(5));
    EXPECT_EQ(alert.runModal(), ModalResponse(ModalResponse::alertFirstButtonReturn));

    // A ticked box on an alert that shows none is not ticked.
    Alert plain;
    Alert::scriptAnswer(Alert::Answer::button(0, true));
    plain.runModal();
    EXPECT_FALSE(plain.isSuppressionChecked());

    // Three runs of the first alert and one each of the other two make five.
    ASSERT_EQ(Alert::history().size(), 5u);
    EXPECT_EQ(Alert::history()[0].messageText, "Apply 12 corrections?");
    EXPECT_EQ(Alert::history()[0].buttonTitles, (std::vector<std::string>{"Apply all", "Cancel"}));
    EXPECT_TRUE(Alert::history()[0].suppressionChecked);
}

TEST_F(ModalTest, ResponderSeesTheAlertWhileItRuns) {
    bool sawRunning = false;
    View* content = nullptr;
    Alert::setResponder([&](const Alert& alert) {
        sawRunning = Alert::isRunning();
        content = alert.window().contentView();
        // Three titles give index 2, "Quit". The fallback to 0 would show up as the first button,
        // so the response also proves that the responder saw all the buttons.
        return Alert::Answer::button(alert.buttonTitles().size() == 3 ? 2 : 0);
    });
    Alert quit;
    quit.addButton("Keep running");
    quit.addButton("Feedback");
    quit.addButton("Quit");
    EXPECT_EQ(quit.runModal(), ModalResponse(ModalResponse::alertThirdButtonReturn));
    EXPECT_TRUE(sawRunning);
    EXPECT_FALSE(Alert::isRunning());
    EXPECT_NE(content, nullptr) << "a running alert has a window with a content view";
    // The window and its content view outlast the run, so the pointer taken inside the responder
    // is still the current one.
    EXPECT_EQ(content, quit.window().contentView());
}

}  // namespace panel_and_alert_tests
}  // namespace platform::appkit
