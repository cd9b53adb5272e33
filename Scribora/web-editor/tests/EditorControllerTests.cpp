/*
 * Drives the shared editor controller through its ways in: opened files, the shortcut, the
 * clipboard, pasting as plain text, the file panel and the loading page. No real editor opens in
 * this target, so the tests read the list of open requests to see which text would have been shown
 * and whether as HTML. Desktop, pasteboard, alerts and panels are simulated, and delayed work runs
 * only when a test advances the loop. The controller and its helpers are shared by the process, so
 * the fixture resets them before and after each test.
 */
#include "Scribora/web-editor/EditorController.hpp"

#include "Scribora/account/CurrentIDToken.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "Scribora/focus-tracking/KeyInputManager.hpp"
#include "Scribora/onboarding/OnboardingController.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/FilePanel.hpp"
#include "platform/appkit/Pasteboard.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/EventServices.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "Scribora/web-editor/DraggableWebView.hpp"
#include "platform/web/WebView.hpp"
#include "testing/TemporaryDirectory.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace Scribora {
namespace {

using namespace std::chrono_literals;
using platform::appkit::Alert;
using platform::appkit::FilePanel;
using platform::appkit::Pasteboard;
using platform::appkit::PasteboardType;
using platform::foundation::URL;
using platform::desktop::AttributeValue;
using platform::desktop::EventPosting;
using platform::desktop::ProcessId;

// Logged when the controller is asked to open the editor in this target. The file test counts it
// to show that a file opens the editor once, not twice.
constexpr const char* kEditorOpenLine = "> called even though editor is not available in current target";

class EditorControllerTest : public ::testing::Test {
protected:
    // The main bundle belongs to the whole process. It is set once for the suite and cleared
    // afterwards, so that other suites do not run with this application's resources.
    static void SetUpTestSuite() {
        platform::foundation::Bundle::setMain(*platform::foundation::Bundle::open(SCRIBORA_APP_RESOURCES));
    }
    static void TearDownTestSuite() { platform::foundation::Bundle::setMain(std::nullopt); }

    // The members are built before this body runs, so the resets already happen with the test's
    // own loop, desktop and tracker in place. Trust is granted by default; the one test about
    // missing trust takes it away itself.
    EditorControllerTest() {
        platform::appkit::Application::shared().resetForTesting();
        Alert::resetForTesting();
        FilePanel::resetForTesting();
        EventPosting::resetForTesting();
        KeyInputManager::shared().resetForTesting();
        OnboardingController::shared().resetForTesting();
        editor().resetForTesting();
        platform::accessibility::ProcessTrust::setTrusted(true);
        Pasteboard::general().clearContents();
    }
    // Trust is granted again here because the trust test ends with it taken away. Alert and panel
    // go back too, so that no scripted answer or responder is left for another test.
    ~EditorControllerTest() override {
        editor().resetForTesting();
        OnboardingController::shared().resetForTesting();
        KeyInputManager::shared().resetForTesting();
        platform::accessibility::ProcessTrust::setTrusted(true);
        Alert::resetForTesting();
        FilePanel::resetForTesting();
    }

    static EditorController& editor() { return EditorController::shared(); }

    // Keeps the order of sending. After a fresh tracker it sees only the events sent since then.
    std::vector<test_support::RecordingTracker::TrackedEvent> eventsNamed(TrackerEvent event) const {
        std::vector<test_support::RecordingTracker::TrackedEvent> named;
        for (const auto& sent : (*tracker)->events()) {
            if (sent.event == event) named.push_back(sent);
        }
        return named;
    }
    std::vector<std::string> reports() const {
        std::vector<std::string> messages;
        for (const auto& report : (*tracker)->errorReports()) messages.push_back(report.message);
        return messages;
    }
    // Counts the log messages that contain the text, each at most once. The tests compare the
    // exact number, so a message logged twice fails as well as one that is missing.
    std::size_t lines(const std::string& containing) const {
        std::size_t count = 0;
        for (const auto& message : logs.messages()) count += message.find(containing) != std::string::npos;
        return count;
    }

