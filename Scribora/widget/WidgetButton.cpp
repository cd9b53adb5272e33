/*
 * Draws one widget button from either an icon or a video. `body()` nests two readers, the
 * environment for whether the button is enabled and a local state for whether the pointer is over
 * it, and a change of either draws the button again. Both constructors fill the same variant, and
 * the drawing branches on it just once.
 */
#include "Scribora/widget/WidgetButton.hpp"

#include "platform/runtime/Executor.hpp"

namespace Scribora {
namespace {

namespace ui = platform::ui;

ui::LinearGradient highlightGradient() {
    return ui::LinearGradient::of({ui::Color::whiteColor().opacity(0.7), ui::Color::black().opacity(0.3)},
                                  ui::UnitPoint::top(), ui::UnitPoint::bottom());
}

}  // namespace

WidgetButton::WidgetButton(WidgetRounding rounding, Icon icon, std::function<void()> action)
    : rounding(rounding), content(std::move(icon)), action(std::move(action)), gradientColors(highlightGradient()) {}

WidgetButton::WidgetButton(WidgetRounding rounding, PlayerView video, std::function<void()> action)
    : rounding(rounding), content(std::move(video)), action(std::move(action)), gradientColors(highlightGradient()) {}

ui::View WidgetButton::body() const {
    // The closures below run after `body()` has returned, when a temporary button may be gone, so
    // they hold a copy instead of `this`.
    const WidgetButton button = *this;
    return ui::ReadEnvironment([button](const ui::EnvironmentValues& environment) {
        const bool isEnabled = environment.isEnabled;
        return ui::WithState<bool>(false, [button, isEnabled](ui::Binding<bool> isHovered) {
            // The two contents have different members, so the branch is chosen at compile time for
            // each type; an ordinary `if` would not compile.
            ui::View inner = std::visit(
                [&](const auto& content) -> ui::View {
                    using T = std::decay_t<decltype(content)>;
                    if constexpr (std::is_same_v<T, Icon>) {
                        return ui::Image(content.imageName)
                            .renderingMode(ui::ImageRenderingMode::templated)
                            .resizable()
                            .scaledToFit()
                            .foregroundColor(ui::Color::asset("color-text-default"));
                    } else {
                        // A player keeps its video: another video (the other scheme's) makes a new one.
                        return content.body().id(content.fileName + "." + content.fileExtension);
                    }
                },
                button.content);
            const ui::Color background =
                ui::Color::asset(isHovered.get() ? "color-bgnd-neutral-default" : "color-bgnd-default");
            // The radius is half the size, 12 for 24, so a rounded side becomes a half circle. The
            // 16 pt content leaves 4 pt free on each side, and only the content fades when
            // disabled, not the background.
            return ui::ZStack({
                       ui::View(background).clipShape(roundedCorners(button.rounding, button.size * 0.5).shape()),
                       inner.frame(button.iconSize, button.iconSize).opacity(isEnabled ? 1 : 0.5),
                   })
                .frame(button.size, button.size)
                .contentShape(ui::Shape::rectangle())
                .onTapGesture([isEnabled, action = button.action] {
                    // The action may be empty, and calling an empty `std::function` throws.
                    // `isEnabled` is the value from the evaluation that built this handler.
                    if (isEnabled && action) action();
                })
                .onHover([isHovered](bool inside) {
                    // Applied on the main loop's next pass, not inside the hover callback.
                    platform::runtime::Executor::main().post([isHovered, inside] { isHovered.set(inside); });
                });
        });
    });
}

}  // namespace Scribora
