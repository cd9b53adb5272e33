// Reading scenarios: the shipped ones parse, and mistakes in a file are
// named by their place instead of playing something else.

#include "Scribora/demo/Scenario.hpp"
#include "Scribora/demo/ScenarioAccount.hpp"
#include "Scribora/demo/ScenarioRunner.hpp"
#include "platform/appkit/Event.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace scenario_format_tests {

using ::testing::HasSubstr;
using nlohmann::json;

// Wraps one step in an otherwise valid document, so a refusal can only come from the step. It is
// the sole element of "steps", which is why the expected places read steps[0].
json withStep(const json& step) {
    return {{"name", "n"}, {"desktop", {"a.json"}}, {"steps", {step}}};
}

// The same for a "backend" value. The empty step list is spelt json::array() because bare braces
// would not give an empty array.
json withBackend(const json& backend) {
    return {{"name", "n"}, {"desktop", {"a.json"}}, {"backend", backend}, {"steps", json::array()}};
}

// Covers the five names in the list; a scenario added to the folder is not read by this test until
// its name is added here.
TEST(ScenarioFormatTest, ShippedScenariosParseWithTheirFixturesBesideThem) {
    for (const char* name : {"default.json", "second.json", "onboarding.json", "editor-assistant.json", "updates.json"}) {
        SCOPED_TRACE(name);
        const auto scenario = Scenario::load(std::filesystem::path(SCENARIOS_DIR) / name);
        EXPECT_FALSE(scenario.steps.empty());
        // The paths come back joined to a folder already, as the next test shows with "/folder",
        // so they are looked up as they stand.
        for (const auto& fixture : scenario.desktop) EXPECT_TRUE(std::filesystem::exists(fixture)) << fixture;
    }
}

// One document carries five kinds of step, so the test also shows that steps keep their order and
// that each fills its own fields of the step type.
TEST(ScenarioFormatTest, StepsReadTheirActionAndTarget) {
    const auto scenario = Scenario::parse(
        {{"name", "n"},
         {"desktop", {"mail.json"}},
         {"settings", {{"showFloatingWidget", false}}},
         {"settleSeconds", 0.5},
         {"trusted", false},
         {"steps",
          {{{"type", {{"text", "ab"}, {"app", "com.x"}, {"element", "body"}, {"at", "end"}}}},
           {{"point", {{"app", "com.x"}, {"element", "body"}, {"word", "ab"}, {"occurrence", 2}}}},
           {{"click", {{"statusItem", true}}}, {"needs", "the widget"}},
           {{"wait", 300}},
           {{"reopen", true}}}}},
        "/folder");
    // The second argument of parse is the folder that relative fixtures start from: "mail.json"
    // with "/folder" gives "/folder/mail.json".
    EXPECT_EQ(scenario.desktop, std::vector<std::filesystem::path>{"/folder/mail.json"});
    EXPECT_EQ(scenario.settleSeconds, 0.5);
    EXPECT_FALSE(scenario.trusted);
    ASSERT_EQ(scenario.steps.size(), 5u);
    EXPECT_EQ(scenario.steps[0].kind, ScenarioStep::Kind::type);
    // The word "end" is stored as -1. Code that takes `at` as an offset has to handle that value
    // first.
    EXPECT_EQ(scenario.steps[0].at, -1);
    // The occurrence appears in the description as "(2)" after the quoted word; the play tests
    // compare such descriptions literally, so the wording matters.
    EXPECT_EQ(scenario.steps[1].target.description(), "\"ab\" (2) in body in com.x");
    EXPECT_TRUE(scenario.steps[2].target.statusItem);
    // "needs" stands beside the action in the same object and does not count as a second action,
    // which would be refused.
    EXPECT_EQ(scenario.steps[2].needs, "the widget");
    EXPECT_EQ(scenario.steps[3].seconds, 300);
    EXPECT_EQ(scenario.steps[4].kind, ScenarioStep::Kind::reopen);
}

