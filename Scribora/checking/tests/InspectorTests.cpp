/*
 * Checks the inspector's flags and its view against the shared settings store and the shared
 * checker. The state test writes settings, builds an InspectorState from them and reads both sides
 * back. The view test hands the checker an engine match, has it placed in the parsed text, and
 * looks for the outcome by id and by text in hosted views.
 */
#include "Scribora/checking/InspectorView.hpp"

#include "CheckedTextFixture.hpp"
#include "EngineTestSupport.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/Preview.hpp"

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using platform::foundation::PropertyValue;

TEST(InspectorStateTests, FlagsComeFromTheSettingsAndTheCollapseFlagIsWrittenBack) {
    test_support::TemporaryHome home;
    SettingsScope settings;
    struct Case {
        std::optional<bool> show, collapse;
    };
    const Case cases[] = {{std::nullopt, std::nullopt}, {true, false}, {false, true}};
    for (const Case& c : cases) {
        auto& store = SettingsStore::shared();
        store.write(SettingsKey::debugShowInspector, c.show ? std::optional(PropertyValue(*c.show)) : std::nullopt);
        store.write(SettingsKey::debugCollapseInspector,
                    c.collapse ? std::optional(PropertyValue(*c.collapse)) : std::nullopt);
        // Made anew in each case and after the writes, so that it starts from that case's
        // settings.
        InspectorState state;
        EXPECT_EQ(state.showInspectorOnLaunch.get(), c.show.value_or(false));
        EXPECT_EQ(state.collapseInspector().get(), c.collapse.value_or(false));
        // Both are stored, also where they were absent.
        EXPECT_EQ(store.defaults().boolean(SettingsKey::debugShowInspector), c.show.value_or(false));
        EXPECT_EQ(store.defaults().boolean(SettingsKey::debugCollapseInspector), c.collapse.value_or(false));
    }
    InspectorState state;
    std::vector<bool> published;
    // dropFirst leaves out the value a new subscriber gets at once. The last case stored true for
    // this flag, so the single value that arrives also shows that setting an equal value is
    // published.
    auto subscription = state.collapseInspector().publisher().dropFirst().sink([&](bool value) { published.push_back(value); });
    state.setCollapseInspector(true);
    EXPECT_EQ(published, std::vector<bool>{true});
    EXPECT_EQ(SettingsStore::shared().defaults().boolean(SettingsKey::debugCollapseInspector), true);
}

class InspectorViewTest : public CheckedTextTest {
protected:
    SettingsScope settings;
};

TEST_F(InspectorViewTest, ThePreviewShowsTheParsedTextAndProposalsAndCollapsesToTheStatus) {
    check();
    MXCore::TextError error;
    error.id = "m1";
    error.start = 6;
    error.length = 3;
    error.originalPhrase = "one";
    // Set as the engine would give it, then placed by the call below. With no flag and no short
    // description it is listed as "grammar" with the title "Suggestion".
    Checker::shared().coreProposals = {error};
    Checker::shared().recalculatePositions(std::nullopt);

    const ui::Preview* preview = ui::PreviewRegistry::shared().find("checking.inspector");
    ASSERT_TRUE(preview);
    ui::ViewHost host(preview->body, preview->size);
    EXPECT_TRUE(host.find("inspector-parsed-text"));
    EXPECT_TRUE(host.findText("Short one. This sentence runs over two lines.Next part here."));
    EXPECT_TRUE(host.findText("grammar  one  (6, 3)  Suggestion"));
    EXPECT_TRUE(host.findText("Inspector: Blocked"));

    InspectorState state;
    state.setCollapseInspector(true);
    ui::ViewHost collapsed([&state] { return ui::View(InspectorView{state}); }, {360, 320});
    EXPECT_TRUE(collapsed.find("inspector-status"));
    EXPECT_FALSE(collapsed.find("inspector-parsed-text"));
    EXPECT_FALSE(host.render().pixels.empty());
    // The checker is shared and outlives the test, so the proposal is taken out again.
    Checker::shared().clearProposals();
}

}  // namespace
}  // namespace Scribora::testing
