/*
 * Registers sample views under names starting with "components.", each built by a closure only
 * when it is called. The two helpers supply the content for the shimmer and styled text entries,
 * and the player entries differ in resource, size and background.
 */
#include "Scribora/ui-components/PlayerView.hpp"
#include "Scribora/ui-components/ShimmerViewContainer.hpp"
#include "Scribora/ui-components/StyledText.hpp"
#include "platform/ui/Preview.hpp"

// The looping videos, the shimmer over a teaser-sized line and styled text.

namespace Scribora {
namespace {

namespace ui = platform::ui;
using platform::foundation::AttributedString;

// The 320 by 40 frame matches the size given where the shimmer preview is registered. The padding
// is applied inside that frame, leaving 320 - 2 * 12 = 296 for the row. The text keeps its full
// width, and the spacer takes what is left.
ui::View teaser() {
    return ui::HStack(ui::VerticalAlignment::center, 8, {
                          ui::SystemImage("sparkles").foregroundColor(ui::Color::purple()),
                          ui::Text("Reply suggestions are ready").font(ui::Font::system(13, ui::FontWeight::semibold)).fixedSize(true, false),
                          ui::Spacer(),
                      })
        .padding(ui::Edges::horizontal, 12)
        .frame(320, 40)
        .background(ui::Color::hex(0xEEF0FF), ui::Shape::roundedRectangle(10));
}

// Joins four runs: one without attributes, one with a single style, one with two styles and an
// extra attribute that is an int and not a TextStyle, and a plain tail. The tail makes the text
// too long for one line at width 200, so wrapping across run borders shows. With the padding
// outside the frame, the sample is 200 + 2 * 10 = 220 wide.
ui::View styledSample() {
    AttributedString text(std::string_view("Plain, "));
    AttributedString bold(std::string_view("bold, "), {{"strong", TextStyle{"strong", [](ui::View v) { return v.bold(); }}}});
    AttributedString both(std::string_view("bold and red"),
                          {{"strong", TextStyle{"strong", [](ui::View v) { return v.bold(); }}},
                           {"tint", TextStyle{"tint", [](ui::View v) { return v.foregroundColor(ui::Color::red()); }}},
                           {"other", 42}});
    text.append(bold);
    text.append(both);
    text.append(AttributedString(std::string_view(", and the runs wrap as one text across the lines.")));
    return StyledText{text}.body().frame(200, std::nullopt, ui::Alignment::leading()).padding(10);
}

// The "player-missing" entry names a resource meant not to be found, which exercises the path
// where PlayerUIView returns early and has no player.
const ui::PreviewRegistration playerAndTextPreviews[] = {
    ui::PreviewRegistration{{"components.player-mail-reply-light", [] { return PlayerView{"mail_reply_icon_light", "mov"}.body().frame(16, 16); }, {16, 16}}},
    ui::PreviewRegistration{{"components.player-mail-reply-dark",
                             [] { return PlayerView{"mail_reply_icon_dark", "mov"}.body().frame(16, 16).background(ui::Color::hex(0x1E1F24)); },
                             {16, 16}, ui::ColorScheme::dark}},
    ui::PreviewRegistration{{"components.player-onboarding", [] { return PlayerView{"onboarding_step_1", "mp4"}.body().frame(200, 100); }, {200, 100}}},
    ui::PreviewRegistration{{"components.player-onboarding-ventura",
                             [] { return PlayerView{"onboarding_step_1_ventura", "mp4"}.body().frame(100, 100); }, {100, 100}}},
    ui::PreviewRegistration{{"components.player-missing", [] { return PlayerView{"no_such_video", "mov"}.body().frame(40, 40); }, {40, 40}}},
    ui::PreviewRegistration{{"components.shimmer",
                             [] {
                                 // The opacity is applied last, so it dims the teaser and the
                                 // shimmer together.
                                 return ShimmerViewContainer(teaser(), ShimmerViewContainer::shimmerFunction(), 2.4, 20, 0.8).body().opacity(0.8);
                             },
                             {320, 40}}},
    ui::PreviewRegistration{{"components.styled-text", [] { return styledSample(); }}},
};

}  // namespace
}  // namespace Scribora
