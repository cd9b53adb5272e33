// The shipped scenarios played headless against the application as its
// executable launches it, with the engine this build bundled: what the other
// applications hold at the end, what the application showed after each step,
// and that every drawn underline lies on the characters of its mistake in
// the picture of the screen.

#include "Scribora/account/AccountController.hpp"
#include "Scribora/checking/ProposalProcessor.hpp"
#include "Scribora/demo/Scenario.hpp"
#include "Scribora/demo/ScenarioPlayback.hpp"
#include "Scribora/onboarding/OnboardingController.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/web-editor/EditorAssistantController.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Screen.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/Pasteboard.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/TextLayout.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/foundation/URLSession.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"

#include "Scribora/settings-window/ShortcutNames.hpp"
#include "platform/services/KeyboardShortcuts.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>

namespace Scribora::testing {
namespace scenario_play_tests {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Contains;
using ::testing::HasSubstr;
using nlohmann::json;
namespace ui = platform::ui;

// What one step is expected to show.
struct Shown {
    std::string status;
    // In the order of the snapshot, since expectShown compares the lists element by element.
    std::vector<std::string> underlines;
    // Empty means that no card is open, which expectShown tells apart from a card with an empty
    // text.
    std::optional<std::string> card;
    // The image name of the status item, compared with the snapshot's statusPicture.
    std::string picture;
    std::optional<std::string> widget;  // the indicator's reading, none while hidden
    // Has a default so that rows with the popover closed can leave it out.
    bool popover = false;
};

// Reads the fixture from disk and not from the simulated desktop, so expected texts do not depend
// on what a scenario did to the windows. The result is UTF-16, because the offsets used by the
// tests count UTF-16 units.
std::u16string fixtureText(const std::string& file, const std::string& element) {
    std::ifstream stream(std::filesystem::path(SCENARIOS_DIR) / file);
    const auto fixture = nlohmann::json::parse(stream);
    // Depth first through the windows' elements.
    std::vector<nlohmann::json> pending(fixture["windows"].begin(), fixture["windows"].end());
    while (!pending.empty()) {
        // A copy, not a reference: pop_back destroys the element, and the insert below may move
        // the vector's storage while the node's children are being read.
        const auto node = pending.back();
        pending.pop_back();
        // An element without an id reads as "" and does not match. The vector is used as a stack,
        // so if an id occurred twice, the one nearest the end would be found first.
        if (node.value("id", "") == element) return platform::foundation::toUtf16(node["value"].get<std::string>());
        if (node.contains("children")) pending.insert(pending.end(), node["children"].begin(), node["children"].end());
    }
    // Records the failure and goes on, because a function with a return value cannot use the fatal
    // assertions. The caller then compares with an empty text.
    ADD_FAILURE() << element << " is not in " << file;
    return {};
}

// Holds the simulated desktop, the clock and one playback for a test. Tests either call play,
// which adds the underline check to each step, or fill in their own options, emplace the playback
// and run it themselves. The playback stays alive after the run, so that texts and settings can be
// read at the end.
class ScenarioPlayTest : public ::testing::Test {
protected:
    ScenarioPlayTest() {
        // The members are already constructed when this runs, but no playback exists yet, so the
        // application is launched with the main bundle in place.
        platform::foundation::Bundle::setMain(platform::foundation::Bundle::open(SCRIBORA_APP_BUNDLE));
    }
    ~ScenarioPlayTest() override {
        // The playback has to go first, while the loop and the desktop it was given still exist.
        // Draining the loop then lets leftover work finish before those two are destroyed, and
        // clearing the main bundle last keeps it available to that work.
        playback.reset();
        loop.runUntilIdle();
        platform::foundation::Bundle::setMain(std::nullopt);
    }

    // Runs a shipped scenario and returns one report for the start plus one for each step, so
    // report 0 shows the state before step 1. The scenario is kept in the member because tests
    // compare its clipboard afterwards.
    std::vector<StepReport> play(const std::string& name) {
        scenario = Scenario::load(std::filesystem::path(SCENARIOS_DIR) / name);
        ScenarioRunner::Options options;
        // The underline check reads pixels from the report, so it needs the pictures to be kept.
        options.keepPictures = true;
        // The check has to run at the step itself: it compares the report with the live desktop,
        // which after the run holds only the final state.
        options.onStep = [this](const StepReport& report) { checkUnderlinesAreDrawnOnTheirText(report); };
        playback.emplace(loop, simulated, options);
        return playback->run(scenario);
    }

    // Reads the current text, so after play it gives the final one. A playback must exist, because
    // its runner resolves the application and element names.
    std::u16string text(const std::string& app, const std::string& element) {
        return simulated.text(playback->runner().element(app, element));
    }

    // Each underline marks its mistake's text in the focused element, covers
    // exactly the cells the window draws those characters in, and the
    // picture shows ink there and the underline's colour along its bottom.
    void checkUnderlinesAreDrawnOnTheirText(const StepReport& report) {
        SCOPED_TRACE("step " + std::to_string(report.index));
        const auto focused = simulated.focusedElement();
        // Steps without underlines or without a focused element have nothing to compare; what
        // should be shown at a step is for expectShown or the test itself to say.
        if (report.snapshot.underlines.empty() || !focused) return;
        // A web runtime's editor has no text of its own to lay out: the
        // static texts below it carry its underlines.
        if (const auto editor = simulated.node(*focused); !editor || !editor->text()) return;
        const auto layout = simulated.layout(*focused);
        const std::u16string shownText = simulated.text(*focused);
        for (const auto& underline : report.snapshot.underlines) {
            SCOPED_TRACE(underline.text);
            // Location and length count UTF-16 units, so the piece is cut from the UTF-16 text and
            // converted only for the comparison.
            EXPECT_EQ(platform::foundation::toUtf8(shownText.substr(underline.location, underline.length)),
                      underline.text);
            // characterRect takes the index of one character, so the end of the range is its last
            // character: a mistake at 10 with length 7 is measured at 10 and 16. The length must
            // be at least 1.
            const auto first = layout->characterRect(underline.location);
            const auto last = layout->characterRect(underline.location + underline.length - 1);
            // Fatal assertions here leave only this helper; the scenario itself plays on.
            ASSERT_TRUE(first && last);
            ASSERT_EQ(underline.rects.size(), 1u);  // every mistake here sits on one line
            const ui::Rect& rect = underline.rects.front();
            // The checker keeps a mistake's rectangles rounded to half points.
            const auto half = [](double value) { return ProposalProcessor::roundedToHalf(value); };
            // The width is rounded as one distance, not as the difference of two rounded edges.
            // With edges at 10.3 and 20.6, rounding to the nearest half gives a width of 10.5,
            // while the rounded edges, 10.5 and 20.5, would differ by 10.
            EXPECT_EQ(rect, (ui::Rect{half(first->minX()), half(first->minY()), half(last->maxX() - first->minX()),
                                      half(first->height())}));

            // The picture is tested apart from the geometry: correct rectangles do not prove that
            // anything was painted there.
            const PictureOfRect seen = lookAt(report.picture, rect);
            EXPECT_TRUE(seen.ink) << "no characters drawn under the underline";
            EXPECT_TRUE(seen.coloured) << "no underline drawn along the bottom";
        }
    }

