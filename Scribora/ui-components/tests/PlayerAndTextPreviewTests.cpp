/*
 * Renders registered previews and counts their non-transparent pixels to prove that they draw
 * something, while the preview of a missing player clip must stay transparent.
 */
#include "Scribora/ui-components/tests/ComponentsTest.hpp"
#include "platform/ui/Preview.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;

TEST_F(ComponentsTest, ThePlayerShimmerAndTextPreviewsAreListedAndDraw) {
    for (const char* name : {"components.player-mail-reply-light", "components.player-mail-reply-dark", "components.player-onboarding",
                             "components.player-onboarding-ventura", "components.shimmer", "components.styled-text"}) {
        SCOPED_TRACE(name);
        const auto* preview = ui::PreviewRegistry::shared().find(name);
        ASSERT_TRUE(preview);
        ui::ViewHost host(preview->body, preview->size);
        // A preview registered with an empty size gives the host no area to draw in, so it takes
        // the size of its content first.
        if (preview->size == ui::Size{}) host.sizeToFit();
        auto bitmap = host.render();
        int opaque = 0;
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x) opaque += bitmap.at(x, y).a > 0;
        EXPECT_GT(opaque, 0) << "draws something";
    }
    const auto* missing = ui::PreviewRegistry::shared().find("components.player-missing");
    ASSERT_TRUE(missing);
    // No sizeToFit here, so the preview's own size has to cover the sampled point (20, 20).
    EXPECT_EQ(ui::ViewHost(missing->body, missing->size).render().at(20, 20).a, 0);
}

}  // namespace
}  // namespace Scribora::testing
