#include "Scribora/settings-store/WindowHelper.hpp"

#include "platform/desktop/Desktop.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <gtest/gtest.h>

namespace Scribora {
namespace {

using Json = nlohmann::json;
using DesktopRect = platform::desktop::Rect;

class WindowHelperTests : public ::testing::Test {
protected:
    static std::shared_ptr<platform::appkit::RunningApplication> application(const char* bundleID, int pid) {
        platform::appkit::RunningApplication::Info info;
        info.bundleIdentifier = bundleID;
        info.processIdentifier = pid;
        return std::make_shared<platform::appkit::RunningApplication>(info);
    }

    Json entry(const char* owner, int pid, int layer) {
        return Json{{"kCGWindowOwnerName", owner},
                    {"kCGWindowOwnerPID", pid},
                    {"kCGWindowLayer", layer},
                    {"kCGWindowBounds", {{"X", 10}, {"Y", 20}, {"Width", 300}, {"Height", 200}}}};
    }

    platform::runtime::TestLoop loop;
    platform::desktop::Desktop desktop;
};

TEST_F(WindowHelperTests, ReadsEveryFieldOfAWellFormedEntry) {
    Json full = entry("Mail", 42, 0);
    full.update(Json{{"kCGWindowNumber", 7}, {"kCGWindowIsOnscreen", true}, {"kCGWindowAlpha", 0.5},
                     {"kCGWindowStoreType", 1}, {"kCGWindowSharingState", 2}, {"kCGWindowMemoryUsage", 1024}});
    desktop.addWindowListEntry(full);
    const auto windows = WindowHelper::onScreenWindows({}, {WindowLayer::apps});
    ASSERT_EQ(windows.size(), 1u);
    const Window expected{DesktopRect(10, 20, 300, 200), 7, "Mail", 42, 0, true, 0.5, 1, 2, 1024};
    EXPECT_EQ(windows[0], expected);
}

TEST_F(WindowHelperTests, MalformedEntries) {
    Json noBounds{{"kCGWindowOwnerName", "Ghost"}, {"kCGWindowLayer", 0}};
    Json noWidth = entry("Notes", 5, 0);
    noWidth["kCGWindowBounds"].erase("Width");
    noWidth["kCGWindowBounds"]["X"] = 10.5;  // not whole
    noWidth["kCGWindowBounds"]["Height"] = 1e300;  // no 64-bit integer
    Json wrongKinds = entry("Pages", 6, 0);
    wrongKinds["kCGWindowOwnerPID"] = "6";
    wrongKinds["kCGWindowOwnerName"] = 12;
    desktop.addWindowListEntry(noBounds);
    desktop.addWindowListEntry(noWidth);
    desktop.addWindowListEntry(wrongKinds);

    const auto windows = WindowHelper::onScreenWindows({}, {WindowLayer::apps});
    ASSERT_EQ(windows.size(), 2u);  // the entry without bounds has no layer
    EXPECT_EQ(windows[0].frame, DesktopRect(0, 20, 0, 0));
    EXPECT_EQ(windows[0].ownerPid, 5);
    EXPECT_EQ(windows[1].ownerPid, std::nullopt);
    EXPECT_EQ(windows[1].ownerName, std::nullopt);
    EXPECT_EQ(windows[1].layer, 0);
}

TEST_F(WindowHelperTests, FiltersByOwnerAndLayer) {
    desktop.addWindowListEntry(entry("Dock", 1, 20));
    desktop.addWindowListEntry(entry("Mail", 2, 20));
    desktop.addWindowListEntry(entry("Mail", 2, 0));
    desktop.addWindowListEntry(entry("Clock", 3, 25));
    Json unnamed = entry("", 4, 0);
    unnamed.erase("kCGWindowOwnerName");
    desktop.addWindowListEntry(unnamed);

    const auto owners = [](const std::vector<Window>& windows) {
        std::vector<std::string> names;
        for (const auto& w : windows) names.push_back(w.ownerName.value_or("-") + "@" + std::to_string(*w.layer));
        return names;
    };
    EXPECT_EQ(owners(WindowHelper::onScreenWindows({"Dock"}, {WindowLayer::dock, WindowLayer::apps})),
              (std::vector<std::string>{"Mail@20", "Mail@0", "-@0"}));
    EXPECT_EQ(owners(WindowHelper::onScreenWindows({"Dock", ""}, {WindowLayer::apps})),
              (std::vector<std::string>{"Mail@0"}));
    EXPECT_EQ(owners(WindowHelper::onScreenWindows({}, {WindowLayer::menuBarExtra})),
              (std::vector<std::string>{"Clock@25"}));
    EXPECT_TRUE(WindowHelper::onScreenWindows({}, {}).empty());
}

TEST_F(WindowHelperTests, NoListMeansNoWindows) {
    desktop.addWindowListEntry(entry("Mail", 2, 0));
    desktop.setWindowListAvailable(false);
    EXPECT_TRUE(WindowHelper::onScreenWindows({}, {WindowLayer::apps}).empty());
}

TEST_F(WindowHelperTests, WindowsOfOneApplication) {
    const auto settings = application("com.apple.systempreferences", 77);
    desktop.addWindowListEntry(entry("System Settings", 77, 0));
    desktop.addWindowListEntry(entry("Mail", 2, 0));
    const auto all = WindowHelper::onScreenWindows({}, {WindowLayer::apps});
    ASSERT_EQ(WindowHelper::windows(all, settings).size(), 1u);
    EXPECT_EQ(WindowHelper::windows(all, settings)[0].ownerName, "System Settings");

    const auto other = application("com.example", 99);
    EXPECT_TRUE(WindowHelper::windows(all, other).empty());
    EXPECT_TRUE(WindowHelper::windows(all, nullptr).empty());
    EXPECT_TRUE(WindowHelper::windows(std::nullopt, settings).empty());
}

}  // namespace
}  // namespace Scribora
