// Every replacer read back: corrections and paraphrases applied through the
// correction helper into each kind of editor, and the other application's
// text read back (re-parsed where a parser reads it). Each case ends with
// exactly the expected text, or refused with the text as it was.

#include "Scribora/account/ObservableAccountStatus.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/checking/tests/SharedCheckerReset.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/CorrectionHelper.hpp"
#include "Scribora/focus-tracking/MatchNavigationHelper.hpp"
#include "Scribora/focus-tracking/TextReplacer.hpp"
#include "Scribora/focus-tracking/UserSelectionHelper.hpp"
#include "platform/runtime/Executor.hpp"
#include "testing/ComposedEditorFixture.hpp"
#include "Scribora/focus-tracking/tests/TextInsertionTest.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "platform/foundation/Text.hpp"

namespace Scribora::testing {
namespace write_back_tests {

using namespace std::chrono_literals;
using platform::foundation::toUtf8;

// A coroutine that finishes without doing anything. It gives the checkText stubs the task they
// have to return.
platform::runtime::Task<void> noCheck() { co_return; }

// An editor kind: the application, and whether its editor is a web
// runtime's (text held by static texts below it) or a plain text view.
struct EditorKind {
    std::string app;
    bool composed;
};

// The user's clipboard: two items, one of them with two types.
void fillClipboard() {
    platform::appkit::PasteboardItem first;
    first.setString(platform::appkit::PasteboardType::string, "user's words");
    first.setData("public.rtf", "{\\rtf1 user}");
    platform::appkit::PasteboardItem second;
    // The length is passed explicitly because the data has a zero byte inside. Without it the
    // string would end after four of the nine bytes.
    second.setData("public.png", std::string("\x89PNG\0data", 9));
    platform::appkit::Pasteboard::general().writeObjects({first, second});
}
// Compares the number of items and the content of each type, so a clipboard put back as plain text
// alone, or without its second item, does not pass.
bool clipboardIsTheUsers() {
    const auto& items = platform::appkit::Pasteboard::general().items();
    return items.size() == 2 && items[0].string(platform::appkit::PasteboardType::string) == "user's words" &&
           items[0].data("public.rtf") == "{\\rtf1 user}" && items[1].data("public.png") == std::string("\x89PNG\0data", 9);
}

class WriteBackTest : public TextInsertionTest {
protected:
    WriteBackTest() {
        account.isLoggedIn.set(true);
        // No real check runs in these tests. The completion is still called, at once, so that code
        // waiting for the check can go on.
        helper.pipeline.checkText = [](std::optional<std::string>, bool, std::function<void()> completion) {
            if (completion) completion();
            return noCheck();
        };
    }
    // The checker and the card state are shared and outlive the fixture. Both are put back here,
    // or the next test would start with this one's parse tree and proposal.
    ~WriteBackTest() override {
        resetSharedChecker(loop);
        ProposalCardState::shared().activeProposal.set(ProposalCardState::ActiveProposal::none());
    }

    // Sets the shared monitor's focus directly instead of activating the application. The
    // application's identity and the focused element are given separately, and the replacers work
    // from this pair.
    void focusOn(ProcessId pid, const std::string& app, std::string_view name) {
        AXMonitor::Focus focus;
        focus.app.appInfo = AppInfo(app);
        focus.element = named(pid, name);
        AXMonitor::shared().focus.set(focus);
    }
    // Plain views are read as a plain text view: the word processors' own
    // parsers want their documents around the text.
    static std::string parserApp(const std::string& app, std::string_view editor) {
        // For example, "field" in Pages is parsed as a TextEdit view, while "field" in Slack keeps
        // Slack's parser because it is a web runtime. An editor with another name keeps its own
        // application's parser.
        return editor == "field" && !isWebRuntimeApplication(app) ? "com.apple.TextEdit" : app;
    }
    std::u16string readBack(ProcessId pid, const std::string& app, std::string_view editor) const {
        // Parses the simulated application afresh, so the result is what the editor holds now and
        // not what the helper believes it wrote.
        return parse(pid, parserApp(app, editor), editor).parsedText();
    }
    // Applies the replacement of the first `issue` in the parse as a
    // correction, or as a paraphrase of that range; the parsed text after.
    struct Outcome {
        std::u16string before;
        std::u16string expected;
        std::u16string after;
    };
    // The parse is stored in the shared checker and the focus is set before the helper runs,
    // because the helper is built on both. The expected text is worked out here from the original
    // parse alone, independently of the replacer.
    Outcome apply(ProcessId pid, const std::string& app, std::string_view editor, const std::u16string& issue,
                  const std::u16string& replacement, bool paraphrase, int times = 1) {
        Outcome outcome;
        const auto tree = parse(pid, parserApp(app, editor), editor);
        outcome.before = tree.parsedText();
        Checker::shared().parsedTree = tree;
        focusOn(pid, app, editor);
        auto fix = parsedProposal(tree, issue);
        fix.replacements.emplace_back(toUtf8(replacement));
        outcome.expected = outcome.before;
        // Positions and lengths are UTF-16 units, the same as the string's own indices. In "a teh
        // b" the issue starts at 2 and has length 3, giving "a the b". An emoji such as 😀 takes
        // two units, so "😀 teh" has length 6.
        outcome.expected.replace(static_cast<std::size_t>(fix.parsedRange.location), issue.size(), replacement);
        // Every round uses the same proposal and range. In a second round the text already holds
        // the correction, and since the expected text was replaced once, that round must change
        // nothing.
        for (int time = 0; time < times; ++time) {
            if (paraphrase) {
                // The paraphrase overload takes the new text, the old text and its range; the
                // correction overload below takes the proposal and the new text. The returned task
                // is kept in a variable while the loop advances, so its completion can be checked.
                auto applying = helper.apply(replacement, issue, fix.parsedRange);
                loop.advance(3s);
                EXPECT_TRUE(applying.isCompleted());
            } else {
                auto applying = helper.apply(fix, replacement);
                loop.advance(3s);
                EXPECT_TRUE(applying.isCompleted());
            }
        }
        outcome.after = readBack(pid, app, editor);
        return outcome;
    }

