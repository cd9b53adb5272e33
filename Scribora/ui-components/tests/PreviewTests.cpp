/*
 * Hosts button previews and compares their fills with the asset catalogue, with and without hover,
 * then checks that a list of preview names is registered. HostedPreview does its setup in the
 * constructor and leaves `host` null for an unknown name, so a test must assert on `host` before
 * it calls fillOf.
 */
#include "Scribora/ui-components/tests/ComponentsTest.hpp"
#include "platform/ui/Preview.hpp"

#include <gtest/gtest.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;

// A preview hosted the way the render-preview command hosts it.
struct HostedPreview {
    explicit HostedPreview(const std::string& name) : preview(ui::PreviewRegistry::shared().find(name)) {
        EXPECT_TRUE(preview) << name;
        // An ASSERT macro returns from its function and cannot be used in a constructor; leaving
        // early with a null host lets the test stop itself.
        if (!preview) return;
        host = std::make_unique<ui::ViewHost>(preview->body, preview->size);
        host->sizeToFit();
        // Runs after sizeToFit, so that whatever it does to the host happens on the final layout.
        if (preview->prepare) preview->prepare(*host);
    }
    ui::Bitmap::Pixel fillOf(const std::string& identifier) {
        const auto frame = host->find(identifier)->frame;
        // Six points in from the left edge at half height, which keeps the sample on the fill and
        // away from the corners.
        return pixelAt(host->render(), {frame.x + 6, frame.midY()});
    }
    // Points at the registry's own entry and is null when the name is unknown.
    const ui::Preview* preview;
    std::unique_ptr<ui::ViewHost> host;
};

TEST_F(ComponentsTest, ButtonPreviewsDrawInTheCataloguesColoursHoveredOrNot) {
    HostedPreview plain("components.buttons");
    ASSERT_TRUE(plain.host);
    EXPECT_TRUE(showsColor(plain.fillOf("Primary-brand"), assetColor("color-bgnd-brand-default")));
    EXPECT_TRUE(showsColor(plain.fillOf("Loading-text"), assetColor("color-bgnd-disabled")));

    HostedPreview hovered("components.buttons-hovered");
    ASSERT_TRUE(hovered.host);
    EXPECT_TRUE(showsColor(hovered.fillOf("Primary-brand"), assetColor("color-brand-bold")));
    // A second button in the same preview keeps its resting colour, so the hover is not applied to
    // the whole preview.
    EXPECT_TRUE(showsColor(hovered.fillOf("Primary-text"), assetColor("color-text-default"))) << "only the hovered one";
}

TEST_F(ComponentsTest, EveryComponentPreviewIsListed) {
    const auto names = ui::PreviewRegistry::shared().names();
    for (const char* name : {"components.buttons", "components.badges", "components.custom-rounded-rectangle",
                             "components.header-footer-layout", "components.check-list", "components.circular-progress",
                             "components.line", "components.menu", "components.menu-detail", "components.background-blur",
                             "components.rating-prompt", "components.rating-prompt-popover", "components.rating-details",
                             "components.rating-details-popover", "components.rating-sent", "components.rating-sent-popover",
                             "components.rating-buttons-hovered", "components.rating-buttons-popover-hovered"}) {
        // EXPECT rather than ASSERT, so one run reports all the missing names.
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

}  // namespace
}  // namespace Scribora::testing