// A path takes either a list of answers, whose order is kept, or one bare answer object, which is
// read as a list of one. The document below uses both forms.
TEST(ScenarioFormatTest, TheBackendReadsEachPathsAnswersInOrderAndASelectItsText) {
    const auto scenario = Scenario::parse(
        {{"name", "n"},
         {"desktop", {"mail.json"}},
         {"backend",
          {{"/api/utils/translate",
            {{{"when", "\"targetLang\":\"German\""}, {"json", {{"data", "Hallo"}}}, {"delaySeconds", 2}},
             {{"json", {{"data", "Hello"}}}, {"status", 201}}}},
           {"/api/utils/detect-language", {{"json", {{"data", {{"language", "en"}}}}}}}}},
         {"steps", {{{"select", {{"app", "com.x"}, {"element", "body"}, {"text", "a b"}, {"occurrence", 2}}}}}}},
        "/folder");
    ASSERT_EQ(scenario.backend.size(), 2u);
    const auto& translate = scenario.backend.at("/api/utils/translate");
    ASSERT_EQ(translate.size(), 2u);
    EXPECT_EQ(translate[0].when, "\"targetLang\":\"German\"");
    EXPECT_EQ(translate[0].delaySeconds, 2);
    // The first answer names no status, so it gets 200; the second says 201 and keeps it.
    EXPECT_EQ(translate[0].status, 200);
    EXPECT_EQ(translate[1].json, (json{{"data", "Hello"}}));
    EXPECT_EQ(translate[1].status, 201);
    // An answer without "when" leaves the optional empty, which is different from an empty text:
    // the table of mistakes below refuses "when" set to "".
    EXPECT_FALSE(translate[1].when);
    EXPECT_EQ(scenario.backend.at("/api/utils/detect-language").size(), 1u) << "one answer may stand alone";
    ASSERT_EQ(scenario.steps.size(), 1u);
    EXPECT_EQ(scenario.steps[0].kind, ScenarioStep::Kind::select);
    EXPECT_EQ(scenario.steps[0].text, "a b");
    EXPECT_EQ(scenario.steps[0].occurrence, 2);
}

// Parsing only records the user. backendAnswers then joins the scenario's own answers with an
// account details answer made from that user, so both results are checked for each row.
TEST(ScenarioFormatTest, TheUserBringsTheirPlanToTheScriptedBackendsAccountDetails) {
    // Builds a document that differs only in its user and backend. Its one step, a close, is
    // checked at the end through the scripted scenario.
    const auto withUser = [](const json& user, const json& backend) {
        json document{{"name", "n"}, {"desktop", {"a.json"}}, {"backend", backend},
                      {"steps", {{{"close", "EditorAssistantWindow"}}}}};
        // A null user leaves the key out altogether, so the "no user" row tests an absent key and
        // not a key holding null.
        if (!user.is_null()) document["user"] = user;
        return Scenario::parse(document, "/");
    };
    const json translate{{"/api/utils/translate", {{"json", 1}}}};
    struct Row {
        const char* name;
        json user;
        ScenarioUser parsed;
        std::optional<bool> premiumAnswered;  // none: the backend has no account details
    };
    const Row rows[] = {
        {"no user", nullptr, ScenarioUser::signedOut, std::nullopt},
        {"signed out", "signedOut", ScenarioUser::signedOut, std::nullopt},
        {"free", "free", ScenarioUser::free, false},
        {"premium", "premium", ScenarioUser::premium, true},
    };
    // For "free" the details answer must exist with premium false; for "signedOut" there must be
    // no such answer at all. The optional in the row holds both facts.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto scenario = withUser(row.user, translate);
        EXPECT_EQ(scenario.user, row.parsed);
        const auto answers = ScenarioAccount::backendAnswers(scenario);
        EXPECT_TRUE(answers.contains("/api/utils/translate")) << "the scenario's own answers stay";
        const auto details = answers.find(ScenarioAccount::kAccountDetailsPath);
        // Fatal on purpose, because the iterator is dereferenced below. A failure here ends the
        // whole test, so later rows are not tried.
        ASSERT_EQ(details != answers.end(), row.premiumAnswered.has_value());
        if (!row.premiumAnswered) continue;
        const auto& data = details->second.at(0).json.at("data");
        EXPECT_EQ(data.at("email"), ScenarioAccount::kEmail);
        EXPECT_EQ(data.at("profile").at("premium"), *row.premiumAnswered);
    }
    // A scenario that scripts the details itself keeps its own answer.
    const auto scripted = withUser("premium", {{ScenarioAccount::kAccountDetailsPath, {{"status", 500}}}});
    // The user is premium, which would normally add a generated answer for this path. Reading 500
    // shows that the scripted answer stays first in the list and is not replaced.
    EXPECT_EQ(ScenarioAccount::backendAnswers(scripted).at(ScenarioAccount::kAccountDetailsPath).at(0).status, 500);
    EXPECT_EQ(scripted.steps.at(0).kind, ScenarioStep::Kind::close);
    // A close step keeps the name of its window in `text`, the same field that a select step uses
    // for the text to select.
    EXPECT_EQ(scripted.steps.at(0).text, "EditorAssistantWindow");
}

