/*
 * Builds the headline-over-explanation pair as a free function, so that both the error view here
 * and the rate-limit notice can use it.
 */
#include "Scribora/selection-tools/ToolBoxErrorView.hpp"

namespace Scribora {

using namespace platform::ui;

View toolCardNoticeTexts(const std::string& title, const std::string& description) {
    return VStack(HorizontalAlignment::center, 4, {
        Text(title).font(Font::custom("OpenSans-SemiBold", 14)).foregroundColor(Color::asset("color-text-default")),
        Text(description)
            .font(Font::custom("OpenSans-Regular", 12))
            .foregroundColor(Color::asset("color-text-subtle"))
            .multilineTextAlignment(TextAlignment::center),
    });
}

// Padding and identifier are added here, not in the pair, so that another notice can choose its
// own.
View ToolBoxErrorView::body() const { return toolCardNoticeTexts(title, description).padding().accessibilityIdentifier("ToolBoxErrorView"); }

}  // namespace Scribora
