/*
 * Renders a tool's suggestion as scrollable text, either as it stands or as a coloured diff
 * against the input, and wraps it in the reveal animation.
 */
#include "Scribora/selection-tools/CoreToolResultView.hpp"

#include "Scribora/selection-tools/AnimatedResultsView.hpp"
#include "Scribora/settings-store/SimpleDiff.hpp"
#include "platform/foundation/Text.hpp"

namespace Scribora {

using namespace platform::ui;

View CoreToolResultView::body() const {
    View text = showDiff ? Text(SimpleDiff::diff(platform::foundation::toUtf16(inputText),
                                                 platform::foundation::toUtf16(suggestion),
                                                 Color::asset("color-brand-default")))
                         : Text(suggestion);
    text = text.font(Font::custom("OpenSans-Regular", 14))
               .padding(Edges::horizontal, 12)
               .padding(Edges::vertical, 8)
               .multilineTextAlignment(TextAlignment::leading)
               .frame(FrameOptions{.maxWidth = kInfinity, .maxHeight = kInfinity, .alignment = Alignment::leading()})
               .accessibilityIdentifier("CoreToolResultText");
    // The reveal wraps the scroll view, not the text inside it, so it runs over the visible height
    // however long the result is.
    return AnimatedResultsView{ScrollView(Axes::vertical, text, true), 80}.body().accessibilityIdentifier("CoreToolResultView");
}

}  // namespace Scribora
