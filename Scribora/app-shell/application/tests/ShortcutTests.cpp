#include "Scribora/app-shell/application/ShortcutHandlers.hpp"
#include "Scribora/app-shell/application/tests/ApplicationTest.hpp"
#include "Scribora/settings-window/SettingsController.hpp"

namespace Scribora::testing {
namespace {

class ShortcutTest : public ApplicationTest {};

TEST_F(ShortcutTest, EachHandlerRunsItsActionOnALaterPass) {
    paraphrasingShortcutHandler()();
    correctionShortcutHandler()();
    correctionShortcutHandler()();
    EXPECT_EQ(SettingsController::shared().correctionShortcuts(), 0) << "the handler returns at once";
    loop.runUntilIdle();
    EXPECT_EQ(SettingsController::shared().paraphrasingShortcuts(), 1);
    EXPECT_EQ(SettingsController::shared().correctionShortcuts(), 2);
}

}  // namespace
}  // namespace Scribora::testing
