// The AI tool card as the user sees it, over a real card state: the real
// checker on the simulated editor and the tool's backend on loopback.

#include "ToolCardFixture.hpp"

#include "Scribora/selection-tools/AIToolCardState.hpp"
#include "Scribora/selection-tools/AIToolCardView.hpp"
#include "platform/ui/Host.hpp"

namespace Scribora::testing {
namespace ai_tool_card_view_tests {

namespace ui = platform::ui;
using test_support::ScriptedResponse;

constexpr const char16_t* kAIToolCardText = u"The first sentence is here. Second one follows it. A third one ends.";

class AIToolCardViewTest : public ToolCardTest {
protected:
    AIToolCardViewTest() {
        checkEditor(kAIToolCardText);
        openMenu(1, 1);
    }
    // Scripts the backend's answer before load(), so the request finds it. The wait relies on
    // load() having set Loading by the time it returns, since a status still holding the previous
    // outcome would end it at once.
    void runTool(const std::string& answer, int status = 200) {
        server.respond("POST", kAIToolPath, ScriptedResponse::json(nlohmann::json{{"data", answer}, {"message", "ok"}}.dump(), status));
        state->load(ToolDefinition::fixGrammar());
        EXPECT_TRUE(loop.runUntil([this] { return !state->status->is<CoreToolStatus::Loading>(); }));
        loop.runUntilIdle();
    }
    // For controls that are on screen, since the result of find() is dereferenced here; presence
    // itself is tested with find().
    bool enabled(const char* identifier) { return host.find(ui::Query::byIdentifier(identifier))->isEnabled; }

    std::shared_ptr<AIToolCardState> state = std::make_shared<AIToolCardState>();
    int backs = 0;
    // Declared last because its closure reads state and backs: members are built in this order and
    // destroyed in reverse, so both outlive the host.
    ui::ViewHost host{[this] { return AIToolCardView{*state, [this] { ++backs; }}.body(); }, {400, 260}};
};

TEST_F(AIToolCardViewTest, TheFooterOffersCopyAndApplyOnlyForAResultAndTheResultIsCountedEachTimeItShows) {
    EXPECT_FALSE(host.find(ui::Query::byText("Fix grammar"))) << "no tool yet: an empty header";
    EXPECT_FALSE(enabled("copy"));
    EXPECT_FALSE(enabled("apply"));

    runTool("The second one follows it.");
    ASSERT_TRUE(state->status->is<CoreToolStatus::Proposal>()) << state->status->description();
    EXPECT_TRUE(host.find(ui::Query::byText(ToolDefinition::fixGrammar().localizedTitle)));
    EXPECT_TRUE(enabled("copy"));
    EXPECT_TRUE(enabled("apply"));
    loop.advance(1s);
    const auto submitted = eventsNamed(TrackerEvent::ai_tool_interaction);
    ASSERT_EQ(submitted.size(), 1u);
    const auto& properties = *submitted[0].properties;
    EXPECT_EQ(properties.at("action"), "submitted-sentence");
    EXPECT_EQ(properties.at("actionSource"), "clicked-ai-tool");
    EXPECT_EQ(properties.at("aiToolId"), "fix-grammar");
    // The first sentence takes 27 characters and a space follows, so the second starts at 28; its
    // 22 characters end at 50, the end being exclusive.
    EXPECT_EQ(properties.at("sentenceStartIndex"), 28);
    EXPECT_EQ(properties.at("sentenceEndIndex"), 50);
    EXPECT_EQ(properties.at("selectedSentenceCount"), 1);
    EXPECT_EQ(properties.at("totalSentences"), 3);
    EXPECT_EQ(submitted[0].appID, kEditorApp);

    host.find(ui::Query::byIdentifier("back"))->tap();
    EXPECT_EQ(backs, 1);
    host.find(ui::Query::byIdentifier("apply"))->tap();
    loop.advance(3s);
    loop.runUntilIdle();
    // Only 28..50 is replaced, so the neighbours and the spaces around the sentence must come
    // through unchanged.
    EXPECT_EQ(editorText(), u"The first sentence is here. The second one follows it. A third one ends.");

    // A failure: back stays, copy and apply are disabled at half opacity.
    checkEditor(kAIToolCardText);
    // Applying changed the editor, so the original text is checked again before sentence 1 is
    // opened. The state and the host are the same as before, which makes this also prove that a
    // failure replaces an earlier result.
    openMenu(1, 1);
    runTool("", 500);
    EXPECT_EQ(state->status.get(), CoreToolStatus::error());
    EXPECT_TRUE(host.find(ui::Query::byText("Something went wrong")));
    EXPECT_FALSE(enabled("copy"));
    EXPECT_FALSE(enabled("apply"));
    EXPECT_TRUE(enabled("back"));
}

}  // namespace ai_tool_card_view_tests
}  // namespace Scribora::testing
