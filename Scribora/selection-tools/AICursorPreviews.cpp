// Named previews of the AI cursor at the end of a line of text, compact and
// expanded, and of its call-to-action, for tools/render-preview.

#include "Scribora/selection-tools/AICursorView.hpp"
#include "Scribora/selection-tools/UseAICursorContentView.hpp"
#include "platform/ui/Preview.hpp"

namespace Scribora {
namespace {

using namespace platform::ui;

constexpr Size kCursorPreviewSize{320, 90};
// The line's last character ends here; the line is 20 points high.
constexpr double kLineEndX = 214;
constexpr double kLineTop = 20;
constexpr double kLineHeight = 20;

View cursorOverLine(bool expanded) {
    const double stackHeight = kLineHeight + 4;
    View compact = CompactCursorView(kLineHeight, 8, 1, true)
                       .frame(8, stackHeight)
                       .offset(kLineEndX - 4, kLineTop + kLineHeight + 4 - stackHeight / 2);
    ViewList layers{Text("The selected words end here.")
                        .font(Font::system(15))
                        .frame(std::nullopt, kLineHeight)
                        .offset(kLineEndX - 200, kLineTop),
                    compact};
    if (expanded) layers.push_back(UseAIButtonView().fixedSize().offset(kLineEndX, kLineTop + kLineHeight + 4));
    return ZStack(Alignment::topLeading(), std::move(layers))
        .frame(FrameOptions{.maxWidth = 1e9, .maxHeight = 1e9, .alignment = Alignment::topLeading()})
        .background(Color::asset("color-bgnd-default"));
}

const PreviewRegistration aiCursorPreviews[] = {
    PreviewRegistration(Preview{"ai-cursor.compact", [] { return cursorOverLine(false); }, kCursorPreviewSize}),
    PreviewRegistration(Preview{"ai-cursor.expanded", [] { return cursorOverLine(true); }, kCursorPreviewSize}),
    PreviewRegistration(Preview{"ai-cursor.use-ai-button", [] { return UseAIButtonView(); }, {120, 40}}),
};

}  // namespace
}  // namespace Scribora
