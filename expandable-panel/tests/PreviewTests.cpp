#include "platform/ui/Preview.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ExpandablePanel {
namespace {

TEST(ExpandablePanelPreviewsTest, EveryViewHasItsPreviews) {
    EXPECT_THAT(platform::ui::PreviewRegistry::shared().names(),
                ::testing::IsSupersetOf({"expandable-panel.collapsed-leading", "expandable-panel.expanded-leading",
                                         "expandable-panel.collapsed-trailing", "expandable-panel.expanded-trailing",
                                         "expandable-panel.no-shadow", "pill-menu.closed", "pill-menu.open"}));
}

}  // namespace
}  // namespace ExpandablePanel