    // Declared before the helper, which is constructed with it.
    ObservableAccountStatus account;
    // Apart from the account, the helper works on the shared instances, so what a test stores in
    // Checker::shared() or AXMonitor::shared() is what it sees.
    CorrectionHelper helper{Checker::shared(),         ProposalCardState::shared(),     AXMonitor::shared(),
                            KeyInputManager::shared(), MatchNavigationHelper::shared(), account};
};

std::u16string repeated(std::u16string_view piece, std::size_t count) {
    std::u16string text;
    for (std::size_t i = 0; i < count; ++i) text += piece;
    return text;
}

TEST_F(WriteBackTest, EveryEditorKindReadsBackExactlyTheCorrectedText) {
    // The last two members have defaults, so most rows describe a correction applied once.
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string issue;
        std::u16string replacement;
        bool paraphrase = false;
        int times = 1;
    };
    // The emoji, flag and combining rows have characters of several UTF-16 units in or beside the
    // range, where counting visible characters would land in the wrong place. The rows of 140 and
    // 141 characters sit on either side of the change from typing to pasting that their names
    // give. The long paraphrase has 31 × 5 = 155 characters. The empty replacement turns "a xb c"
    // into "a b c".
    const std::vector<Case> cases = {
        {"first word", u"teh cat sat.", u"teh", u"the"},
        {"last word", u"the cat sta", u"sta", u"sat"},
        {"emoji first", u"😀 teh and more", u"😀 teh", u"😀 the"},
        {"emoji last", u"ab teh 😀 cd", u"teh 😀", u"the 😀"},
        {"emoji on both sides", u"x 😀 teh 😀 y", u"😀 teh 😀", u"😀 the 😀"},
        {"an emoji replaced, text after", u"ab 😀 cd ef", u"😀 cd", u"🙂 cd"},
        {"an emoji replaced, as a paraphrase", u"ab 😀 cd ef", u"😀 cd", u"🙂 cd", true},
        {"emoji first, as a paraphrase", u"😀 teh and more", u"😀 teh", u"😀 the", true},
        {"two emoji", u"ab 😀😀 cd", u"😀😀 cd", u"🙂🙂 cd"},
        {"skin tone", u"hi 👍🏽 teh end", u"👍🏽 teh", u"👍🏽 the"},
        {"joined family", u"a 👨‍👩‍👧 teh b", u"👨‍👩‍👧 teh", u"👨‍👩‍👧 the"},
        {"flags", u"go 🇫🇷🇩🇪 teh x", u"🇫🇷🇩🇪 teh", u"🇫🇷🇩🇪 the"},
        {"combining marks", u"cafe\u0301 teh resume end", u"resume", u"re\u0301sume\u0301"},
        {"right-to-left word inside", u"say שלום teh now", u"teh", u"the"},
        {"right-to-left word replaced", u"say שלומ now", u"שלומ", u"שלום"},
        {"140 characters typed", u"a teh b", u"teh", repeated(u"x", 140)},
        {"141 characters pasted", u"a teh b", u"teh", repeated(u"y", 141)},
        {"a long paraphrase", u"a teh b", u"teh", repeated(u"word ", 31), true},
        {"a paraphrase", u"the cat sat on teh mat.", u"sat on teh mat", u"rested on the mat", true},
        {"empty replacement", u"a xb c", u"x", u""},
        {"the same correction twice", u"a teh b", u"teh", u"the", false, 2},
    };
    // Plain text views come first, then the web runtimes. The flag selects the fixture below, so
    // it has to agree with isWebRuntimeApplication(), which selects the parser.
    const std::vector<EditorKind> kinds = {
        {"com.apple.TextEdit", false},    {"com.microsoft.Word", false},
        {"com.apple.iWork.Pages", false}, {"com.apple.mail", false},
        {"com.tinyspeck.slackmacgap", true}, {"notion.id", true},
        {"md.obsidian", true},            {"org.whispersystems.signal-desktop", true},
        {"com.microsoft.teams", true},    {"com.hnc.Discord", true},
    };
    for (const EditorKind& kind : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(kind.app + ": " + c.name);
            reset();
            // Filled again for each combination, so that the check below compares with a known
            // clipboard even after an earlier round has pasted.
            fillClipboard();
            // The same text goes into either form: static texts below a composed editor, or the
            // value of a plain one.
            const ProcessId pid = kind.composed ? loadApp(test_support::composedEditorFixture(kind.app, c.text))
                                                : loadEditor(kind.app, c.text);
            const Outcome outcome = apply(pid, kind.app, "field", c.issue, c.replacement, c.paraphrase, c.times);
            EXPECT_EQ(toUtf8(outcome.after), toUtf8(outcome.expected)) << "from " << toUtf8(outcome.before);
            // A replacer that pastes has to borrow the clipboard. By now the 3 s of simulated time
            // have passed, and the user's two items must be back.
            EXPECT_TRUE(clipboardIsTheUsers());
            // Ends this application before the next round loads another one with an element also
            // named "field".
            simulated.terminate(pid);
        }
    }
}