    // Dark characters anywhere in the rectangle; a colour along its bottom.
    struct PictureOfRect {
        bool ink = false, coloured = false;
    };
    // Takes screen points directly as pixel positions, so the picture must have one pixel per
    // point and start at the screen's origin.
    static PictureOfRect lookAt(const ui::Bitmap& picture, const ui::Rect& rect) {
        PictureOfRect seen;
        // Both ends are cut to whole numbers and the upper one is left out: a rectangle from 10.5
        // to 20.5 is scanned from 10 to 19.
        for (int y = static_cast<int>(rect.minY()); y < static_cast<int>(rect.maxY()); ++y) {
            for (int x = static_cast<int>(rect.minX()); x < static_cast<int>(rect.maxX()); ++x) {
                const auto pixel = picture.at(x, y);
                // The spread between the strongest and the weakest channel tells colour from grey.
                // Grey, black and white have a spread of 0, while (220, 60, 60) has 160.
                const int high = std::max({pixel.r, pixel.g, pixel.b}), low = std::min({pixel.r, pixel.g, pixel.b});
                // The strongest channel must be dark, so a bright underline is not mistaken for
                // ink: (220, 60, 60) fails because of its 220.
                if (high < 110) seen.ink = true;
                // Only the lowest three rows count as the underline's place. With a bottom edge at
                // 40 these are rows 37, 38 and 39, so coloured pixels higher up do not count.
                if (y >= rect.maxY() - 3 && high - low > 60) seen.coloured = true;
            }
        }
        return seen;
    }

    // Compares whole runs row by row. The size check is fatal because the loop uses one index for
    // both lists.
    static void expectShown(const std::vector<StepReport>& reports, const std::vector<Shown>& expected) {
        ASSERT_EQ(reports.size(), expected.size());
        for (std::size_t index = 0; index < reports.size(); ++index) {
            SCOPED_TRACE("step " + std::to_string(index) + ": " + reports[index].title);
            const auto& shown = reports[index].snapshot;
            EXPECT_EQ(shown.status, expected[index].status);
            std::vector<std::string> underlined;
            for (const auto& underline : shown.underlines) underlined.push_back(underline.text);
            EXPECT_THAT(underlined, ElementsAreArray(expected[index].underlines));
            // Holds for any step without a value in the row: the counts must add up to the number
            // of corrections listed.
            EXPECT_EQ(shown.counts.total(), static_cast<int>(shown.corrections.size()));
            EXPECT_EQ(shown.card, expected[index].card);
            EXPECT_EQ(shown.statusPicture, expected[index].picture);
            EXPECT_EQ(shown.widget, expected[index].widget);
            EXPECT_EQ(shown.popoverShown, expected[index].popover);
        }
    }

