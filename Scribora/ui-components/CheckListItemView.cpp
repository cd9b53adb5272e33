/*
 * Builds a check-list row whose text is held in view state. body() wraps the struct's text in a
 * shared pointer as the state's initial value, and the row reads it back through the binding, not
 * from the struct.
 */
#include "Scribora/ui-components/CheckListItemView.hpp"

#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/settings-store/AppFonts.hpp"

#include <memory>

namespace Scribora {

namespace ui = platform::ui;

ui::View CheckListItemView::body() const {
    // Kept as state: the row goes on showing its first text.
    using Kept = std::shared_ptr<const std::string>;
    // The lambda's parameter hides the member of the same name, so text.get() below yields the
    // kept pointer.
    return ui::WithState<Kept>(std::make_shared<const std::string>(text), [](ui::Binding<Kept> text) {
        // Top alignment keeps the icon level with the first line when the text wraps.
        return ui::HStack(ui::VerticalAlignment::top, kSpacing,
                          {ImageResource::iconCheckCircle()
                               .image()
                               .resizable()
                               .renderingMode(ui::ImageRenderingMode::templated)
                               .foregroundColor(ColorResource::colorIconSelected().color())
                               .frame(kIconSide, kIconSide),
                           ui::Text(*text.get())
                               .font(AppFont::openSansRegular14())
                               .foregroundColor(ColorResource::colorTextDefault().color())
                               .lineLimit(std::nullopt)
                               .multilineTextAlignment(ui::TextAlignment::leading)
                               .fixedSize(false, true)});
    });
}

}  // namespace Scribora