    // A frontmost application with one focused text area holding `text`, `selected` chosen.
    ProcessId frontApplication(const std::string& bundleIdentifier, const std::string& text,
                               platform::desktop::TextRange selected, std::vector<std::string> copyFormats = {}) {
        // One window with one focused text area, found later under the id "document". The
        // selection is a location and a length, not a start and an end: {7, 22} covers positions 7
        // to 28.
        nlohmann::json fixture{
            {"bundleIdentifier", bundleIdentifier},
            {"windows", {{{"frame", {0, 0, 800, 600}},
                          {"children", {{{"id", "document"}, {"role", "AXTextArea"}, {"value", text},
                                         {"selectedRange", {selected.location, selected.length}},
                                         {"focused", true}}}}}}}};
        // Without formats the key is left out altogether. The clipboard test relies on this for an
        // application whose copy gives plain text only.
        if (!copyFormats.empty()) fixture["copyFormats"] = copyFormats;
        return platform::desktop::loadFixture(desktop, fixture);
    }
    std::u16string documentText(ProcessId pid) { return desktop.text(*desktop.find(pid, "document")); }

    // Binary mode keeps the bytes as given, which the file with invalid UTF-8 needs. The stream is
    // a temporary and closes at the end of its statement, so the file is complete before its URL
    // is returned.
    URL file(const std::string& name, const std::string& bytes) {
        const auto path = files.path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return URL::fileURL(path);
    }

    platform::runtime::TestLoop loop;
    platform::desktop::Desktop desktop;
    // Optional so that a test running through several cases can replace it between them.
    std::optional<test_support::ScopedTracker> tracker{std::in_place};
    platform::foundation::LogCapture logs;
    test_support::TemporaryDirectory files;