    // Declared first, so it is constructed before the loop, the desktop and the playback and
    // destroyed after them.
    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    platform::desktop::Desktop simulated;
    Scenario scenario;
    // Optional because each test chooses its options before creating it, and because the
    // destructor has to end it ahead of the other members.
    std::optional<ScenarioPlayback> playback;
};

constexpr const char* kMail = "com.example.Mail";
constexpr const char* kNotes = "com.example.Notes";
constexpr const char* kPages = "com.apple.iWork.Pages";

// The main path: a mistake is typed, its card opened and its correction accepted, and checking is
// then paused and resumed.
TEST_F(ScenarioPlayTest, DefaultScenarioCorrectsTheTypedMistakeAndPausesChecking) {
    const auto reports = play("default.json");
    const std::vector<std::string> mail{"recieve", "seperate", "the the"};
    std::vector<std::string> typed = mail;
    typed.push_back("definately");
    // Four mistakes, like the mail with its typed one, so the widget's "4 errors" serves both. The
    // underline lists are what tells the two texts apart.
    const std::vector<std::string> notes{"accomodate", "finaly", "monday", "an"};
    // With the widget on (the default), the status item keeps its logo and
    // the widget counts.
    const std::string logo = "menubar_icon_logo_fill", pause = "menubar_icon_pause";
    const std::string three = "3 errors", four = "4 errors";
    // Ten rows: the start and nine steps. In the paused row the widget is hidden and not showing
    // zero, while the popover stays open, and the row after it must equal the one before the
    // pause.
    expectShown(reports, {
                             {"Matches", mail, std::nullopt, logo, three},              // loaded
                             {"Matches", mail, std::nullopt, logo, three},              // the mail focused
                             {"Matches", typed, std::nullopt, logo, four},              // typed
                             {"Matches", typed, "definately", logo, four},              // resting on it
                             {"Matches", mail, std::nullopt, logo, three},              // accepted
                             {"Matches", mail, std::nullopt, logo, three},              // pointer away
                             {"Matches", notes, std::nullopt, logo, four},              // the notes
                             {"Matches", notes, std::nullopt, logo, four, true},        // popover
                             {"Blocked", {}, std::nullopt, pause, std::nullopt, true},  // paused
                             {"Matches", notes, std::nullopt, logo, four, true},        // the pause ended
                         });
    // The card appears at step 8 and is gone at step 9, so it follows the pause and is not simply
    // part of the open popover.
    EXPECT_THAT(reports[8].snapshot.popoverCards, Contains("MBCheckingPausedCardView"));
    EXPECT_THAT(reports[9].snapshot.popoverCards, ::testing::Not(Contains("MBCheckingPausedCardView")));

    // The accepted correction is in the mail and nothing else changed.
    std::u16string mailBody = fixtureText("desktop/mail.json", "body");
    // Offset 119 is the end of the line "The parcel is for the the new team.": 84 units come
    // before it and the line has 35. The sentence is inserted with the corrected word, while the
    // body's own three mistakes stay in the expected text.
    mailBody.insert(119, u" I will definitely call you tomorrow.");
    EXPECT_EQ(text(kMail, "body"), mailBody);
    EXPECT_EQ(text(kMail, "subject"), fixtureText("desktop/mail.json", "subject"));
    EXPECT_EQ(text(kNotes, "note"), fixtureText("desktop/notes.json", "note"));
    // Accepting a correction must leave the clipboard as the scenario set it up.
    EXPECT_EQ(platform::appkit::Pasteboard::general().string(), scenario.clipboard);
}

// Two editors are corrected in turn, each through the same three stages: mistake found, card open,
// text written. The final texts also cover elements beside the corrected ones, since a write that
// hit the wrong node would change those.
TEST_F(ScenarioPlayTest, WebRuntimeScenarioWritesBothFixesAndLeavesTheRestIntact) {
    const auto reports = play("web-runtime-write-back.json");
    ASSERT_EQ(reports.size(), 7u);
    // Steps 2 and 5 show the card instead, and after steps 3 and 6 the list is empty. Finding the
    // mistake again at step 4 shows that the second editor is checked on its own.
    for (const std::size_t step : {0, 1, 4}) {
        SCOPED_TRACE(step);
        EXPECT_THAT(reports[step].snapshot.corrections, ElementsAreArray({"definately"}));
    }
    EXPECT_EQ(reports[2].snapshot.card, "definately");
    EXPECT_EQ(reports[5].snapshot.card, "definately");
    EXPECT_THAT(reports[3].snapshot.corrections, IsEmpty());
    EXPECT_THAT(reports[6].snapshot.corrections, IsEmpty());

    // The emoji once, the heading with its first letter and its marker.
    EXPECT_EQ(text("com.tinyspeck.slackmacgap", "thanks"), u"thanks 👍 definitely so");
    // A neighbour of the corrected text, which a write to a wider range would have replaced.
    EXPECT_EQ(text("com.tinyspeck.slackmacgap", "hello"), u"Hello team,");
    EXPECT_EQ(text("md.obsidian", "heading"), u"Plan definitely");
    // The marker is a single zero-width space. It looks empty on screen, so only a comparison of
    // the characters shows that it survived.
    EXPECT_EQ(text("md.obsidian", "headingMarker"), u"\u200b");
    EXPECT_EQ(text("md.obsidian", "item"), u"Buy milk");
    EXPECT_EQ(platform::appkit::Pasteboard::general().string(), scenario.clipboard);
}

// Two reasons for showing no mistakes are kept apart by the status: the French note is checked and
// reads "Matches", while steps with the blocked application read "Disabled".
TEST_F(ScenarioPlayTest, SecondScenarioReportsFrenchUnchangedAndLeavesBlockedPagesUnchecked) {
    const auto reports = play("second.json");
    ASSERT_EQ(reports.size(), 9u);
    // These steps and those of the next loop together cover all nine reports, each exactly once.
    for (const std::size_t step : {0, 1, 2, 5}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(reports[step].snapshot.status, "Matches");
        EXPECT_EQ(reports[step].snapshot.language, "fr");
        EXPECT_THAT(reports[step].snapshot.corrections, IsEmpty());
    }
    for (const std::size_t step : {3, 4, 6, 7, 8}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(reports[step].snapshot.status, "Disabled");
        EXPECT_THAT(reports[step].snapshot.underlines, IsEmpty());
        EXPECT_EQ(reports[step].snapshot.widget, std::nullopt);
    }
    // The Pages hint shows under the status item on the first visit only.
    for (std::size_t step = 0; step < reports.size(); ++step) {
        SCOPED_TRACE(step);
        // Compares presence with the step number, so the hint must be there at step 3 and absent
        // at the other eight.
        EXPECT_EQ(reports[step].snapshot.hint.has_value(), step == 3);
    }
    EXPECT_EQ(reports[3].snapshot.hint, "Checking in Pages");
    // Signed out: the popover offers the account card, whose sign-in opens
    // the login page.
    EXPECT_TRUE(reports[7].snapshot.popoverShown);
    EXPECT_THAT(reports[7].snapshot.popoverCards, Contains("MBUserAccountCardView"));
    // No page may be open before the sign-in is chosen; otherwise the single page found at step 8
    // could have come from elsewhere.
    EXPECT_THAT(reports[7].snapshot.openedPages, IsEmpty());
    ASSERT_EQ(reports[8].snapshot.openedPages.size(), 1u);
    EXPECT_THAT(reports[8].snapshot.openedPages.front(), ::testing::EndsWith("/desktop/login"));

    std::u16string note = fixtureText("desktop/french-notes.json", "note");
    // The typed sentence appears exactly as entered at offset 103, with the rest of the note
    // unchanged.
    note.insert(103, u" Merci encore pour votre aide.");
    EXPECT_EQ(text(kNotes, "note"), note);
    EXPECT_EQ(text(kPages, "textA"), fixtureText("desktop/pages.json", "textA"));
}

// Follows two tools from one toolbox: a paraphrase that is copied and a translation that is
// applied. The first must reach the clipboard and not the mail, the second the mail and not the
// clipboard.
TEST_F(ScenarioPlayTest, SelectionToolsParaphraseCopyAndApplyTheGermanTranslation) {
    const auto reports = play("selection-tools.json");
    ASSERT_EQ(reports.size(), 10u);
    // Turns a missing toolbox into the word "closed", so open and closed steps can be compared as
    // plain texts.
    const auto card = [&](std::size_t step) { return reports[step].snapshot.toolbox.value_or("closed"); };
    EXPECT_THAT(card(2), ::testing::StartsWith("toolbox with"));
    EXPECT_THAT(card(2), ::testing::AllOf(HasSubstr(" paraphrase"), HasSubstr(" translate")));
    // The wait for the answer is a visible state of its own: step 3 shows the loading card and
    // step 4 the result.
    EXPECT_EQ(card(3), "CoreToolsParaphrasingCardView general, loading");
    EXPECT_EQ(card(4), "CoreToolsParaphrasingCardView general, result \"The parcel is meant for the new team.\"");
    EXPECT_EQ(card(5), "closed");
    // Taken from the report of step 5, so it shows the clipboard right after the copy and not at
    // the end of the run.
    EXPECT_EQ(reports[5].clipboard, "The parcel is meant for the new team.");
    EXPECT_THAT(card(6), ::testing::StartsWith("toolbox with")) << "the toolbox opens on its list again";
    EXPECT_EQ(card(8), "CoreToolsTranslationCardView German, result \"Das Paket ist für das neue Team.\"");
    EXPECT_THAT(reports[8].requests, Contains("POST /api/utils/translate 200"));
    EXPECT_EQ(card(9), "closed");
    // The paraphrase was asked of the engine, which asked the backend.
    EXPECT_THAT(reports[3].requests, Contains("POST /engine/v1/ai-command 200"));

    std::u16string mailBody = fixtureText("desktop/mail.json", "body");
    const std::u16string sentence = u"The parcel is for the the new team.";
    // Only the chosen sentence is exchanged, so the mistakes in the other sentences stay in the
    // expected text. If the sentence were not in the fixture, find would return npos and replace
    // would throw.
    mailBody.replace(mailBody.find(sentence), sentence.size(), u"Das Paket ist für das neue Team.");
    EXPECT_EQ(text(kMail, "body"), mailBody);
    // Still the copied paraphrase: applying the translation did not pass through the clipboard and
    // leave its own text there.
    EXPECT_EQ(platform::appkit::Pasteboard::general().string(), "The parcel is meant for the new team.");
}

// Compares the same places in two pictures, since an empty list of underlines does not show that
// they are gone from the screen.
TEST_F(ScenarioPlayTest, PausingWhileALongNoteIsCheckedLeavesNoUnderlineInThePicture) {
    const auto reports = play("long-text-pause.json");
    ASSERT_EQ(reports.size(), 6u);
    const auto& typed = reports[2].snapshot;
    // Fatal because front is read next, and because without underlines the loop below would pass
    // without looking at anything.
    ASSERT_FALSE(typed.underlines.empty());
    EXPECT_THAT(typed.underlines.front().text, ::testing::StrEq("accomodate"));

    const auto& paused = reports[4];
    EXPECT_EQ(paused.snapshot.status, "Blocked");
    EXPECT_THAT(paused.snapshot.underlines, IsEmpty());
    EXPECT_THAT(paused.snapshot.corrections, IsEmpty());
    // The rectangles come from step 2 and the picture from step 4. Ink must still be found there,
    // which shows that the text has not moved away; only then does the missing colour mean that
    // the underline was removed.
    for (const auto& underline : typed.underlines) {
        SCOPED_TRACE(underline.text);
        const PictureOfRect seen = lookAt(paused.picture, underline.rects.front());
        EXPECT_TRUE(seen.ink) << "the note's text is gone";
        EXPECT_FALSE(seen.coloured) << "an underline is drawn while paused";
    }
    // After the pause the same number of mistakes must be marked again, so none is lost by the
    // interruption.
    EXPECT_EQ(reports[5].snapshot.underlines.size(), typed.underlines.size());
}

}  // namespace scenario_play_tests
}  // namespace Scribora::testing

