/*
 * Builds two sample trees and registers them under three names while static objects are
 * initialised. The registry keeps the builder functions, so a tree is made only when a preview's
 * body is called.
 */
#include "platform/ui/Preview.hpp"

// Samples of the layer's own views, so that a render can be checked by eye.

namespace platform::ui {
namespace {

View sampleCard() {
    Font title = Font::custom("OpenSans-SemiBold", 16);
    Font body = Font::custom("OpenSans-Regular", 13);
    // A radius of 16 exceeds half the height of a button under 32 points tall; it is then clamped
    // to that half and the ends become half circles.
    View button = Text("Accept")
                      .font(Font::custom("OpenSans-SemiBold", 14))
                      .foregroundColor(Color::whiteColor())
                      .padding(EdgeInsets{4, 12, 4, 12})
                      .background(Color::hex(0x2F6FEB))
                      .clipShape(Shape::roundedRectangle(16, RoundedCornerStyle::continuous));
    // The inner padding comes before the fixed width, so the content has 280 - 32 = 248 points.
    // The last padding lies outside the shadow and leaves it room.
    return VStack(HorizontalAlignment::leading, 8, {
               HStack(VerticalAlignment::center, 6, {SystemImage("sparkles").foregroundColor(Color::hex(0x2F6FEB)),
                                                     Text("Improve this sentence").font(title)}),
               Text("Scribora found a clearer way to say this. Accept the change or keep your words.")
                   .font(body)
                   .foregroundColor(Color::hex(0x555555))
                   .fixedSize(false, true),
               HStack({Spacer(), Button(Text("Dismiss").font(body), [] {}).buttonStyle(ButtonStyles::plain()),
                       Button(button, [] {}).buttonStyle(ButtonStyles::plain())}),
           })
        .padding(16)
        .frame({.width = 280})
        .background(Color::whiteColor(), Shape::roundedRectangle(12, RoundedCornerStyle::continuous))
        .shadow(Color::black().opacity(0.18), 6, 0, 2)
        .padding(12);
}

View sampleShapes() {
    // With 48 point sides, a continuous radius of 10 is below the 15.7 or so that smoothing
    // allows. The circle trimmed to 0.35 is a 126 degree arc from the trailing middle, stroked
    // without a fill.
    return HStack(VerticalAlignment::center, 12, {
               Fill(Shape::roundedRectangle(10, RoundedCornerStyle::continuous), Color::hex(0xFFB020)).frame(48, 48),
               Fill(Shape::unevenRoundedRectangle({20, 0, 0, 20}), Color::hex(0x20A060)).frame(48, 48),
               Fill(Shape::capsule(), Color::hex(0x2F6FEB)).frame(72, 28),
               ShapeView(Shape::circle().trim(0, 0.35), std::nullopt, Color::hex(0x7040C0),
                         {.lineWidth = 4, .lineCap = LineCap::round})
                   .frame(16, 16),
               SystemImage("checkmark.circle.fill").foregroundColor(Color::green()).font(Font::system(24)),
               SystemImage("exclamationmark.triangle.fill").foregroundColor(Color::orange()).font(Font::system(24)),
               Toggle("On", Binding<bool>::constant(true)).toggleStyle(ToggleStyle::switchStyle),
           })
        .padding(12);
}

PreviewRegistration card{{"ui.sample-card", sampleCard}};
PreviewRegistration shapes{{"ui.sample-shapes", sampleShapes}};
// The empty braces keep the size at zero so that the colour scheme can follow by position.
PreviewRegistration darkCard{{"ui.sample-card-dark", [] { return sampleCard(); }, {}, ColorScheme::dark}};

}  // namespace
}  // namespace platform::ui
