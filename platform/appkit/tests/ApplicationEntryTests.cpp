/*
 * Checks how the main menu is put together, how a launch runs the delegate and the scene, and how
 * service requests and a power-off reach the delegate. The menu tests read menus back as lists of
 * titles, then press keys on the shared application to see which commands run. The launch tests
 * start a small app whose delegate and body write into one list of calls, so the order of steps is
 * compared as a whole. The pointer to that list and the main bundle are shared state, which the
 * launch fixture clears.
 */
#include "platform/appkit/ApplicationEntry.hpp"
#include "platform/appkit/MainMenu.hpp"
#include "platform/appkit/Notifications.hpp"
#include "platform/appkit/Pasteboard.hpp"
#include "platform/appkit/tests/AppKitTest.hpp"
#include "testing/TemporaryDirectory.hpp"
#include "testing/TestBundle.hpp"

#include <gmock/gmock.h>

namespace platform::appkit {
namespace {

using ::testing::ElementsAre;
using EntryTest = testing::AppKitTest;
using P = CommandGroupPlacement;
constexpr auto kCommand = KeyModifiers::command;

// Separators become "-", so one comparison covers the items, their order and the borders between
// groups. Submenus are not entered.
std::vector<std::string> titles(const Menu& menu) {
    std::vector<std::string> out;
    for (const auto& item : menu.items()) out.push_back(item->isSeparatorItem() ? "-" : item->title);
    return out;
}

// The title must name an item that has a submenu: both pointers are followed unchecked. The result
// refers into `main`, which has to stay alive while it is used.
const Menu& submenu(const Menu& main, const std::string& title) { return *main.item(title)->submenu; }

TEST_F(EntryTest, StandardMenuHoldsItsGroupsAndQuitTerminates) {
    auto menu = makeMainMenu("Writer");
    EXPECT_THAT(titles(*menu), ElementsAre("Writer", "File", "Edit", "Window", "Help"));
    EXPECT_THAT(titles(submenu(*menu, "Writer")),
                ElementsAre("About Writer", "-", "Settings…", "-", "Services", "-", "Hide Writer", "-", "Quit Writer"));
    // The empty import/export group leaves no separator behind.
    EXPECT_THAT(titles(submenu(*menu, "File")), ElementsAre("New Window", "-", "Close"));
    EXPECT_THAT(titles(submenu(*menu, "Edit")), ElementsAre("Undo", "Redo", "-", "Cut", "Copy", "Paste", "Delete",
                                                             "Select All", "-", "Find…", "Find Next"));
    EXPECT_EQ(menu->item(std::vector<std::string>{"Edit", "Paste"})->identifier, "pasteboard");
    EXPECT_EQ(menu->item(std::vector<std::string>{"Help", "Writer Help"})->keyEquivalent, "?");

    Application::shared().setMainMenu(menu);
    Application::shared().finishLaunching();
    EXPECT_TRUE(Application::shared().performKeyEquivalent("q", kCommand));
    EXPECT_TRUE(Application::shared().isTerminated());
}

TEST_F(EntryTest, CommandGroupsReplaceOrJoinTheirGroup) {
    std::vector<std::string> ran;
    // The action copies `title`, since the parameter is gone when the command runs, but refers to
    // `ran`, so each command adds its title to the one list the test compares.
    auto button = [&](std::string title, std::string key, std::uint64_t modifiers = kCommand) {
        return CommandButton{title, key, modifiers, [&ran, title] { ran.push_back(title); }};
    };
    auto menu = makeMainMenu("Writer", {
                                           CommandGroup::replacing(P::newItem, {button("Compose", "n")}),
                                           CommandGroup::after(P::pasteboard, {button("Plain", "v", kCommand | KeyModifiers::option)}),
                                           CommandGroup::before(P::importExport, {button("Import", "o")}),
                                           CommandGroup::before(P::textEditing, {button("Search", "f")}),
                                           CommandGroup::replacing(P::help, {button("Guide", "")}),
                                       });
    // The import/export group is empty by itself, so a button placed before it brings the group
    // and its separator into view; without one the menu ends at Close.
    EXPECT_THAT(titles(submenu(*menu, "File")), ElementsAre("Compose", "-", "Close", "-", "Import"));
    EXPECT_THAT(titles(submenu(*menu, "Edit")), ElementsAre("Undo", "Redo", "-", "Cut", "Copy", "Paste", "Delete",
                                                             "Select All", "Plain", "-", "Search", "Find…", "Find Next"));
    EXPECT_THAT(titles(submenu(*menu, "Help")), ElementsAre("Guide"));
    // An added command takes the identifier of the group it joined, the same one Paste carries in
    // the standard menu.
    EXPECT_EQ(menu->item(std::vector<std::string>{"Edit", "Plain"})->identifier, "pasteboard");

    auto& app = Application::shared();
    app.setMainMenu(menu);
    // A command placed before a standard item with the same key equivalent wins it.
    EXPECT_TRUE(app.performKeyEquivalent("f", kCommand));
    EXPECT_TRUE(app.performKeyEquivalent("v", kCommand | KeyModifiers::option));
    // Modifiers must match exactly.
    EXPECT_FALSE(app.performKeyEquivalent("n", kCommand | KeyModifiers::shift));
    EXPECT_TRUE(app.mainMenu()->performItem({"Help", "Guide"}));
    EXPECT_THAT(ran, ElementsAre("Search", "Plain", "Guide"));

    // A key-down the application's monitors passed on reaches the menu.
    Event key;
    key.type = EventType::keyDown;
    // A capital N with only command in the flags still finds the item whose key is "n": shift is
    // judged by the flags, not by the letter's case.
    key.characters = "N";
    key.modifierFlags = kCommand;
    app.sendEvent(key);
    EXPECT_EQ(ran.back(), "Compose");
}

// The adaptor makes the delegate itself, with no arguments, so the list is handed over through a
// static pointer. It must be set before an object is made: the constructor already writes through
// it.
struct RecordingDelegate : ApplicationDelegate, ServicesProvider {
    static inline std::vector<std::string>* calls = nullptr;
    RecordingDelegate() { calls->push_back("made"); }
    void applicationWillFinishLaunching(Application&) override { calls->push_back("will finish"); }
    void applicationDidFinishLaunching(Application& app) override {
        calls->push_back("did finish");
        app.setServicesProvider(this);
    }
    void applicationOpenURLs(Application&, const std::vector<foundation::URL>& urls) override {
        for (const auto& url : urls) calls->push_back("open " + url.absoluteString());
    }
    ServiceMethod serviceMethod(const std::string& message) override {
        // An empty method tells the caller that the message is unknown; the request is then not
        // performed.
        if (message != "takeText") return {};
        return [](Pasteboard& pasteboard, const std::string& userData, std::string& error) {
            calls->push_back("service " + pasteboard.string().value_or("-") + " " + userData);
            if (!pasteboard.string()) error = "no text";
        };
    }
};

struct TestApp {
    ApplicationDelegateAdaptor<RecordingDelegate> appDelegate;
    SettingsScene body() const {
        // Recording the call shows when the scene is asked for: after the delegate is made and
        // before the launch notices.
        RecordingDelegate::calls->push_back("body");
        return SettingsScene{ui::EmptyView(), {}}.withCommands(
            {CommandGroup::replacing(P::help, {CommandButton{"Guide", "", 0, [] {}}})});
    }
};

class LaunchTest : public EntryTest {
protected:
    LaunchTest() { RecordingDelegate::calls = &calls; }
    // Runs before the base fixture's reset, which describes this application by the main bundle of
    // that moment, and before `folder` and `calls` are destroyed, so neither the bundle nor the
    // pointer outlives what it refers to.
    ~LaunchTest() override {
        foundation::Bundle::setMain(std::nullopt);
        RecordingDelegate::calls = nullptr;
    }
    void useBundle(foundation::PropertyValue::Dictionary info) {
        foundation::Bundle::setMain(test_support::makeBundle(folder.path() / "Writer.app", info));
    }
    std::vector<std::string> calls;
    test_support::TemporaryDirectory folder;
};

TEST_F(LaunchTest, TheDelegateIsMadeBeforeLaunchAndTheSceneShapesTheMenu) {
    useBundle({{"CFBundleName", foundation::PropertyValue(std::string("Writer"))}});
    auto app = launchApplication<TestApp>({foundation::URL::parse("writer://settings/apps").value()});
    EXPECT_THAT(calls, ElementsAre("made", "body", "will finish", "did finish", "open writer://settings/apps"));
    EXPECT_EQ(Application::shared().delegate(), &app->appDelegate.wrappedValue());
    EXPECT_TRUE(Application::shared().isRunning());
    EXPECT_THAT(titles(submenu(*Application::shared().mainMenu(), "Help")), ElementsAre("Guide"));
    EXPECT_NE(Application::shared().mainMenu()->item(std::vector<std::string>{"Writer", "Quit Writer"}), nullptr);
}

// Builds one NSServices entry. The title is what a request asks for, the message picks the
// delegate's method, and "extra" reaches that method as its user data.
foundation::PropertyValue serviceInfo(std::string title, std::string message) {
    foundation::PropertyValue::Dictionary entry{
        {"NSMenuItem", foundation::PropertyValue(foundation::PropertyValue::Dictionary{
                           {"default", foundation::PropertyValue(std::move(title))}})},
        {"NSMessage", foundation::PropertyValue(std::move(message))},
        {"NSUserData", foundation::PropertyValue(std::string("extra"))}};
    return foundation::PropertyValue(entry);
}

TEST_F(LaunchTest, AServicesRequestRunsTheMethodItsEntryNames) {
    useBundle({{"NSServices", foundation::PropertyValue(foundation::PropertyValue::Array{
                                  serviceInfo("Send to Writer", "takeText"), serviceInfo("Broken", "missing")})}});
    auto& pasteboard = Pasteboard::named("service-request");
    pasteboard.clearContents();
    pasteboard.setString("hello");

    EXPECT_EQ(performServiceRequest("Send to Writer", pasteboard).error, "no services provider");
    // Has to be kept: it holds the adaptor and so the delegate, which is also the services
    // provider.
    auto app = launchApplication<TestApp>();
    EXPECT_EQ(Application::shared().servicesProvider(), &app->appDelegate.wrappedValue());

    const auto done = performServiceRequest("Send to Writer", pasteboard);
    EXPECT_TRUE(done.performed);
    EXPECT_EQ(calls.back(), "service hello extra");

    pasteboard.clearContents();
    // The entry is found by its message as well as by its title. The method does run here, and its
    // own error is passed on.
    EXPECT_EQ(performServiceRequest("takeText", pasteboard).error, "no text");
    // Broken has an entry, but the delegate answers its message with an empty method; Unknown has
    // no entry at all.
    EXPECT_FALSE(performServiceRequest("Broken", pasteboard).performed);
    EXPECT_FALSE(performServiceRequest("Unknown", pasteboard).performed);

    // The provider is held weakly.
    app.reset();
    EXPECT_EQ(Application::shared().servicesProvider(), nullptr);
}

TEST_F(EntryTest, PowerOffPostsItsNoticeBeforeAskingToQuit) {
    std::vector<std::string> order;
    struct Quitting : ApplicationDelegate {
        std::vector<std::string>* order;
        TerminateReply applicationShouldTerminate(Application&) override {
            order->push_back("should terminate");
            return TerminateReply::cancel;
        }
    } delegate;
    delegate.order = &order;
    Application::shared().setDelegate(&delegate);
    Application::shared().finishLaunching();
    auto& workspace = Workspace::shared();
    auto token = workspace.notificationCenter().addObserver(
        notifications::kWorkspaceWillPowerOff, nullptr,
        [&](const foundation::Notification&) { order.push_back("will power off"); });
    workspace.beginPowerOff();
    EXPECT_THAT(order, ElementsAre("will power off", "should terminate"));
    // The notice has gone out by now, yet the delegate's cancel still keeps the application
    // running.
    EXPECT_FALSE(Application::shared().isTerminated());
}

}  // namespace
}  // namespace platform::appkit