namespace Scribora::testing::scenario_play_tests {

// Trust, the front application and the running state change from step to step, so they are
// recorded in onStep and compared after the run. The indices of the vectors equal those of the
// reports.
TEST_F(ScenarioPlayTest, OnboardingLeadsAnUntrustedUserFromTheWelcomePageToAnOpenedMail) {
    constexpr const char* settingsID = "com.apple.systempreferences";
    constexpr const char* mailID = "com.apple.mail";
    std::vector<bool> trusted;
    std::vector<std::optional<std::string>> frontmost;
    std::vector<bool> settingsRunning;
    ui::Rect trustSwitch;
    bool annotationOverTheSwitch = false;
    double onboardingGap = 0;
    scenario = Scenario::load(std::filesystem::path(SCENARIOS_DIR) / "onboarding.json");
    ScenarioRunner::Options options;
    options.keepPictures = true;
    // Replaces the callback that play would install, so the underline check does not run in this
    // test.
    options.onStep = [&](const StepReport& report) {
        trusted.push_back(platform::accessibility::AXIsProcessTrusted());
        const auto front = simulated.frontmostApplication();
        // With no application in front, an empty value is stored, which keeps the vector in step
        // with the reports.
        frontmost.push_back(front ? simulated.bundleIdentifier(*front) : std::nullopt);
        const auto settings = simulated.pidForBundleIdentifier(settingsID);
        settingsRunning.push_back(settings.has_value());
        // The switch is measured at step 1 alone, while System Settings is open with the
        // annotation over it. By step 2 that application has ended and its nodes could not be
        // looked up.
        if (report.index != 1 || !settings) return;
        const auto frame = simulated.node(*simulated.find(*settings, "scribora"))->frame;
        trustSwitch = {frame->minX(), frame->minY(), frame->width(), frame->height()};
        const auto pixel = report.picture.at(static_cast<int>(trustSwitch.midX()), static_cast<int>(trustSwitch.midY()));
        // Red must exceed green by more than 60 in the middle of the switch. White or grey has
        // equal channels and fails, so the test needs the annotation's own colour there.
        annotationOverTheSwitch = pixel.r > pixel.g + 60;
        const auto settingsFrame = simulated.node(simulated.windows(*settings).front())->frame;
        // The left edge of System Settings minus the right edge of the onboarding window. The
        // expected 40 is positive, so the onboarding stands on the left and the two do not
        // overlap.
        onboardingGap = settingsFrame->minX() - OnboardingController::shared().onboardingWindow->frame().maxX();
    };
    playback.emplace(loop, simulated, options);
    const auto reports = playback->run(scenario);
    // Fatal because fixed indices up to 4 are used from here on, in the reports and in the
    // recorded vectors.
    ASSERT_EQ(reports.size(), 5u);

    // Start: the welcome page, System Settings installed but not running.
    EXPECT_THAT(reports[0].snapshot.windows, Contains("Onboarding at welcome_1"));
    EXPECT_FALSE(trusted[0]);
    EXPECT_FALSE(settingsRunning[0]);
    EXPECT_EQ(frontmost[0], mailID);

    // Get started: System Settings opened at the pane, the onboarding beside it,
    // the annotation drawn over the application's switch.
    EXPECT_THAT(reports[1].snapshot.windows, Contains("Onboarding at accessibility_3"));
    EXPECT_THAT(reports[1].snapshot.windows, Contains("Settings Annotation"));
    EXPECT_THAT(reports[1].snapshot.openedPages,
                ElementsAreArray({"x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"}));
    EXPECT_EQ(frontmost[1], settingsID);
    EXPECT_EQ(onboardingGap, 40);
    EXPECT_TRUE(annotationOverTheSwitch);
    EXPECT_FALSE(trusted[1]);

    // The switch turned on: the last step with the confetti, System Settings ended.
    EXPECT_TRUE(trusted[2]);
    EXPECT_THAT(reports[2].snapshot.windows, Contains("Onboarding at openApp_4"));
    EXPECT_THAT(reports[2].snapshot.windows, Contains("Confetti Overlay"));
    // Together with the running state recorded at step 1, this shows that the application was
    // ended by the flow and had not just failed to open.
    EXPECT_FALSE(settingsRunning[2]);

    // A second later the confetti falls in colour below the onboarding window.
    int confetti = 0;
    const auto& falling = reports[3].picture;
    // Rows 600 to 899 over the full width hold 432,000 pixels, so the limit of 1000 asks for about
    // a quarter of one percent. That leaves room for pieces falling differently, while a few stray
    // pixels do not pass.
    for (int y = 600; y < 900; ++y) {
        for (int x = 0; x < 1440; ++x) {
            const auto pixel = falling.at(x, y);
            // Strong red with little blue picks yellow, orange and red pieces. White has full blue
            // and is not counted.
            if (pixel.r > 180 && pixel.b < 90) ++confetti;
        }
    }
    EXPECT_GT(confetti, 1000);

    // Open Mail: Mail in front, the onboarding closed, the ready hint shown.
    EXPECT_EQ(frontmost[4], mailID);
    // rfind with position 0 looks only at the start of the title, so npos means that the title
    // does not begin with "Onboarding", whatever page it would name.
    for (const auto& window : reports[4].snapshot.windows) EXPECT_EQ(window.rfind("Onboarding", 0), std::string::npos);
    EXPECT_EQ(reports[4].snapshot.hint, "Scribora is ready");
    EXPECT_EQ(reports[4].snapshot.status, "Matches");
}

// The sidebar's cards, the text in Mail and the active correction must change together, so a step
// is judged by the report and by state recorded from the shared controllers.
TEST_F(ScenarioPlayTest, EditorAssistantScenarioOpensTheSidebarWritesItsFixesAndFollowsTheFocus) {
    std::vector<ui::Rect> panelFrames;
    std::vector<bool> signedIn;
    std::vector<std::optional<std::string>> active;
    scenario = Scenario::load(std::filesystem::path(SCENARIOS_DIR) / "editor-assistant.json");
    ScenarioRunner::Options options;
    options.keepPictures = true;
    options.onStep = [&](const StepReport& report) {
        // These options replace the ones play would set, so the underline check has to be called
        // explicitly.
        checkUnderlinesAreDrawnOnTheirText(report);
        panelFrames.push_back(EditorAssistantController::shared().floatingWindow().frame());
        signedIn.push_back(AccountController::shared().isLoggedIn.get());
        // The pointer is null when no correction is active. The text is copied at once, because a
        // later step may replace the proposal it points to.
        const auto* proposal = ProposalCardState::shared().activeProposal->correctionProposal();
        active.push_back(proposal ? std::optional(proposal->text) : std::nullopt);
    };
    playback.emplace(loop, simulated, options);
    const auto reports = playback->run(scenario);
    ASSERT_EQ(reports.size(), 9u);
    // Signed in before the launch, the user stays signed in throughout.
    EXPECT_THAT(signedIn, ::testing::Each(true));
    EXPECT_TRUE(AccountController::shared().isPremium.get());

    const auto sidebar = [&](std::size_t step) { return reports[step].snapshot.sidebar; };
    // A missing sidebar gives an empty list, the same as a sidebar without cards. Where the
    // difference matters, sidebar(step) is asserted first.
    const auto cardsOf = [&](std::size_t step) { return sidebar(step) ? sidebar(step)->cards : std::vector<std::string>{}; };
    EXPECT_FALSE(sidebar(0));
    EXPECT_FALSE(sidebar(1));

    // The widget's button: the sidebar centred on the screen, on its writing
    // tab with a card per mistake and fix-all.
    ASSERT_TRUE(sidebar(2));
    EXPECT_EQ(sidebar(2)->tab, "writing");
    EXPECT_EQ(cardsOf(2).size(), 3u);
    EXPECT_TRUE(sidebar(2)->fixAll);
    const auto screen = platform::appkit::Screen::screens().front().frame;
    EXPECT_EQ(panelFrames[2].size(), (ui::Size{320, 640}));
    // The middle is a computed value, so it is compared with the tolerance for doubles, while the
    // size above must be exact.
    EXPECT_DOUBLE_EQ(panelFrames[2].midX(), screen.midX());

    // The card clicked expands; Accept writes its fix, read back from Mail, and the card goes.
    ASSERT_EQ(cardsOf(3).size(), 3u);
    // The card quotes the words around the mistake, with line breaks written as \n, and names its
    // own state. The index 0 relies on the cards following the order of the text.
    EXPECT_EQ(cardsOf(3)[0], "\"Hi Ann,\\n\\nWe recieve many letters every\" (expanded)");
    EXPECT_EQ(active[3], "recieve") << "the picked card's match is the active correction, highlighted in Mail";
    const std::string fixture = platform::foundation::toUtf8(fixtureText("desktop/mail.json", "body"));
    EXPECT_EQ(reports[3].focusedText, onOneLine(fixture));
    std::string accepted = fixture;
    // The 7 is the length of "recieve". Only this word changes, so the mail read back at step 4
    // must still hold the other two mistakes.
    accepted.replace(accepted.find("recieve"), 7, "receive");
    EXPECT_EQ(reports[4].focusedText, onOneLine(accepted));
    EXPECT_EQ(cardsOf(4).size(), 2u);
    EXPECT_THAT(reports[4].snapshot.corrections, ElementsAreArray({"seperate", "the the"}));

    // Fix-all writes the rest; the all-good state shows.
    ASSERT_TRUE(sidebar(5));
    EXPECT_THAT(cardsOf(5), IsEmpty());
    // The button goes together with the last card, so an empty sidebar offers nothing to fix.
    EXPECT_FALSE(sidebar(5)->fixAll);
    EXPECT_THAT(reports[5].snapshot.corrections, IsEmpty());
    EXPECT_EQ(text(kMail, "body"),
              u"Hi Ann,\n\nWe receive many letters every week, so please keep the two piles separate.\nThe parcel is for the new team.\n\nBest regards,\nTom\n");

    // Pages, blocked, hides the sidebar; Mail brings it back; the close button closes it.
    EXPECT_FALSE(sidebar(6));
    // Moving to the blocked application also clears the active correction, so no match from Mail
    // remains selected behind the hidden sidebar.
    EXPECT_EQ(active[6], std::nullopt);
    ASSERT_TRUE(sidebar(7));
    EXPECT_EQ(sidebar(7)->tab, "writing");
    EXPECT_FALSE(sidebar(8));
    EXPECT_FALSE(EditorAssistantController::shared().floatingWindow().isVisible());

    // An hour on, past the account's periodic update and the ID token's
    // lifetime, the user is still signed in.
    ScenarioStep hour;
    // 3700 seconds is one hour and 100 seconds, enough to pass a limit that lies at the hour
    // itself.
    hour.seconds = 3700;
    // Played directly on the runner after the scenario has ended. Reports 0 to 8 exist, so 9 is
    // the next step number.
    playback->runner().play(hour, 9);
    EXPECT_TRUE(AccountController::shared().isLoggedIn.get());
    EXPECT_EQ(text(kMail, "subject"), fixtureText("desktop/mail.json", "subject"));
}

// Measures the cost of waiting by counting timers, which does not depend on the speed of the
// machine.
TEST_F(ScenarioPlayTest, AnHourOfWaitingRunsTheWorkDueInItRatherThanEveryFrame) {
    scenario = Scenario::parse({{"name", "an hour"},
                                {"desktop", {"desktop/notes.json"}},
                                {"steps",
                                 {{{"title", "the notes"}, {"focus", {{"app", kNotes}, {"element", "note"}}}},
                                  {{"title", "an hour"}, {"wait", 3600}}}}},
                               SCENARIOS_DIR);
    std::vector<std::size_t> fired;
    std::vector<platform::runtime::Instant> at;
    ScenarioRunner::Options options;
    // Both values are taken at the end of each report, and the timer count is a running total, so
    // the cost of the wait is a difference of two entries.
    options.onStep = [&](const StepReport&) {
        fired.push_back(loop.firedTimers());
        at.push_back(loop.now());
    };
    playback.emplace(loop, simulated, options);
    const auto reports = playback->run(scenario);
    // Two steps and the start. Entry 1 is taken just before the hour and entry 2 just after it.
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_GE(at[2] - at[1], std::chrono::hours(1));
    // Every display frame of the hour would be 216,000 timers.
    EXPECT_LT(fired[2] - fired[1], 36'000u);
    // The hour changed nothing the user sees.
    std::vector<std::string> before, after;
    for (const auto& underline : reports[1].snapshot.underlines) before.push_back(underline.text);
    for (const auto& underline : reports[2].snapshot.underlines) after.push_back(underline.text);
    // Without this, two empty lists would count as unchanged.
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(after, before);
}

// Builds a wait step for tests that play on the runner directly and have no scenario file to read
// it from.
ScenarioStep scenarioWait(double seconds) {
    ScenarioStep step;
    step.kind = ScenarioStep::Kind::wait;
    step.seconds = seconds;
    return step;
}

// The scripted backend answers through the product's own HTTP client, its
// answers leave when the virtual clock reaches their moment (however slow
// the machine), an unscripted path gets 404, and each step lists them.
TEST_F(ScenarioPlayTest, TheScriptedBackendAnswersOnTheVirtualClockAndEachStepListsItsRequests) {
    scenario = Scenario::parse(json::parse(R"({
        "name": "a backend",
        "desktop": ["desktop/mail.json"],
        "backend": {"/api/scenario/echo": [
            {"when": "German", "json": {"data": "Hallo"}, "delaySeconds": 2},
            {"json": {"data": "Hello"}, "status": 201}]},
        "steps": []})"),
                               SCENARIOS_DIR);
    playback.emplace(loop, simulated, ScenarioRunner::Options{});
    // Starts the application without playing steps; the scenario has none. The test plays its own
    // waits, so it can look at the requests between them.
    playback->start(scenario);
    // The variable must be set by now, since getenv returns null for an unset name. The host
    // asserted next is the loopback address, so the requests stay on this machine.
    const auto base = platform::foundation::URL::parse(std::getenv("SCRIBORA_API_BASE_URL"));
    ASSERT_TRUE(base);
    EXPECT_EQ(base->host(), "127.0.0.1");

    struct Outcome {
        int status = 0;
        std::string body;
        platform::runtime::Instant at{};
    };
    // Sized in advance and not resized later, because the running coroutines hold pointers to
    // these elements.
    std::vector<Outcome> outcomes(3);
    const auto fetch = [&](std::string method, std::string path, std::string body, Outcome& outcome) {
        // The coroutine gets everything as parameters and captures nothing. Parameters are moved
        // or copied into its frame, while captures would belong to the lambda object, a temporary
        // that is gone before the answer arrives.
        return [](platform::foundation::URLRequest request, Outcome* into, platform::runtime::TestLoop* clock)
                   -> platform::runtime::Task<void> {
            auto loaded = platform::foundation::URLSession::shared().data(std::move(request));
            const auto result = co_await loaded;
            *into = {result.response.statusCode(), result.data, clock->now()};
        }([&] {
            // The path has no leading slash and is resolved against the base address.
            platform::foundation::URLRequest request(*platform::foundation::URL::parse(path, *base));
            request.setHTTPMethod(method);
            if (!body.empty()) request.setHTTPBody(body);
            return request;
        }(), &outcome, &loop);
    };
    const auto sent = loop.now();
    // The body contains "German", so the first scripted answer applies, with its two seconds of
    // delay. The GET below has no body, does not match that "when", and falls to the second
    // answer.
    auto german = fetch("POST", "api/scenario/echo", R"({"targetLang":"German"})", outcomes[0]);
    auto english = fetch("GET", "api/scenario/echo", "", outcomes[1]);
    auto unscripted = fetch("GET", "api/scenario/other", "", outcomes[2]);

    auto first = playback->runner().play(scenarioWait(0.5), 1);
    EXPECT_FALSE(german.isCompleted()) << "one and a half seconds (the wait and the settling) are not two";
    ASSERT_TRUE(english.isCompleted() && unscripted.isCompleted());
    EXPECT_EQ(outcomes[1].status, 201);
    EXPECT_EQ(outcomes[1].body, R"({"data":"Hello"})");
    EXPECT_EQ(outcomes[1].at, sent) << "an answer without delay leaves at once on the clock";
    EXPECT_EQ(outcomes[2].status, 404);
    std::vector<std::string> requests = first.requests;
    // The requests are under way together, so their order in the report is not fixed; sorting a
    // copy makes the comparison independent of it.
    std::sort(requests.begin(), requests.end());
    // The POST is listed with its 200 although its answer has not arrived, as the check on
    // `german` above shows.
    EXPECT_EQ(requests, (std::vector<std::string>{"GET /api/scenario/echo 201", "GET /api/scenario/other 404",
                                                  "POST /api/scenario/echo 200"}));

    // Another wait and settling time bring the clock from 1.5 to 3 seconds, past the two at which
    // the answer is due.
    auto second = playback->runner().play(scenarioWait(0.5), 2);
    ASSERT_TRUE(german.isCompleted());
    EXPECT_EQ(outcomes[0].status, 200);
    EXPECT_EQ(outcomes[0].body, R"({"data":"Hallo"})");
    EXPECT_EQ(outcomes[0].at - sent, std::chrono::seconds(2)) << "the answer's moment, on the virtual clock";
    // The German answer arrived during this step but was listed with the first, so a request is
    // not reported twice.
    EXPECT_TRUE(second.requests.empty());
}

// A press before the text, a drag and a release after it select exactly the
// text, wherever the layout puts its characters; the picture shows it.
TEST_F(ScenarioPlayTest, ASelectStepDragsOverItsTextInTheOtherApplication) {
    scenario = Scenario::parse({{"name", "a selection"},
                                {"desktop", {"desktop/mail.json"}},
                                {"steps",
                                 {{{"select",
                                    {{"app", kMail}, {"element", "body"}, {"text", "The parcel is for the the new team."}}}},
                                  {{"select", {{"app", kMail}, {"element", "body"}, {"text", "e"}, {"occurrence", 3}}}}}}},
                               SCENARIOS_DIR);
    // The selection is read after each step, because the second select replaces the first. Entry 0
    // belongs to the start.
    std::vector<std::optional<platform::desktop::TextRange>> selected;
    ScenarioRunner::Options options;
    options.keepPictures = true;
    options.onStep = [&](const StepReport&) {
        selected.push_back(simulated.selectedRange(playback->runner().element(kMail, "body")));
    };
    playback.emplace(loop, simulated, options);
    const auto reports = playback->run(scenario);
    const auto body = playback->runner().element(kMail, "body");
    // The offsets are searched in the live text, so the expected ranges do not repeat numbers from
    // the fixture.
    const std::u16string text = simulated.text(body);
    const auto sentence = static_cast<std::int64_t>(text.find(u"The parcel"));
    EXPECT_EQ(reports[1].input, "select \"The parcel is for the the new team.\" in body in com.example.Mail");
    ASSERT_EQ(selected.size(), 3u);
    // The length is 35, the number of characters in the sentence with its full stop, so neither
    // end may be off by one.
    EXPECT_EQ(selected[1], (platform::desktop::TextRange{sentence, 35}));
    // "The" takes offsets 0 to 2 of the sentence, so 3 is the blank. No glyph is drawn in a blank,
    // so its middle shows the background alone.
    const auto cell = *simulated.layout(body)->characterRect(sentence + 3);  // the blank after "The"
    const auto pixel = reports[1].picture.at(int(cell.minX() + cell.width() / 2), int(cell.minY() + cell.height() / 2));
    // White has a red value of 255. A value below 220 in an empty cell means that something tinted
    // is painted behind the text.
    EXPECT_LT(pixel.r, 220) << "the selection is drawn";
    // Each search starts one place after the previous find. The body begins with "Hi Ann,", two
    // line breaks and "We recieve", so the finds are at 10, 13 and 16, and the third is expected.
    const auto third = static_cast<std::int64_t>(text.find(u"e", text.find(u"e", text.find(u"e") + 1) + 1));
    EXPECT_EQ(selected[2], (platform::desktop::TextRange{third, 1})) << "one character, its third place";
}

}  // namespace Scribora::testing::scenario_play_tests

