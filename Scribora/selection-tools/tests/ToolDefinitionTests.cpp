/*
 * Checks the fixed content of the tool definitions, meaning their prompts, titles and backends,
 * and the way tool statuses describe themselves and are derived from failures. The definitions are
 * only inspected: no tool is run and no request is sent. Most factories hand out one shared
 * definition per process, while the messenger one builds a new definition on each call. The mail
 * definition also keeps the user name it read at its first use, so the mail test has to be the
 * first code in the process to ask for it.
 */
#include "Scribora/selection-tools/ToolDefinition.hpp"

#include "Scribora/selection-tools/CoreToolStatus.hpp"
#include "Scribora/selection-tools/CoreToolsError.hpp"
#include "backend/toolbox/AppleFoundationAITool.hpp"
#include "backend/toolbox/TamselAITool.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/foundation/Text.hpp"

#include <gtest/gtest.h>

namespace Scribora {
namespace tool_definition_tests {

using SRToolBox::AppleFoundationAITool;
using SRToolBox::TamselAITool;

// Pins the prompt by two counts. A curly apostrophe is one character but three bytes in UTF-8, so
// each adds two to the byte count; the counts differ by 480 - 476 = 4. An editor that straightens
// or curls the quotes would change the byte count but not the character count.
TEST(ToolDefinitionTests, TheSystemPromptKeepsItsIndentAndItsTwoKindsOfApostrophe) {
    const std::string& prompt = ToolDefinition::toolSystemPrompt();
    EXPECT_EQ(platform::foundation::graphemeCount(prompt), 476u);
    EXPECT_EQ(prompt.size(), 480u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that does not scan the whole text.
    EXPECT_EQ(prompt.rfind("    You are a writing assistant.", 0), 0u);
    EXPECT_NE(prompt.find("\n    - Output only the revised text.\n"), std::string::npos);
    EXPECT_NE(prompt.find("the user\u2019s given text"), std::string::npos);
    EXPECT_NE(prompt.find("in the user's content!"), std::string::npos);
    // Also rules out a line break at the end, which would show up where the on-device instruction
    // is appended.
    EXPECT_EQ(prompt.back(), '!');
}

// A definition and its on-device twin share id, title and diff setting and differ in the backend.
// The mail definition must stay out of this table: asking for it here would fix the user name
// before the mail test has put its own in place.
TEST(ToolDefinitionTests, EachDefinitionHasItsIdentityTitleDiffAndBackend) {
    struct Case {
        ToolDefinition definition;
        const char* id;
        const char* title;
        bool isDiffable;
        bool onDevice;
        const char* promptStart;
    };
    // Only the messenger title contains the app's name; its id stays the same for all apps, so an
    // id does not tell two messenger definitions apart.
    const Case cases[] = {
        {ToolDefinition::fixGrammar(), "fix-grammar", "Fix grammar", true, false, "Rewrite the following text to correct"},
        {ToolDefinition::shorten(), "shorten", "Shorten", false, false, "Rewrite the following text to be significantly"},
        {ToolDefinition::expand(), "expand", "Expand", false, false, "Rewrite the following text to be longer"},
        {ToolDefinition::optimizeForSlack(), "optimize-for-slack", "Optimize for Slack", false, false,
         "Revise the following text for use in Slack"},
        {ToolDefinition::optimizeForMessenger("Messages"), "optimize-for-messenger", "Optimize for Messages", false,
         false, "Revise the text for use in a messenger app"},
        {ToolDefinition::onDeviceFixGrammar(), "fix-grammar", "Fix grammar", true, true,
         "Rewrite the following text to correct"},
        {ToolDefinition::onDeviceShorten(), "shorten", "Shorten", false, true,
         "Rewrite the following text to be significantly"},
        {ToolDefinition::onDeviceExpand(), "expand", "Expand", false, true, "Rewrite the following text to be longer"},
    };
    for (const auto& c : cases) {
        // Twins have the same id, so the suffix is what tells their failures apart.
        SCOPED_TRACE(c.id + std::string(c.onDevice ? " on the device" : ""));
        EXPECT_EQ(c.definition.id, c.id);
        EXPECT_EQ(c.definition.localizedTitle, c.title);
        EXPECT_EQ(c.definition.isDiffable, c.isDiffable);
        EXPECT_EQ(c.definition.icon, ImageResource::iconSparkle());
        EXPECT_EQ(c.definition.prompt.rfind(c.promptStart, 0), 0u) << c.definition.prompt;
        ASSERT_TRUE(c.definition.aiTool);
        // The on-device tool reports no temperature at all, which is different from reporting 0;
        // the server tool reports 0.4.
        EXPECT_EQ(c.definition.aiTool->temperature(), c.onDevice ? std::nullopt : std::optional(0.4));
        if (c.onDevice) {
            // The cast gives null for any other tool type, so this checks which backend is used.
            // It is fatal because the definition's remaining checks would make no sense for the
            // wrong one.
            ASSERT_TRUE(dynamic_cast<AppleFoundationAITool*>(c.definition.aiTool.get()));
            // The on-device tool gets the shared system prompt with its structure instruction
            // appended; the server tool gets the shared prompt alone.
            EXPECT_EQ(c.definition.aiTool->systemPrompt(),
                      ToolDefinition::toolSystemPrompt() + AppleFoundationAITool::promptStructureInstruction);
        } else {
            const auto* server = dynamic_cast<TamselAITool*>(c.definition.aiTool.get());
            ASSERT_TRUE(server);
            EXPECT_EQ(server->modelName(), TamselAITool::ModelName::gpt_4_1);
            EXPECT_EQ(server->systemPrompt(), ToolDefinition::toolSystemPrompt());
        }
    }
    // Twins share everything but the backend.
    EXPECT_EQ(ToolDefinition::fixGrammar().prompt, ToolDefinition::onDeviceFixGrammar().prompt);
}

// Tools are compared by pointer, so equal means the same object. Repeated calls to a shared
// factory return the same tool, but two messenger definitions for the same app are unequal. Code
// that wants to recognise a messenger definition later has to keep the one it was given.
TEST(ToolDefinitionTests, SharedDefinitionsShareTheirToolAndEveryMessengerDefinitionIsNew) {
    EXPECT_EQ(ToolDefinition::fixGrammar().aiTool, ToolDefinition::fixGrammar().aiTool);
    EXPECT_EQ(ToolDefinition::fixGrammar(), ToolDefinition::fixGrammar());
    EXPECT_NE(ToolDefinition::fixGrammar().aiTool, ToolDefinition::onDeviceFixGrammar().aiTool);
    const auto first = ToolDefinition::optimizeForMessenger("WhatsApp");
    const auto second = ToolDefinition::optimizeForMessenger("WhatsApp");
    EXPECT_NE(first.aiTool, second.aiTool);
    EXPECT_NE(first, second);
}

// The name is inserted as plain text, in one pass. In a regex replacement "$1" would stand for a
// group and the backslash for an escape, and a second pass would find the placeholder inside an
// inserted name. The placeholder is case-sensitive, and a text without one comes back unchanged.
TEST(ToolDefinitionTests, TheMessengerTitleTakesTheNameLiterallyAtEveryPlaceholder) {
    struct Case {
        const char* text;
        const char* appName;
        const char* title;
    };
    const Case cases[] = {
        {"Optimize for %{app}", "Telegram", "Optimize for Telegram"},
        {"Messenger tool", "Telegram", "Messenger tool"},
        {"%{app} or %{app}", "Signal", "Signal or Signal"},
        {"For %{app}", "$1\\", "For $1\\"},
        {"For %{app}", "%{app}", "For %{app}"},  // a name holding the placeholder is not replaced again
        {"For %{APP}", "Signal", "For %{APP}"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToolDefinition::messengerTitle(c.text, c.appName), c.title) << c.text;
    // The same difficult name, this time through the factory, shows that the definition's title is
    // made by the same literal rule.
    EXPECT_EQ(ToolDefinition::optimizeForMessenger("$1\\").localizedTitle, "Optimize for $1\\");
}

TEST(ToolDefinitionTests, TheMailPromptClosesWithTheFullUserNameReadAtItsFirstUse) {
    // Ends with a space, so an empty name leaves "full name , or first name": the name is put in
    // as it is and the sentence is not adapted.
    constexpr const char* closingFixed = "- End the mail with a closing and the sender\u2019s full name ";
    struct Case {
        const char* name;
        std::string ending;
    };
    const Case cases[] = {
        {"Ada Lovelace", std::string(closingFixed) + "Ada Lovelace, or first name if clearly casual."},
        {"", std::string(closingFixed) + ", or first name if clearly casual."},
    };
    for (const auto& c : cases) {
        const std::string prompt = ToolDefinition::mailPrompt(c.name);
        // Guards the subtraction below. The sizes are unsigned, so a prompt shorter than the
        // ending would wrap around to a huge position and make substr throw.
        ASSERT_GE(prompt.size(), c.ending.size());
        EXPECT_EQ(prompt.substr(prompt.size() - c.ending.size()), c.ending) << c.name;
        EXPECT_EQ(prompt.rfind("Rewrite the following text as a well-written email using these rules:\nContent:\n", 0),
                  0u);
    }
    {
        // The block limits this override to the first use of the definition, the moment at which
        // the name is read and kept.
        platform::foundation::ProcessEnvironment::Override user({.fullUserName = std::string("Grace Hopper")});
        EXPECT_EQ(ToolDefinition::optimizeForMail().prompt, ToolDefinition::mailPrompt("Grace Hopper"));
    }
    // The name is now a different one, yet the prompt still holds the first: the definition is
    // built once, and later calls do not look at the environment again.
    platform::foundation::ProcessEnvironment::Override renamed({.fullUserName = std::string("Someone Else")});
    EXPECT_EQ(ToolDefinition::optimizeForMail().prompt, ToolDefinition::mailPrompt("Grace Hopper"))
        << "not seen before the next start";
    EXPECT_EQ(ToolDefinition::optimizeForMail().id, "optimize-for-mail");
}

// The length counts characters as a reader sees them. "Café" is 4, the space 5, the flag made of
// two code points 6, the next space 7, and the e with its combining accent 8. Counting code points
// would give 10, and counting bytes more still.
TEST(CoreToolStatusTests, DescriptionsCountTheSuggestionsCharacters) {
    struct Case {
        CoreToolStatus status;
        const char* description;
    };
    const Case cases[] = {
        {CoreToolStatus::proposal("in", "Caf\u00e9 \U0001F1E9\U0001F1EA e\u0301"), "Proposal text length: 8"},
        {CoreToolStatus::proposal("in", ""), "Proposal text length: 0"},
        {CoreToolStatus::unsupportedLanguage("xx"), "Unsupported Language \u201cxx\u201d"},
        {CoreToolStatus::error(), "Error"},
        {CoreToolStatus::loading(), "Loading"},
        {CoreToolStatus::tooManyRequests(), "Too many requests"},
        {CoreToolStatus::premiumTeaser(), "Premium Teaser"},
        {CoreToolStatus::freeUserCharactersLimitReached(), "Character limit for non premium users."},
        {CoreToolStatus::premiumCharactersLimitReached(), "Global character limit."},
        {CoreToolStatus::aiToolsCharactersLimitReached(), "Character limit for ai tools."},
    };
    for (const auto& c : cases) EXPECT_EQ(c.status.description(), c.description);
}

// Only the unsupported language keeps its detail, because the status shows it. The other errors
// turn into the same plain error status, and their messages or causes are dropped, even a missing
// cause.
TEST(CoreToolStatusTests, AFailureShowsItsLanguageOnlyWhenTheLanguageIsUnsupported) {
    struct Case {
        CoreToolsError error;
        CoreToolStatus status;
    };
    const Case cases[] = {
        {CoreToolsError::unsupportedLanguage("xx"), CoreToolStatus::unsupportedLanguage("xx")},
        {CoreToolsError::noSentence(), CoreToolStatus::error()},
        {CoreToolsError::emptyResult(), CoreToolStatus::error()},
        {CoreToolsError::languageDetectionFailed(nullptr), CoreToolStatus::error()},
        {CoreToolsError::undefinedFocusElement("no instance ID for focus element"), CoreToolStatus::error()},
    };
    for (const auto& c : cases) EXPECT_EQ(CoreToolStatus::forFailure(c.error), c.status) << c.error.what();
}

}  // namespace tool_definition_tests
}  // namespace Scribora
