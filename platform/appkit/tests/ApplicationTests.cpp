/*
 * Exercises the shared application and the pieces it works with: quitting, activation, the
 * accessibility list, menus, pasteboards and a toolbar. The quitting test changes its delegate's
 * reply between requests and compares the recorded calls at the end. The menu and toolbar tests
 * check both what a choice runs and that a refused or unknown one runs nothing. The fixture resets
 * the application around each test, so a delegate or menu set on the shared object does not carry
 * over.
 */
#include "platform/appkit/Menu.hpp"
#include "platform/appkit/Pasteboard.hpp"
#include "platform/appkit/Toolbar.hpp"
#include "platform/appkit/tests/AppKitTest.hpp"

namespace platform::appkit {
namespace {

using ApplicationTest = testing::AppKitTest;

struct QuitRules : ApplicationDelegate {
    TerminateReply reply = TerminateReply::now;
    std::vector<std::string> calls;
    TerminateReply applicationShouldTerminate(Application&) override {
        calls.push_back("should");
        return reply;
    }
    void applicationWillTerminate(Application&) override { calls.push_back("will"); }
    void applicationDidFinishLaunching(Application&) override { calls.push_back("launched"); }
};

TEST_F(ApplicationTest, TerminationFollowsTheDelegatesReply) {
    auto& app = Application::shared();
    QuitRules rules;
    app.setDelegate(&rules);
    int ended = 0;
    app.setTerminationHandler([&] { ++ended; });
    app.finishLaunching();

    rules.reply = TerminateReply::cancel;
    app.terminate();
    EXPECT_FALSE(app.isTerminated());

    // `later` leaves the quit open until an answer comes; false drops it, so the next terminate()
    // asks the delegate anew.
    rules.reply = TerminateReply::later;
    app.terminate();
    EXPECT_FALSE(app.isTerminated());
    app.replyToApplicationShouldTerminate(false);
    EXPECT_FALSE(app.isTerminated());

    app.terminate();
    app.replyToApplicationShouldTerminate(true);
    EXPECT_TRUE(app.isTerminated());
    EXPECT_EQ(ended, 1);
    // Each of the three terminate() calls asks once: cancelled, answered false, answered true.
    // Only the last goes on to "will".
    EXPECT_EQ(rules.calls, (std::vector<std::string>{"launched", "should", "should", "should", "will"}));
}

TEST_F(ApplicationTest, ActivationPolicyAndActivation) {
    auto& app = Application::shared();
    EXPECT_EQ(app.activationPolicy(), ActivationPolicy::regular);
    EXPECT_TRUE(app.setActivationPolicy(ActivationPolicy::accessory));
    EXPECT_EQ(app.activationPolicy(), ActivationPolicy::accessory);
    app.activate();
    EXPECT_TRUE(app.isActive());
    // Prohibiting activation takes it away from an application that is already active, and the
    // request that follows is ignored.
    app.setActivationPolicy(ActivationPolicy::prohibited);
    EXPECT_FALSE(app.isActive());
    app.activate();
    EXPECT_FALSE(app.isActive());
}

TEST_F(ApplicationTest, AccessibilityChildrenHoldWindowsWeakly) {
    auto window = std::make_unique<Window>(Rect{0, 0, 10, 10}, WindowStyleMask::borderless);
    auto children = Application::shared().accessibilityChildren();
    children.push_back(WeakRef<Window>(window.get()));
    Application::shared().setAccessibilityChildren(children);
    // The entry stays in the list but its reference becomes null, so the list neither keeps the
    // window alive nor drops the entry by itself.
    window.reset();
    const auto stored = Application::shared().accessibilityChildren();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(std::get<WeakRef<Window>>(stored.front()).get(), nullptr);
}

TEST_F(ApplicationTest, MenusChooseItemsByPathAndKeyEquivalent) {
    auto mainMenu = std::make_shared<Menu>();
    int created = 0;
    auto file = mainMenu->addItem("File");
    file->submenu = std::make_shared<Menu>("File");
    file->submenu->addItem("New Text", [&](MenuItem&) { ++created; }, "n");
    file->submenu->addItem(MenuItem::separator());
    auto find = file->submenu->addItem("Find…", [&](MenuItem&) { created += 10; }, "f");
    find->isEnabled = false;
    Application::shared().setMainMenu(mainMenu);

    EXPECT_TRUE(Application::shared().mainMenu()->performItem({"File", "New Text"}));
    EXPECT_FALSE(mainMenu->performItem({"File", "Find…"}));
    EXPECT_FALSE(mainMenu->performItem({"Edit", "Undo"}));
    // The item was added without naming modifiers and answers to command alone.
    EXPECT_EQ(mainMenu->itemForKeyEquivalent("n", KeyModifiers::command)->title, "New Text");
    EXPECT_EQ(mainMenu->itemForKeyEquivalent("n", KeyModifiers::command | KeyModifiers::shift), nullptr);
    // Had the disabled Find… run, it would have added 10; looking an item up by its key runs
    // nothing.
    EXPECT_EQ(created, 1);
}

TEST_F(ApplicationTest, PasteboardCountsOwnersAndKeepsTypesPerItem) {
    auto& board = Pasteboard::named("test-board");
    const auto before = board.changeCount();
    EXPECT_EQ(board.clearContents(), before + 1);
    board.setString("Hello");
    board.setData("<b>Hello</b>", PasteboardType::html);
    // Clearing takes the board and counts once; the two writes that follow belong to the same
    // owner and add nothing.
    EXPECT_EQ(board.changeCount(), before + 1);
    EXPECT_EQ(board.string(), "Hello");
    EXPECT_EQ(board.types(), (std::vector<std::string>{PasteboardType::string, PasteboardType::html}));

    board.clearContents();
    EXPECT_FALSE(board.string());
    EXPECT_TRUE(board.types().empty());
    EXPECT_EQ(&Pasteboard::general(), &Pasteboard::general());
    EXPECT_NE(&Pasteboard::general(), &board);
}

TEST_F(ApplicationTest, ToolbarSelectsTheClickedSelectableItem) {
    struct Tabs : ToolbarDelegate {
        std::vector<std::string> clicked;
        std::vector<std::string> toolbarDefaultItemIdentifiers(Toolbar&) override { return {"general", "apps"}; }
        std::vector<std::string> toolbarSelectableItemIdentifiers(Toolbar&) override { return {"general", "apps"}; }
        std::optional<ToolbarItem> toolbarItem(Toolbar&, const std::string& id) override {
            return ToolbarItem{id, id, std::nullopt, [this](const ToolbarItem& item) { clicked.push_back(item.itemIdentifier); }};
        }
    } tabs;
    // Declared after `tabs`, so it is destroyed first: its items' actions point into `tabs`.
    Toolbar toolbar("SettingsToolbar");
    // Setting the delegate fills the toolbar at once from its default identifiers, making the
    // items through toolbarItem.
    toolbar.setDelegate(&tabs);
    ASSERT_EQ(toolbar.items().size(), 2u);
    EXPECT_TRUE(toolbar.clickItem("apps"));
    EXPECT_EQ(toolbar.selectedItemIdentifier(), "apps");
    EXPECT_FALSE(toolbar.clickItem("missing"));
    EXPECT_EQ(tabs.clicked, (std::vector<std::string>{"apps"}));
}

}  // namespace
}  // namespace platform::appkit