    // Makes events and error reports count from zero again. The old tracker is gone before the new
    // one is put in place.
    void freshTracker() {
        tracker.reset();
        tracker.emplace();
    }
};

TEST_F(EditorControllerTest, OpenedFilesAreReadByTheirExtension) {
    struct Case {
        std::string name, bytes;
        std::optional<std::string> text;  // what the editor is opened with; none: not opened
        bool isHTML;
        std::optional<std::string> fileEvent;
        std::optional<std::string> report;
    };
    // The upper-case "README.MD" shows that case does not matter in an extension, while "htm" is
    // not taken for "html". The bytes of "latin.txt" are not valid UTF-8, yet the accents must
    // come out right. Its literal is split before the "e" because a hexadecimal escape would
    // otherwise swallow that letter. A broken RTF file still sends its file event, but opens
    // nothing and is reported.
    const Case cases[] = {
        {"notes.txt", "plain notes\n", "plain notes\n", false, std::nullopt, std::nullopt},
        {"README.MD", "# Title", "# Title", false, std::nullopt, std::nullopt},
        {"latin.txt", "caf\xE9 cr\xE8me br\xFBl\xE9" "e, tr\xE8s \xE9l\xE9gant et tr\xE8s bon",
         "café crème brûlée, très élégant et très bon", false, std::nullopt, std::nullopt},
        {"page.html", "<p>Hi <b>there</b></p>", "there", true, "html", std::nullopt},
        {"letter.rtf", "{\\rtf1\\ansi Dear {\\i Ann}}", "Ann", true, "rtf", std::nullopt},
        {"broken.rtf", "no document", std::nullopt, false, "rtf", "📝 Read attributed string from RTF file failed"},
        {"page.htm", "<p>x</p>", std::nullopt, false, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests, events and log lines would otherwise add up over the cases, and the exact
        // counts below would fail from the second one on.
        editor().resetForTesting();
        freshTracker();
        logs.clear();
        editor().handleOpenFileURL(file(c.name, c.bytes));
        loop.runUntilIdle();
        ASSERT_EQ(editor().openRequests().size(), c.text ? 1u : 0u);
        if (c.text) {
            const auto& opened = editor().openRequests()[0];
            EXPECT_EQ(opened.isHTML, c.isHTML);
            if (c.isHTML) {
                // Converted text arrives with markup around it that the test does not fix, so only
                // a piece is looked for. It is a piece with one style, such as "there", since a
                // change of style may put tags between words.
                EXPECT_THAT(opened.text.value_or(""), ::testing::HasSubstr(*c.text));
            } else {
                EXPECT_EQ(opened.text, c.text);
            }
            EXPECT_EQ(lines(kEditorOpenLine), 1u);
        }
        const auto fileEvents = eventsNamed(TrackerEvent::opened_file);
        // Plain text files send no such event, only HTML and RTF do.
        ASSERT_EQ(fileEvents.size(), c.fileEvent ? 1u : 0u);
        if (c.fileEvent) {
            EXPECT_EQ(fileEvents[0].context, TrackerEventContext::editor);
            EXPECT_EQ(fileEvents[0].properties, (Tracker::Properties{{"file_extension", *c.fileEvent}}));
        }
        EXPECT_EQ(reports(), c.report ? std::vector<std::string>{*c.report} : std::vector<std::string>{});
        // Even a file that was read leaves the window hidden in this target.
        EXPECT_FALSE(editor().editorWindow->isVisible());
    }
    // The log was cleared before each case, so what is left is from the last one, "page.htm".
    EXPECT_EQ(lines("📝 handleOpenFileURL > file type not supported htm"), 1u);

    // A file that cannot be read at all is reported too. The last case's tracker is still in
    // place, so the check looks for the message among all its reports.
    editor().handleOpenFileURL(URL::fileURL(files.path() / "missing.txt"));
    EXPECT_THAT(reports(), ::testing::Contains("📝 Read string from text file URL failed"));
}

TEST_F(EditorControllerTest, TheShortcutWithoutAFrontmostApplicationOnlySaysSo) {
    // No application has been loaded into the desktop, so there is none in front.
    editor().executeEditorShortcut(TrackerEventContext::menu_bar);
    EXPECT_EQ(lines("> No frontmost app"), 1u);
    // Unlike a shortcut used without trust, this one is not counted as an opening.
    EXPECT_TRUE((*tracker)->events().empty());
    EXPECT_TRUE(editor().openRequests().empty());
}

TEST_F(EditorControllerTest, TheShortcutWithoutTrustAsksForItAndStillCountsTheOpening) {
    // Loaded once and used by both cases. It has a selection, so an empty list of requests at the
    // end is not for lack of text.
    const ProcessId textEdit = frontApplication("com.apple.TextEdit", "Some text", {0, 4});
    struct Case {
        int button;
        TrackerEvent answer;
        bool onboarding;
    };
    // Button 0 grants and leads to onboarding, button 1 cancels and does not.
    for (const Case& c : {Case{0, TrackerEvent::clicked_alert_grant_ax_permissions, true},
                          Case{1, TrackerEvent::canceled_alert_grant_ax_permissions, false}}) {
        SCOPED_TRACE(c.button);
        freshTracker();
        OnboardingController::shared().resetForTesting();
        Alert::resetForTesting();
        // The opening event names the frontmost application, so this one has to be in front when
        // the shortcut runs.
        desktop.activate(textEdit);
        platform::accessibility::ProcessTrust::setTrusted(false);
        // The answer has to be waiting before the shortcut runs, because the alert is raised from
        // within it.
        Alert::scriptAnswer(Alert::Answer::button(c.button));
        editor().executeEditorShortcut(TrackerEventContext::menu_bar);
        loop.runUntilIdle();

        ASSERT_EQ(Alert::history().size(), 1u);
        const auto& alert = Alert::history()[0];
        EXPECT_EQ(alert.alertStyle, platform::appkit::AlertStyle::informational);
        EXPECT_EQ(alert.buttonTitles.size(), 2u);
        EXPECT_THAT(alert.informativeText, ::testing::HasSubstr("Scribora"));
        // A "%{" left in the text would be a placeholder that never got its value.
        EXPECT_THAT(alert.informativeText, ::testing::Not(::testing::HasSubstr("%{")));
        EXPECT_EQ(OnboardingController::shared().onboardingWindow != nullptr, c.onboarding);

        std::vector<TrackerEvent> sent;
        for (const auto& event : (*tracker)->events()) sent.push_back(event.event);
        // The order matters: alert shown, answer given, opening counted. The opening is counted
        // for either answer, although nothing is opened.
        EXPECT_THAT(sent, ::testing::ElementsAre(TrackerEvent::shown_alert_grant_ax_permissions_alert, c.answer,
                                                 TrackerEvent::opened_editor));
        EXPECT_EQ((*tracker)->events()[0].type, TrackerEventType::system);
        EXPECT_EQ((*tracker)->events()[0].properties, (Tracker::Properties{{"reason", "missing_ax_permissions"}}));
        EXPECT_EQ((*tracker)->events()[2].appID, "com.apple.TextEdit");
        EXPECT_TRUE(editor().openRequests().empty());
    }
}

TEST_F(EditorControllerTest, PagesCopiesTheSelectionTakesTheRichestFormatAndGivesTheClipboardBack) {
    struct Case {
        std::vector<std::string> formats;
        bool isHTML;
        std::string contains;
    };
    // With both formats offered HTML is taken, with RTF alone the text still arrives as HTML, and
    // with neither it arrives as plain text.
    const Case cases[] = {
        {{"html", "rtf"}, true, "The outlook is steady."},
        {{"rtf"}, true, "The outlook is steady."},
        {{}, false, "The outlook is steady."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formats.size());
        editor().resetForTesting();
        freshTracker();
        // "Intro. " is seven characters long and the sentence after it 22, so the selection is
        // exactly "The outlook is steady."
        const ProcessId pages =
            frontApplication("com.apple.Pages", "Intro. The outlook is steady. End.", {7, 22}, c.formats);
        // Clearing first leaves the plain string as the only type, which the check on the types
        // after the copy depends on.
        Pasteboard::general().clearContents();
        Pasteboard::general().setString("the user's own words");

        editor().executeEditorShortcut(TrackerEventContext::menu_bar);
        // Counted at once, before the copy has been looked at.
        ASSERT_EQ(eventsNamed(TrackerEvent::opened_editor).size(), 1u);
        EXPECT_EQ(eventsNamed(TrackerEvent::opened_editor)[0].appID, "com.apple.Pages");
        // The copy takes time, so no request may exist yet. It appears once the loop has moved on
        // by 100 ms.
        EXPECT_TRUE(editor().openRequests().empty());
        loop.advance(100ms);

        ASSERT_EQ(editor().openRequests().size(), 1u);
        EXPECT_EQ(editor().openRequests()[0].isHTML, c.isHTML);
        EXPECT_THAT(editor().openRequests()[0].text.value_or(""), ::testing::HasSubstr(c.contains));
        // Exactly one type may be left. If the copied HTML or RTF stayed beside the restored
        // string, a later paste could pick the copy instead of the user's words.
        EXPECT_EQ(Pasteboard::general().types(), std::vector<std::string>{PasteboardType::string});
        EXPECT_EQ(Pasteboard::general().string(), "the user's own words");
        // The keystroke must copy and not cut or replace anything.
        EXPECT_EQ(documentText(pages), u"Intro. The outlook is steady. End.");
        const auto posted = EventPosting::posted();
        // The list of posted events keeps growing over the cases, so it is read from its end. The
        // last but one is the press with Command held that made the copy.
        ASSERT_GE(posted.size(), 2u);
        EXPECT_EQ(posted[posted.size() - 2].keyCode, 8);
        EXPECT_EQ(posted[posted.size() - 2].flags, platform::desktop::kCGEventFlagMaskCommand);
        // The next case loads the same application again with other formats, so this one has to
        // go.
        desktop.terminate(pages);
    }
}

TEST_F(EditorControllerTest, ACopyThatComesTooLateOpensAnEmptyEditor) {
    const ProcessId pages = frontApplication("com.apple.Pages", "A sentence.", {0, 11}, {"html"});
    // With no delay set the copy does not arrive in time, and the clipboard still holds the user's
    // string when the controller looks.
    desktop.setCopyDelay(pages, std::nullopt);
    Pasteboard::general().setString("mine");
    editor().executeEditorShortcut(TrackerEventContext::menu_bar);
    // Stopping at 99 ms and then adding one shows that the controller waits the full 100 ms before
    // it gives up.
    loop.advance(99ms);
    EXPECT_TRUE(editor().openRequests().empty());
    loop.advance(1ms);
    EXPECT_EQ(lines("> nothing copied to clipboard > open empty editor"), 1u);
    ASSERT_EQ(editor().openRequests().size(), 1u);
    // The request carries no text at all, which is different from an empty string. The user's
    // clipboard content must not be taken for the selection either.
    EXPECT_EQ(editor().openRequests()[0].text, std::nullopt);
    EXPECT_EQ(Pasteboard::general().string(), "mine");
}

TEST_F(EditorControllerTest, OtherApplicationsAreReadDirectlyOrByTextMarkersAndTheSisterProductNotAtAll) {
    Pasteboard::general().setString("untouched");
    // Comparing the contents would miss a clipboard that was used and then restored. The change
    // count goes up with each write, so an equal count at the end shows that these paths left it
    // alone.
    const auto changeCount = Pasteboard::general().changeCount();

    // "Keep " takes five characters, so nine from there are "this part".
    const ProcessId textEdit = frontApplication("com.apple.TextEdit", "Keep this part please", {5, 9});
    editor().executeEditorShortcut(TrackerEventContext::menu_bar);
    // The request is there without advancing the loop: a direct read does not wait as a copy does.
    ASSERT_EQ(editor().openRequests().size(), 1u);
    EXPECT_EQ(editor().openRequests()[0].text, "this part");
    EXPECT_FALSE(editor().openRequests()[0].isHTML);

    const ProcessId mail =
        platform::desktop::loadFixture(desktop, std::filesystem::path(AX_FIXTURES_DIR) / "mail.json");
    const auto body = *desktop.find(mail, "body");
    desktop.focus(body);
    // The mail body is selected through text markers instead of a plain range. From 3 to 10 is
    // seven characters, and "Ann,see" is what must be read. The write itself is asserted, as
    // otherwise a refused selection would look like a reading error.
    ASSERT_EQ(desktop.write({mail, body}, "AXSelectedTextMarkerRange",
                            AttributeValue(platform::desktop::TextSpan{{body, 3}, {body, 10}})),
              platform::desktop::Status::success);
    editor().executeEditorShortcut(TrackerEventContext::menu_bar);
    ASSERT_EQ(editor().openRequests().size(), 2u);
    EXPECT_EQ(editor().openRequests()[1].text, "Ann,see");

    // The second identifier has capitals, so the match has to ignore case.
    for (const char* sister : {"org.merivox.writer", "ORG.Merivox.Desktop"}) {
        SCOPED_TRACE(sister);
        frontApplication(sister, "Not to be read", {0, 6});
        // Loading the application may have made requests of its own. From here on the count holds
        // only those of the shortcut.
        desktop.resetRequestCount();
        const auto before = editor().openRequests().size();
        editor().executeEditorShortcut(TrackerEventContext::menu_bar);
        ASSERT_EQ(editor().openRequests().size(), before + 1);
        EXPECT_EQ(editor().openRequests().back().text, std::nullopt);
        // The text is not read and then thrown away: no accessibility request is made at all. The
        // editor still opens, empty, and the opening is counted under the identifier as written.
        EXPECT_EQ(desktop.requestCount(), 0u);
        EXPECT_EQ(eventsNamed(TrackerEvent::opened_editor).back().appID, sister);
    }
    EXPECT_EQ(Pasteboard::general().changeCount(), changeCount);
    EXPECT_EQ(documentText(textEdit), u"Keep this part please");
}

TEST_F(EditorControllerTest, TheClipboardOpensAsHTMLOverRTFOverPlainText) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> items;
        std::optional<std::string> contains;
        bool isHTML;
    };
    // The plain string is put in first and the HTML last, so the choice follows the format and not
    // the order. RTF that cannot be read opens an empty editor, as an empty clipboard does.
    const Case cases[] = {
        {{{PasteboardType::string, "plain"}, {PasteboardType::rtf, "{\\rtf1 rich}"}, {PasteboardType::html, "<b>html</b>"}},
         "<b>html</b>", true},
        {{{PasteboardType::string, "plain"}, {PasteboardType::rtf, "{\\rtf1 rich}"}}, "rich", true},
        {{{PasteboardType::string, "plain"}}, "plain", false},
        {{{PasteboardType::rtf, "not rtf at all"}}, std::nullopt, false},
        {{}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items.size());
        editor().resetForTesting();
        logs.clear();
        Pasteboard::general().clearContents();
        // The types are added one after another to the cleared clipboard and lie there side by
        // side, as after a copy from a word processor.
        for (const auto& [type, data] : c.items) Pasteboard::general().setData(data, type);
        editor().openWithClipboardContent();
        ASSERT_EQ(editor().openRequests().size(), 1u);
        EXPECT_EQ(editor().openRequests()[0].isHTML, c.isHTML);
        if (c.contains) {
            EXPECT_THAT(editor().openRequests()[0].text.value_or(""), ::testing::HasSubstr(*c.contains));
        } else {
            EXPECT_EQ(editor().openRequests()[0].text, std::nullopt);
        }
        // Unreadable RTF also gives no text, but this line is logged only when the clipboard holds
        // nothing.
        EXPECT_EQ(lines("> no text content in clipboard"), c.items.empty() ? 1u : 0u);
    }
}