namespace Scribora::testing::scenario_play_tests {

// Whether the windows on screen after `step` include `window` (its title and state).
bool scenarioStepShows(const std::vector<StepReport>& reports, std::size_t step, const std::string& window) {
    const auto& windows = reports[step].snapshot.windows;
    // The whole title and state must be equal, so "Welcome" alone does not match "Welcome showing
    // complete". The step must be within the reports, so callers assert their number first.
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

// The launch window, the onboarding and the settings window hand over to one another, so the
// checks name both what appears at a step and what must be gone.
TEST_F(ScenarioPlayTest, AReturningUserFinishesTheSetupFromTheLaunchWindowAndOpensTheSettings) {
    const auto reports = play("returning-user.json");
    ASSERT_EQ(reports.size(), 11u);
    const auto shows = [&](std::size_t step, const std::string& window) { return scenarioStepShows(reports, step, window); };
    // Matches by the beginning of the title. It is used to prove absence: a window must be gone in
    // whatever state it would be, which an exact title could not show.
    const auto showsAny = [&](std::size_t step, const std::string& prefix) {
        for (const auto& window : reports[step].snapshot.windows)
            if (window.rfind(prefix, 0) == 0) return true;
        return false;
    };
    // At start the launch window names the missing permission.
    EXPECT_TRUE(shows(1, "Welcome showing axPermissionsPending"));
    // Finish setup: the onboarding at the Accessibility step, the launch window gone.
    EXPECT_TRUE(shows(2, "Onboarding at accessibility_3"));
    EXPECT_FALSE(showsAny(2, "Welcome"));
    // The switch moves the onboarding on; Open Mail closes it.
    EXPECT_TRUE(shows(3, "Onboarding at openApp_4"));
    EXPECT_FALSE(showsAny(4, "Onboarding"));
    // The first reopen of a run is the launch itself; the second shows the window, complete.
    EXPECT_FALSE(showsAny(5, "Welcome"));
    EXPECT_TRUE(shows(6, "Welcome showing complete"));
    // The popover's settings button opens General; the toolbar's Apps item switches it.
    EXPECT_TRUE(shows(8, "Scribora Settings on general"));
    EXPECT_TRUE(shows(9, "Scribora Settings on apps"));
    // Going back to Mail hides the settings window; the launch window stays.
    EXPECT_FALSE(showsAny(10, "Scribora Settings"));
    EXPECT_TRUE(shows(10, "Welcome showing complete"));
}

}  // namespace Scribora::testing::scenario_play_tests

namespace Scribora::testing::scenario_play_tests {

// The windows are judged step by step and the stored settings once at the end, which shows that
// the choices made in the window reached the store.
TEST_F(ScenarioPlayTest, TheSettingsWindowHidesTheLaunchWindowAddsGermanAndUnblocksPagesWhichIsThenChecked) {
    const auto reports = play("settings.json");
    ASSERT_EQ(reports.size(), 10u);
    const auto shows = [&](std::size_t step, const std::string& window) { return scenarioStepShows(reports, step, window); };
    EXPECT_TRUE(shows(2, "Scribora Settings on general"));
    EXPECT_TRUE(shows(4, "Scribora Settings on languages"));
    EXPECT_TRUE(shows(6, "Scribora Settings on apps"));
    auto& store = SettingsStore::shared();
    EXPECT_TRUE(store.dontShowLaunchWindow());
    // Added after the languages the start-up took from the system.
    ASSERT_FALSE(store.preferredLanguages().empty());
    EXPECT_EQ(store.preferredLanguages().back(), PreferredUserLanguage::de);
    // A list that was never stored and one that was emptied both count as nothing blocked.
    EXPECT_THAT(store.blockedApps().value_or(std::vector<std::string>{}), IsEmpty());
    // Unblocked, Pages is checked and its misspelling underlined.
    std::vector<std::string> underlined;
    for (const auto& underline : reports[9].snapshot.underlines) underlined.push_back(underline.text);
    // Looks for this one word, so other mistakes in the document do not matter here.
    EXPECT_THAT(underlined, Contains("recieved"));
    // The misspelling is marked but not corrected: unblocking an application must not write to its
    // text.
    EXPECT_EQ(text(kPages, "textA"), fixtureText("desktop/pages.json", "textA"));
}

TEST_F(ScenarioPlayTest, TheRecordedCorrectionShortcutTogglesTheCardAndTheOldOneNoLongerActs) {
    // Created before the run, so it is already collecting when the shortcuts are pressed.
    const platform::foundation::LogCapture logs;
    const auto reports = play("shortcuts.json");
    ASSERT_EQ(reports.size(), 13u);
    EXPECT_TRUE(scenarioStepShows(reports, 3, "Scribora Settings on shortcuts"));
    // Key code 40 is K on the macOS keyboard map. Both the key and the exact pair of modifiers
    // must have been recorded.
    EXPECT_EQ(platform::services::KeyboardShortcuts::getShortcut(ShortcutNames::correctionOpen()),
              (platform::services::KeyboardShortcut{40, platform::services::ModifierFlag::control |
                                                            platform::services::ModifierFlag::option}));
    // The card must be closed before the shortcut is pressed; otherwise the card at step 10 could
    // still be the one opened by the pointer.
    EXPECT_EQ(reports[9].snapshot.card, std::nullopt) << "the pointer left the underline";
    EXPECT_EQ(reports[10].snapshot.card, "the the") << "Control-Option-K opens the card of the selected mistake";
    EXPECT_EQ(reports[11].snapshot.card, std::nullopt) << "and closes it again";
    EXPECT_EQ(reports[12].snapshot.card, std::nullopt) << "Control-Option-C is an ordinary key now";
    EXPECT_EQ(text(kMail, "body"), fixtureText("desktop/mail.json", "body")) << "no \"c\" typed into the message";
    const auto messages = logs.messages();
    // The event is logged when the card closes as well as when it opens, which makes two. A third
    // would mean that the old shortcut still acts.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "🔍 Event: extension/user/executed_shortcut"), 2)
        << "one for each Control-Option-K, none for Control-Option-C";
}

}  // namespace Scribora::testing::scenario_play_tests

namespace Scribora::testing::scenario_play_tests {

// Whether one of the application's visible windows shows `text`.
bool updatesScenarioShowsText(const std::string& text) {
    // Looks at the live windows, so it has to be called from onStep to describe a particular step.
    for (auto* window : platform::appkit::Application::shared().orderedWindows()) {
        // The cast gives null for a window whose content is not a hosting view. Such a window has
        // no text to search here and is passed over.
        auto* hosting = dynamic_cast<platform::appkit::HostingView*>(window->contentView());
        if (window->isVisible() && hosting && hosting->host().findText(text)) return true;
    }
    return false;
}

// The AI cursor's line, in brand colour, down the right edge of the upper
// half of the character it stands at: the mistakes' underlines lie along the
// bottom of the characters only.
bool aiCursorLineDrawnAt(const ui::Bitmap& picture, const ui::Rect& character) {
    for (int y = static_cast<int>(character.minY()); y < static_cast<int>(character.midY()); ++y) {
        // Looks one pixel to either side of the edge: with a right edge at 200 the columns are
        // 199, 200 and 201. This allows for a line that is placed on a fraction of a point.
        for (int x = static_cast<int>(character.maxX()) - 1; x <= static_cast<int>(character.maxX()) + 1; ++x) {
            const auto pixel = picture.at(x, y);
            // The same measure of colour as in lookAt: dark or grey character pixels have a small
            // spread and do not count as the line.
            if (std::max({pixel.r, pixel.g, pixel.b}) - std::min({pixel.r, pixel.g, pixel.b}) > 60) return true;
        }
    }
    return false;
}

// Covers an alert at the start, the cards of the popover and the requests behind them. The card
// names say which card is shown, and the recorded texts say which wording it has.
TEST_F(ScenarioPlayTest, AnOldVersionPutsTheEmergencyUpdateOffAcceptsTheTermsAndIsOfferedTheDownload) {
    scenario = Scenario::load(std::filesystem::path(SCENARIOS_DIR) / "updates.json");
    std::vector<std::map<std::string, bool>> seen;
    ScenarioRunner::Options options;
    options.keepPictures = true;
    // Searches the three texts at each step, because the report lists the popover's cards by name
    // and not by what is written on them.
    options.onStep = [&](const StepReport&) {
        seen.push_back({{"future headline", updatesScenarioShowsText("Our terms are changing")},
                        {"past headline", updatesScenarioShowsText("Our terms have changed")},
                        {"download", updatesScenarioShowsText("Download")}});
    };
    playback.emplace(loop, simulated, options);
    const auto reports = playback->run(scenario);
    ASSERT_EQ(reports.size(), 6u);

    // The alert ran at the start, was pictured on screen and answered Later.
    ASSERT_EQ(reports[0].alerts.size(), 1u);
    const auto& alert = reports[0].alerts.front();
    EXPECT_EQ(alert.title, "Important update");
    EXPECT_THAT(alert.buttons, ElementsAreArray({"Install update", "Later"}));
    EXPECT_EQ(alert.answer, "Later");
    EXPECT_EQ(alert.line(), "\"Important update\" with \"Install update\", \"Later\": pressed \"Later\"");
    const auto centre = [](const ui::Bitmap& picture) { return picture.at(picture.width / 2, picture.height / 2); };
    // The alert carries a picture of its own, taken while it ran. The report's picture shows the
    // same screen once it was answered, so the two must differ in the middle, where the alert
    // stands.
    const auto withAlert = centre(alert.picture), without = centre(reports[0].picture);
    EXPECT_FALSE(withAlert.r == without.r && withAlert.g == without.g && withAlert.b == without.b)
        << "the alert is not in its picture";
    EXPECT_THAT(reports[0].events, Contains("extension/user/shown_emergency_update_alert_skip"));
    EXPECT_THAT(reports[0].events, ::testing::Not(Contains("extension/user/shown_emergency_update_alert_install")));
    // The alert may run once only; the later steps, a minute of waiting among them, must not bring
    // it back.
    for (std::size_t step = 1; step < reports.size(); ++step) EXPECT_THAT(reports[step].alerts, IsEmpty());

    const auto cards = [&](std::size_t step) { return reports[step].snapshot.popoverCards; };
    // A minute on, the notice has begun: its card with the texts of the coming change.
    EXPECT_THAT(cards(2), Contains("MBTermsUpdateCardView"));
    EXPECT_TRUE(seen[2]["future headline"]);
    EXPECT_FALSE(seen[2]["past headline"]);
    // While the user's check runs the update card is away; once it ends it
    // offers the download again, the archive having failed to load.
    EXPECT_THAT(cards(3), ::testing::Not(Contains("MBUpdateCardView")));
    EXPECT_THAT(cards(4), Contains("MBUpdateCardView"));
    EXPECT_TRUE(seen[4]["download"]);
    EXPECT_THAT(reports[3].requests, Contains("GET /app/mac/updates.json 200"));
    // The archive is not scripted and answers 404, so the failed download that brings the card
    // back is a real response and not a timeout.
    EXPECT_THAT(reports[4].requests, Contains("GET /app/mac/Scribora-1.1.0.tar 404"));
    EXPECT_THAT(reports[3].events, Contains("extension/user/clicked_check_updates"));
    // Accepted: the card is gone and the acceptance stored.
    EXPECT_THAT(cards(5), ::testing::Not(Contains("MBTermsUpdateCardView")));
    EXPECT_THAT(cards(5), Contains("MBUpdateCardView"));
    EXPECT_EQ(SettingsStore::shared().defaults().boolean(SettingsKey::termsJune25Accepted), true);
}

}  // namespace Scribora::testing::scenario_play_tests

namespace Scribora::testing::scenario_play_tests {

// All three alerts return the second button, for different reasons: it was the scripted answer, it
// was the fallback for a wrong title, and it was the fallback with no answers left. The return
// value cannot tell these apart, so the test reads the reports and the error.
TEST_F(ScenarioPlayTest, AlertsTakeTheScenariosAnswersInOrderThenOnesAsWithNobodyAtHand) {
    using platform::appkit::Alert;
    using platform::appkit::ModalResponse;
    // Uses a runner of its own without a playback, so the alerts are tested without launching the
    // application.
    ScenarioRunner runner(loop, simulated, {});
    Scenario answers;
    answers.alerts = {"Later", "Nope"};
    // Hands over the list of answers, so it must come before the first alert.
    runner.prepareUser(answers);
    // Each alert has the same two buttons, with "Later" second, so pressing "Later" returns
    // alertSecondButtonReturn. The title tells the alerts apart in the reports.
    const auto runAlert = [](const std::string& title) {
        Alert alert;
        alert.messageText = title;
        alert.addButton("Install update");
        alert.addButton("Later");
        return alert.runModal();
    };
    ScenarioStep pause;
    pause.kind = ScenarioStep::Kind::wait;

    EXPECT_EQ(runAlert("First"), ModalResponse::alertSecondButtonReturn);
    // An alert that ran between steps is reported by the next step played, so a short wait is
    // enough to collect it.
    const auto answered = runner.play(pause, 1);
    ASSERT_EQ(answered.alerts.size(), 1u);
    EXPECT_EQ(answered.alerts.front().answer, "Later");

    // A title the alert has no button of is the scenario's mistake.
    EXPECT_EQ(runAlert("Second"), ModalResponse::alertSecondButtonReturn);
    try {
        runner.play(pause, 2);
        ADD_FAILURE() << "played";
    } catch (const ScenarioError& error) {
        EXPECT_THAT(error.what(), HasSubstr("step 2 (wait 0 s): the alert \"Second\" has no button \"Nope\""));
    }

    // None left: the cancel button, as with nobody at hand, and the report says so.
    EXPECT_EQ(runAlert("Third"), ModalResponse::alertSecondButtonReturn);
    const auto unanswered = runner.play(pause, 3);
    ASSERT_EQ(unanswered.alerts.size(), 1u);
    // No answer was taken, which is kept apart from an answer that happens to name the same
    // button.
    EXPECT_EQ(unanswered.alerts.front().answer, std::nullopt);
    EXPECT_THAT(unanswered.lines(),
                Contains("  alert: \"Third\" with \"Install update\", \"Later\": no answer left, answered as with "
                         "nobody at hand"));
}

// The cursor has three states, and a step is checked for its state, its position and the pixels of
// its line. Copying a result must bring it back without touching the mail.
TEST_F(ScenarioPlayTest, TheAICursorInvitesAtTheSelectionsEndOpensTheToolboxAndComesBackAfterCopy) {
    const auto reports = play("ai-cursor.json");
    ASSERT_EQ(reports.size(), 9u);
    // The selected sentence's last character in the mail, as the mail lays it out.
    const std::u16string sentence = u"The parcel is for the the new team.";
    const auto body = playback->runner().element(kMail, "body");
    // The index of the last character is the start of the sentence plus its length minus one: 84 +
    // 35 - 1 = 118, the full stop.
    const auto last = simulated.layout(body)->characterRect(
        static_cast<std::int64_t>(text(kMail, "body").find(sentence) + sentence.size() - 1));
    ASSERT_TRUE(last);
    const ui::Rect character{last->minX(), last->minY(), last->width(), last->height()};
    // The head hangs four points below the lower right corner of that character. The same point is
    // clicked at the end of the test.
    const ui::Point head{character.maxX(), character.maxY() + 4};

    // One entry for each report. The cursor is hidden at the start and while the toolbox is in use
    // in steps 5 to 7, and is compact again after the copy in step 8.
    const char* shown[] = {"hidden", "compact", "expanded", "compact", "expanded", "hidden", "hidden", "hidden", "compact"};
    for (std::size_t step = 0; step < reports.size(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step) + ": " + reports[step].title);
        const auto& snapshot = reports[step].snapshot;
        EXPECT_EQ(snapshot.aiCursor, shown[step]);
        // A hidden cursor must report no position, and a shown one this exact point, in both its
        // compact and its expanded form.
        EXPECT_EQ(snapshot.aiCursorHead, snapshot.aiCursor == "hidden" ? std::nullopt : std::optional(head));
        if (snapshot.aiCursor != "hidden") {
            EXPECT_TRUE(aiCursorLineDrawnAt(reports[step].picture, character));
        }
    }
    // The counterpart at the start, when nothing is selected: the mail's own drawing at this
    // place, underlines included, must not pass as the line.
    EXPECT_FALSE(aiCursorLineDrawnAt(reports[0].picture, character));