TEST_F(WriteBackTest, TheWebRuntimeFixturesReadBackExactlyTheCorrectedText) {
    // Unlike the table above, a row names its fixture file and the editor element inside it, since
    // one document can hold several editors, as the two Notion rows show.
    struct Case {
        const char* name;
        const char* fixture;
        std::string app;
        const char* editor;
        std::u16string issue;
        std::u16string replacement;
        bool paraphrase = false;
    };
    // The first three Slack rows place the image at the start of the range, just before it, and at
    // its end. The others aim at block edges, list items, and text beside code or a link, where
    // the text is split over several elements. An issue is looked up by its first occurrence, so
    // it has to be unique or come first in its document.
    const std::vector<Case> cases = {
        {"Slack: a range holding an image", "slack.json", "com.tinyspeck.slackmacgap", "composer", u"👍 now", u"👍 later"},
        {"Slack: the word after an image", "slack.json", "com.tinyspeck.slackmacgap", "composer", u"now", u"soon"},
        {"Slack: the words before an image", "slack.json", "com.tinyspeck.slackmacgap", "composer", u"and 👍",
         u"with 👍"},
        {"Slack: first word of the text", "slack.json", "com.tinyspeck.slackmacgap", "composer", u"Hello", u"Hi"},
        {"Slack: a list item", "slack.json", "com.tinyspeck.slackmacgap", "composer", u"first item", u"1st item"},
        {"Slack: last word of a block", "slack.json", "com.tinyspeck.slackmacgap", "composer", u"world", u"earth"},
        {"Obsidian: the heading", "obsidian.json", "md.obsidian", "note", u"Plan", u"Plans"},
        {"Obsidian: after a list bullet", "obsidian.json", "md.obsidian", "note", u"Buy", u"Get"},
        {"Obsidian: end of a block", "obsidian.json", "md.obsidian", "note", u"milk", u"oat milk"},
        {"Obsidian: a paraphrase after the heading", "obsidian.json", "md.obsidian", "note", u"Buy milk",
         u"Get some milk", true},
        {"Obsidian: first word of a block", "obsidian.json", "md.obsidian", "note", u"Run", u"Start"},
        {"Obsidian: inside a line with code and a link", "obsidian.json", "md.obsidian", "note", u"then see",
         u"and read"},
        {"Notion: a block", "notion.json", "notion.id", "packBlock", u"bags", u"bag"},
        {"Notion: a block in a group", "notion.json", "notion.id", "callBlock", u"Ann", u"Anna"},
        {"Teams: a list item", "teams.json", "com.microsoft.teams", "composer", u"first", u"1st"},
        {"Teams: the block after a list", "teams.json", "com.microsoft.teams", "composer", u"Thanks", u"Thank you"},
        {"Signal: the last word", "signal.json", "org.whispersystems.signal-desktop", "composer", u"way", u"road"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        fillClipboard();
        const ProcessId pid = loadFile(c.fixture);
        const Outcome outcome = apply(pid, c.app, c.editor, c.issue, c.replacement, c.paraphrase);
        // The expected text comes from the fixture's own parse, so bullets, line breaks and image
        // characters outside the range are compared as well.
        EXPECT_EQ(toUtf8(outcome.after), toUtf8(outcome.expected)) << "from " << toUtf8(outcome.before);
        EXPECT_TRUE(clipboardIsTheUsers());
        simulated.terminate(pid);
    }
}

// A Discord message in a scrolled chat: five mistakes, the second next to an emoji.
nlohmann::json scrolledChat(const std::u16string& text) {
    // The scroll area covers y = 20 to 220. The field is 600 high and starts at -380, so it ends
    // at 220: the chat is scrolled to its bottom, with 400 points hidden above. The text itself
    // sits in a static text inside a group, as in a web runtime's editor.
    return {{"bundleIdentifier", "com.hnc.Discord"},
            {"windows",
             {{{"frame", {0, 0, 800, 600}},
               {"children",
                {{{"id", "scroll"}, {"role", "AXScrollArea"}, {"frame", {0, 20, 800, 200}},
                  {"children",
                   {{{"id", "field"}, {"role", "AXTextArea"}, {"focused", true}, {"frame", {0, -380, 800, 600}},
                     {"children",
                      {{{"role", "AXGroup"},
                        {"children", {{{"id", "line"}, {"role", "AXStaticText"}, {"value", toUtf8(text)}}}}}}}}}}}}}}}}};
}

TEST_F(WriteBackTest, FixAllInAWebRuntimeEditorWritesEveryFixAndPagesUpForTheFollowUp) {
    const std::string discord = "com.hnc.Discord";
    struct Mistake {
        std::u16string issue;
        std::u16string fix;
    };
    // The order matters: the first two entries count as out of view in the first check, which
    // skips every index below 2.
    const std::vector<Mistake> mistakes = {
        {u"Thier", u"Their"}, {u"😀 teh", u"😀 the"}, {u"recieve", u"receive"}, {u"wich", u"which"}, {u"adress", u"address"}};
    const std::u16string start = u"Thier plan 😀 teh trip, we recieve news wich needs an adress today.";
    const ProcessId pid = loadApp(scrolledChat(start));

    // The checker of this test finds whatever mistakes are left, where the
    // editor's parse puts them now.
    const auto found = [&](bool onlyTheLastThree) {
        // Parsed again on each call because a fix can move what follows it. Turning "wich" into
        // "which" pushes "adress" one unit to the right.
        const auto tree = parse(pid, discord, "field");
        std::vector<CorrectionProposal> proposals;
        std::vector<MXCore::TextError> core;
        for (std::size_t index = 0; index < mistakes.size(); ++index) {
            if (onlyTheLastThree && index < 2) continue;
            // A mistake that has been fixed is no longer found and drops out, so the list ends up
            // empty once all five are written.
            if (tree.parsedText().find(mistakes[index].issue) == std::u16string::npos) continue;
            auto proposal = parsedProposal(tree, mistakes[index].issue);
            // The same id goes into the proposal and into its core error, so an entry of one list
            // can be matched with its entry in the other.
            proposal.id = "m" + std::to_string(index);
            proposal.replacements.emplace_back(toUtf8(mistakes[index].fix));
            MXCore::TextError error;
            error.id = proposal.id;
            error.start = proposal.parsedRange.location;
            error.length = proposal.parsedRange.length;
            // The end is exclusive: a mistake at 4 with length 5 ends at 9.
            error.end = error.start + error.length;
            core.push_back(error);
            proposals.push_back(std::move(proposal));
        }
        // The core list is stored first, so anything that reacts to the proposals being set finds
        // the core errors that belong to them.
        Checker::shared().coreProposals = core;
        Checker::shared().correctionProposals.set(proposals);
    };
    std::size_t checks = 0;
    // Replaces the fixture's immediate stub with a check that answers 50 ms later, so the helper
    // really has to wait for the result. The completion is captured by value because the parameter
    // is gone by the time the timer runs; `found` lives as long as the test and can be captured by
    // reference.
    helper.pipeline.checkText = [&](std::optional<std::string>, bool, std::function<void()> completion) {
        ++checks;
        platform::runtime::Executor::main().postAfter(50ms, [&found, completion] {
            found(false);
            if (completion) completion();
        });
        return noCheck();
    };
    focusOn(pid, discord, "field");
    found(true);  // what the first check saw: the three mistakes in view
    // A copy of the frame from before the run, since the field's own frame changes when the editor
    // scrolls.
    const auto scrolled = simulated.node(node(pid, "field"))->frame;

    auto fixing = helper.applyAllFixes();
    // Ten simulated seconds cover the first pass, the scroll, the follow-up pass and the two
    // delayed checks.
    loop.advance(10s);
    ASSERT_TRUE(fixing.isCompleted());
    // The newline at the end is not in `start`; it comes from reading this editor through its
    // parser.
    EXPECT_EQ(toUtf8(readBack(pid, discord, "field")),
              toUtf8(u"Their plan 😀 the trip, we receive news which needs an address today.\n"));
    EXPECT_EQ(checks, 2u) << "after the pass, and after its follow-up for the two mistakes above";
    EXPECT_EQ(keyDowns(116), 1u);
    // One page is the 200 points of the scroll area's height, so the field moves from y = -380 to
    // -180.
    EXPECT_EQ(simulated.node(node(pid, "field"))->frame, scrolled->offsetBy(0, 200)) << "Page Up scrolled by a page";
    EXPECT_TRUE(Checker::shared().correctionProposals.get().empty());
    EXPECT_FALSE(logs.contains("Failed to replace"));
}

TEST_F(WriteBackTest, NothingTheUserWroteReachesTheLogStoreInClear) {
    // Words no log line has any reason to hold; each write-back road once:
    // typed, pasted, selected by keyboard, refused, the Slack selection.
    const std::vector<std::u16string> userWords = {u"Zanzibarquux", u"Plovdivnyx", u"Quetzalwump", u"Vortigaunt"};
    // All four words and an emoji share one sentence, so each road below has a word of its own to
    // replace.
    const std::u16string start = u"Zanzibarquux 😀 Plovdivnyx met Quetzalwump near Vortigaunt.";
    for (const std::string app : {"com.apple.TextEdit", "com.tinyspeck.slackmacgap", "com.hnc.Discord"}) {
        SCOPED_TRACE(app);
        reset();
        const bool composed = isWebRuntimeApplication(app);
        // Both kinds of editor are covered, because they are written to and logged along different
        // roads.
        const ProcessId pid =
            composed ? loadApp(test_support::composedEditorFixture(app, start)) : loadEditor(app, start);
        // The three calls work on the same text one after another, and each parses it again, so
        // the ranges fit what the call before left. The last one writes 15 × 11 = 165 characters,
        // longer than the 141 that the first table lists as pasted.
        apply(pid, app, "field", u"Quetzalwump", u"Quetzalwumps", false);
        apply(pid, app, "field", u"😀 Plovdivnyx", u"😀 Plovdivnyxes", false);
        apply(pid, app, "field", u"Vortigaunt", repeated(u"Vortigaunt ", 15), true);
        // A proposal the text no longer holds: refused, and said so.
        auto stale = parsedProposal(parse(pid, parserApp(app, "field"), "field"), u"Zanzibarquux");
        // The range still points at "Zanzibarquux", but the proposal now claims "Zanzibarquuy".
        // The text in the editor no longer matches, so the helper refuses it.
        stale.text = "Zanzibarquuy";
        stale.replacements.emplace_back("Zanzibar");
        auto refusing = helper.apply(stale, u"Zanzibar");
        loop.advance(3s);
        // A refusal must finish the task too, not leave it waiting.
        ASSERT_TRUE(refusing.isCompleted());
        if (app == "com.tinyspeck.slackmacgap") {
            // The 16 units cover the 12 letters of the first word, a space, the two units of the
            // emoji and the space after it. The selection is calculated for what it logs, so its
            // result is dropped.
            simulated.setSelectedRange(node(pid, "field"), {0, 16});
            (void)UserSelectionHelper::shared().calculateCurrentParsedSelection();
        }
        simulated.terminate(pid);
    }
    // With no messages at all the loops below would pass without having checked anything.
    ASSERT_FALSE(logs.messages().empty());
    for (const std::string& message : logs.messages()) {
        // Looking for the first five letters also catches the longer forms written above: "Quetz"
        // is found in "Quetzalwumps" as well, and "Zanzi" in the refused "Zanzibar".
        for (const std::u16string& word : userWords) {
            // The first five letters of a word would be the word in clear.
            EXPECT_EQ(message.find(toUtf8(word.substr(0, 5))), std::string::npos) << message;
        }
    }
}

}  // namespace write_back_tests
}  // namespace Scribora::testing