TEST_F(EditorControllerTest, PasteAsPlainTextPutsOnlyTheCharactersIntoTheOtherApplication) {
    struct Case {
        std::string type, data;
        std::u16string result;
    };
    // The insertion point at 6 lies between the two spaces of "Start  end", so the result keeps
    // one space on either side. Bold and italic are lost and the characters stay. Unreadable RTF
    // pastes nothing and leaves both spaces as they were.
    const Case cases[] = {
        {PasteboardType::html, "<p><b>Bold</b> and <i>italic</i></p>", u"Start Bold and italic end"},
        {PasteboardType::rtf, "{\\rtf1\\ansi {\\b Rich} text}", u"Start Rich text end"},
        {PasteboardType::string, "plain", u"Start plain end"},
        {PasteboardType::rtf, "not rtf", u"Start  end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        KeyInputManager::shared().resetForTesting();
        const ProcessId notes = frontApplication("com.apple.Notes", "Start  end", {6, 0});
        Pasteboard::general().clearContents();
        Pasteboard::general().setData(c.data, c.type);
        auto pasted = editor().pasteAndMatchStyle();
        // The paste reaches the other application through the loop, so the document is read only
        // when nothing is pending any more.
        loop.runUntilIdle();
        EXPECT_EQ(documentText(notes), c.result);
        desktop.terminate(notes);
    }
    // The pastes above have posted events of their own. After this reset any event would come from
    // the paste with an empty clipboard, which must not send a keystroke into the application in
    // front.
    EventPosting::resetForTesting();
    Pasteboard::general().clearContents();
    auto nothing = editor().pasteAndMatchStyle();
    loop.runUntilIdle();
    EXPECT_TRUE(EventPosting::posted().empty());
}

TEST_F(EditorControllerTest, TheFirstOpenBuildsTheHiddenEditorWindowBeforeItsPanelShows) {
    std::vector<bool> builtWhenAsked;
    // The responder runs at the moment the panel asks for a file, so it records whether the
    // editor's view existed by then. Cancelling keeps this first round from opening anything.
    FilePanel::setResponder([&](const FilePanel&) {
        builtWhenAsked.push_back(editor().hasInitializedView);
        return FilePanel::Answer::cancelled();
    });
    auto first = editor().showOpenFilePanel();
    loop.runUntilIdle();
    const auto window = editor().editorWindow;
    EXPECT_EQ(window->title, "Editor");
    // 1,140 by 720 points of content under its title bar; the page's view fills the frame.
    EXPECT_EQ(window->frame().width, 1140);
    EXPECT_EQ(window->frame().height, 720 + platform::appkit::Window::kTitleBarHeight);
    EXPECT_EQ(editor().editorViewController->view()->frame().width, 1140);
    EXPECT_FALSE(window->isVisible());
    // The controller has to be the delegate to hear of the window closing, which takes the
    // application back to the menu bar.
    EXPECT_EQ(window->delegate(), &editor());
    EXPECT_TRUE(editor().editorViewController->isViewLoaded());

    const URL chosen = file("chosen.txt", "chosen text");
    // This replaces the first responder, so the list above keeps a single entry although two
    // panels are shown. The cast to a reference throws if the panel is not an open panel.
    FilePanel::setResponder([&](const FilePanel& panel) {
        const auto& open = dynamic_cast<const platform::appkit::OpenPanel&>(panel);
        EXPECT_FALSE(open.allowsMultipleSelection);
        EXPECT_FALSE(open.canChooseDirectories);
        return FilePanel::Answer::choose(chosen);
    });
    auto second = editor().showOpenFilePanel();
    loop.runUntilIdle();
    // The second call must reuse the window and not build another.
    EXPECT_EQ(editor().editorWindow, window);
    EXPECT_THAT(builtWhenAsked, ::testing::ElementsAre(true));
    // One request in all: the cancelled panel made none.
    ASSERT_EQ(editor().openRequests().size(), 1u);
    EXPECT_EQ(editor().openRequests()[0].text, "chosen text");
    EXPECT_FALSE(window->isVisible());
    // The responder refers to local variables of this test and must not outlive them.
    FilePanel::setResponder(nullptr);
}

TEST_F(EditorControllerTest, WaitingTextGoesToTheReadyPageOnceAndClosingGoesBackToTheMenuBar) {
    // Without a page the text is only dropped.
    editor().tempHTMLText = "<p>draft</p>";
    // Called by hand, before any window exists, so there is no page to receive the text.
    editor().editorDidFinishLoading();
    EXPECT_EQ(editor().tempHTMLText, std::nullopt);
    EXPECT_EQ(lines("> resetting temp text"), 1u);

    UserProfile profile;
    profile.email = "ann@example.org";
    UserProfile::store(profile);
    // The profile and the token are in place before the window is built, and both are shared, so
    // the test takes them away again once the page has answered.
    setCurrentIDToken("token");
    editor().tempHTMLText = "<p>waiting</p>";
    editor().createEditorWindow();
    const auto& page = editor().editorViewController->webView();
    ASSERT_TRUE(page);
    // The end of loading is not enough: the text is still held afterwards and goes out only within
    // the next simulated second.
    ASSERT_TRUE(loop.runUntil([&] { return !page->isLoading(); }));
    loop.runUntilIdle();
    EXPECT_EQ(editor().tempHTMLText, "<p>waiting</p>") << "kept until the page is ready";
    loop.advance(1s);
    EXPECT_EQ(editor().tempHTMLText, std::nullopt);
    std::optional<std::string> received;
    // The page collects what it receives in a list. The answer comes back later through the
    // callback, so the loop has to run until it is there.
    page->evaluateJavaScript("JSON.stringify(window.receivedRequests)",
                             [&](const platform::web::JavaScriptResult& result) { received = result.json; });
    ASSERT_TRUE(loop.runUntil([&] { return received.has_value(); }));
    // The page returns a string that is encoded as JSON once more, hence the outer quotes and the
    // backslashes. The list has one entry, so the text was sent once.
    EXPECT_EQ(*received, R"("[{\"command\":\"CHECK_TEXT\",\"isHTML\":true,\"text\":\"<p>waiting</p>\"}]")");
    UserProfile::store(std::nullopt);
    setCurrentIDToken(std::nullopt);

    auto& application = platform::appkit::Application::shared();
    // Set to regular first, so that the change to accessory can be seen.
    application.setActivationPolicy(platform::appkit::ActivationPolicy::regular);
    editor().windowWillClose(*editor().editorWindow);
    // Nothing may change during the close call itself. The switch follows when the loop runs, and
    // the application must still be active after it.
    EXPECT_EQ(application.activationPolicy(), platform::appkit::ActivationPolicy::regular);
    loop.runUntilIdle();
    EXPECT_EQ(application.activationPolicy(), platform::appkit::ActivationPolicy::accessory);
    EXPECT_TRUE(application.isActive());
}

}  // namespace
}  // namespace Scribora