    const auto card = [&](std::size_t step) { return reports[step].snapshot.toolbox.value_or("closed"); };
    EXPECT_THAT(card(5), ::testing::StartsWith("toolbox with"));
    EXPECT_THAT(card(5), HasSubstr(" shorten"));
    const std::string shorter = "The parcel goes to the new team.";
    EXPECT_THAT(reports[6].requests, Contains("POST /api/tamsel/apps-generic-ai-tool/complete 200"));
    // The request was sent in step 6, and its result stands on the card one step later.
    EXPECT_EQ(card(7), "AIToolCardView, result \"" + shorter + "\"");
    EXPECT_EQ(card(8), "closed");
    EXPECT_EQ(reports[8].clipboard, shorter);
    // Copying leaves the mail as it was.
    EXPECT_EQ(text(kMail, "body"), fixtureText("desktop/mail.json", "body"));

    // Turned off in the settings, the cursor hides where it stood, and a click there reaches the mail.
    SettingsStore::shared().setHasAICursorEnabled(false);
    // A tenth of a second is played so that the application can react to the changed setting
    // before it is read back.
    EXPECT_EQ(playback->runner().play(scenarioWait(0.1), 9).snapshot.aiCursor, "hidden");
    // The pointer moves first and the loop is drained, so anything that reacts to the pointer has
    // done so before the button goes down.
    simulated.postMouseMoved({head.x, head.y});
    loop.runUntilIdle();
    // The result names the receiver of the click. Being hidden in the snapshot is not enough: a
    // transparent window left at this point would still take the click from the mail.
    const auto clicked = simulated.postMouseDown({head.x, head.y});
    simulated.postMouseUp({head.x, head.y});
    loop.runUntilIdle();
    EXPECT_FALSE(clicked.thisApplication);
    EXPECT_EQ(clicked.application, simulated.pidForBundleIdentifier(kMail));
}

}  // namespace Scribora::testing::scenario_play_tests