// Each row changes a valid document in one way and gives a part of the expected message. Parts are
// enough to pin the place and the reason without fixing the whole wording.
TEST(ScenarioFormatTest, MistakesAreNamedByTheirPlace) {
    struct Row {
        const char* name;
        json document;
        const char* message;
    };
    // The large numbers test narrowing. 4294967297 is 2^32 + 1 and would pass as 1 if cut to 32
    // bits. 18446744073709551615 is 2^64 - 1 and would read as -1 if taken as signed, which for
    // "at" is the stored value of "end". The bounds must therefore be tested before the
    // conversion.
    const Row rows[] = {
        {"misspelt key", withStep({{"wiat", 1}}), "steps[0]: unknown key \"wiat\""},
        {"two actions", withStep({{"wait", 1}, {"press", "cmd+z"}}), "one action per step"},
        {"no action", withStep({{"title", "t"}}), "steps[0]: no action"},
        {"two targets", withStep({{"click", {{"underline", "a"}, {"statusItem", true}}}}), "exactly one of"},
        {"element without app", withStep({{"point", {{"element", "body"}}}}), "needs its \"app\""},
        {"word outside an element", withStep({{"point", {{"underline", "a"}, {"word", "a"}}}}), "a word lies in"},
        {"negative wait", withStep({{"wait", -1}}), "steps[0].wait: expected seconds"},
        {"a reopen that is not true", withStep({{"reopen", false}}), "steps[0].reopen: expected true"},
        // Times past a week would overflow the clock or play for minutes.
        {"a wait of 1e12 seconds", withStep({{"wait", 1e12}}), "steps[0].wait: expected seconds, from 0 to 604800"},
        {"a wait of 1e300 seconds", withStep({{"wait", 1e300}}), "steps[0].wait: expected seconds, from 0 to 604800"},
        {"a settling time past the bound",
         json{{"name", "n"}, {"desktop", {"a"}}, {"settleSeconds", 1e12}, {"steps", json::array()}},
         "scenario.settleSeconds: expected seconds"},
        {"a negative keystroke time",
         json{{"name", "n"}, {"desktop", {"a"}}, {"keystrokeSeconds", -0.5}, {"steps", json::array()}},
         "scenario.keystrokeSeconds: expected seconds"},
        {"an occurrence past the integer range",
         withStep({{"point", {{"app", "a"}, {"element", "e"}, {"word", "w"}, {"occurrence", 4294967297ULL}}}}),
         "steps[0].point: \"occurrence\" must be a whole number from 1"},
        {"an occurrence past 64 bits",
         withStep({{"point", {{"app", "a"}, {"element", "e"}, {"word", "w"}, {"occurrence", 18446744073709551615ULL}}}}),
         "steps[0].point: \"occurrence\" must be a whole number from 1"},
        {"a caret place past 64 bits",
         withStep({{"type", {{"text", "a"}, {"at", 18446744073709551615ULL}}}}), "steps[0].type: \"at\" must be"},
        {"bad caret place", withStep({{"type", {{"text", "a"}, {"at", "start"}}}}), "\"at\" must be"},
        {"type into an app without element", withStep({{"type", {{"text", "a"}, {"app", "com.x"}}}}), "both"},
        {"no fixtures", json{{"name", "n"}, {"desktop", json::array()}, {"steps", json::array()}}, "\"desktop\""},
        {"setting of a list", json{{"name", "n"}, {"desktop", {"a"}}, {"settings", {{"k", {"a", 1}}}}, {"steps", json::array()}},
         "scenario.settings.k"},
        {"a select without its text", withStep({{"select", {{"app", "a"}, {"element", "e"}}}}), "steps[0].select: \"text\""},
        {"a select of nothing", withStep({{"select", {{"app", "a"}, {"element", "e"}, {"text", ""}}}}), "must not be empty"},
        {"a select without its element", withStep({{"select", {{"app", "a"}, {"text", "t"}}}}), "\"element\" must be"},
        {"a select's zeroth occurrence", withStep({{"select", {{"app", "a"}, {"element", "e"}, {"text", "t"}, {"occurrence", 0}}}}),
         "\"occurrence\" must be a whole number from 1"},
        {"a backend that is a list", withBackend(json::array()), "scenario.backend: expected an object"},
        {"a backend path with its query", withBackend({{"/a?b=1", {{"json", 1}}}}), "scenario.backend[\"/a?b=1\"]: a path"},
        {"a backend path without its slash", withBackend({{"api", {{"json", 1}}}}), "a path starts with \"/\""},
        {"no answers", withBackend({{"/a", json::array()}}), "scenario.backend[\"/a\"]: expected at least one answer"},
        {"a misspelt answer key", withBackend({{"/a", {{{"jsn", 1}}}}}), "scenario.backend[\"/a\"][0]: unknown key \"jsn\""},
        {"a status out of range", withBackend({{"/a", {{"status", 99}}}}), "scenario.backend[\"/a\"].status: expected an HTTP status"},
        {"a status as text", withBackend({{"/a", {{"status", "200"}}}}), ".status: expected an HTTP status"},
        {"a negative delay", withBackend({{"/a", {{"delaySeconds", -1}}}}), ".delaySeconds: expected seconds"},
        {"a when that is no text", withBackend({{"/a", {{"when", 3}}}}), "\"when\" must be a text"},
        {"an empty when", withBackend({{"/a", {{"when", ""}}}}), ".when: expected a text to look for"},
        {"a user of no known plan", json{{"name", "n"}, {"desktop", {"a"}}, {"user", "gold"}, {"steps", json::array()}},
         "scenario.user: expected \"signedOut\", \"free\" or \"premium\""},
        {"a user as a flag", json{{"name", "n"}, {"desktop", {"a"}}, {"user", true}, {"steps", json::array()}},
         "scenario.user: expected"},
        {"a close of no window", withStep({{"close", ""}}), "steps[0].close: expected a text"},
        {"trust as a text", json{{"name", "n"}, {"desktop", {"a"}}, {"trusted", "no"}, {"steps", json::array()}},
         "scenario.trusted: expected true or false"},
        {"alerts as one title", json{{"name", "n"}, {"desktop", {"a"}}, {"alerts", "Later"}, {"steps", json::array()}},
         "scenario.alerts: expected a list of button titles"},
        {"an empty alert answer", json{{"name", "n"}, {"desktop", {"a"}}, {"alerts", {"Later", ""}}, {"steps", json::array()}},
         "scenario.alerts: expected button titles"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A try block is used in place of EXPECT_THROW because the message is examined too. An
        // exception of another type is not caught here and fails the test by itself.
        try {
            Scenario::parse(row.document, "/");
            // Reached only when parse accepted the document. It is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << "parsed";
        } catch (const ScenarioError& error) {
            EXPECT_THAT(error.what(), HasSubstr(row.message));
        }
    }
}

// Parsing yields a key code, modifier flags and characters; the three good shortcuts check one or
// two of these each.
TEST(ScenarioFormatTest, ShortcutsNameModifiersAndOneKey) {
    using namespace platform::appkit::ModifierFlags;
    const auto undo = Shortcut::parse("cmd+shift+Z");
    // Key codes are the macOS virtual ones, which number keys by position: Z is 6 and Escape is
    // 53. They do not follow the alphabet, so they cannot be computed from the letter.
    EXPECT_EQ(undo.keyCode, 6);
    // Compared for equality, so an extra flag would fail as well as a missing one.
    EXPECT_EQ(undo.flags, command | shift);
    EXPECT_EQ(Shortcut::parse("escape").keyCode, 53);
    EXPECT_EQ(Shortcut::parse("cmd+v").characters, "v");
    // In turn: modifiers without a key, two keys, a key name that is not known, and an empty text.
    // Each must throw and not return a partly filled shortcut.
    for (const char* bad : {"cmd", "cmd+a+b", "cmd+F13", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Shortcut::parse(bad), ScenarioError);
    }
}

}  // namespace scenario_format_tests
}  // namespace Scribora::testing
