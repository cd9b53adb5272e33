#include "Scribora/mail-reply/SmartReplySingleQuestionOptionsView.hpp"

#include "platform/foundation/Text.hpp"
#include "platform/runtime/Task.hpp"

namespace Scribora {

using namespace platform::ui;

View SmartReplySingleQuestionOptionsView::body() const {
    ViewList buttons;
    for (std::size_t index = 0; index < replyOptions.size(); ++index) {
        buttons.push_back(OptionButton{MailSmartReplyController::shared(), replyOptions[index], static_cast<int>(index), false}
                              .body()
                              .id(std::to_string(index)));
    }
    return ScrollView(Axes::vertical, VStack(HorizontalAlignment::center, 8, std::move(buttons)).padding(8), true);
}

View SmartReplySingleQuestionOptionsView::OptionButton::body() const {
    auto* controller = &smartReplyController;
    const auto option = replyOption;
    const int position = index;
    return WithState<bool>(isHovered, [controller, option, position](Binding<bool> hovered) {
        const bool isHover = hovered.get();
        const Font font = Font::custom("OpenSans-SemiBold", 12);
        const auto shape = Shape::roundedRectangle(4, RoundedCornerStyle::continuous);
        const View label =
            VStack(HorizontalAlignment::leading, 2,
                   {
                       HStack(VerticalAlignment::center, std::nullopt,
                              {Text(option.title).font(font).lineLimit(1).truncationMode(TruncationMode::tail), Spacer(),
                               Image("icon_arrow_right")
                                   .renderingMode(ImageRenderingMode::templated)
                                   .foregroundColor(Color::asset("color-icon-default"))}),
                       Text(option.summary)
                           .font(font)
                           .lineLimit(1)
                           .truncationMode(TruncationMode::tail)
                           .foregroundColor(Color::asset("color-text-subtle")),
                   })
                .padding(8)
                .contentShape(shape)
                .background(ShapeStyle(isHover ? Color::asset("color-overlay-neutral-subtle") : Color::clear()), shape)
                .overlay(Stroke(shape,
                                ShapeStyle(Color::asset(isHover ? "color-border-selected" : "color-border-subtle")),
                                StrokeStyle{.lineWidth = 1}));
        return Button(label,
                      [controller, option, position] {
                          (void)platform::runtime::spawn(
                              platform::runtime::Executor::main(), [controller, option, position]() -> platform::runtime::Task<void> {
                                  auto applying = controller->applySmartReply(platform::foundation::toUtf16(option.emailText),
                                                                              "clicked-submit-single-follow-up", position);
                                  co_await applying;
                              });
                      })
            .buttonStyle(ButtonStyles::plain())
            .onHover([hovered](bool inside) { withAnimation([&] { hovered.set(inside); }); })
            .accessibilityIdentifier("MailSmartReplyOption" + std::to_string(position));
    });
}

}  // namespace Scribora
