/*
 * Registers a preview that shows each language variant's flag twice, plain and clipped to a
 * circle, above its code. The cells are gathered into one list first and then cut into rows. The
 * registration object at the end hands the builder function to the preview system when it is
 * constructed.
 */
#include "Scribora/settings-store/AppKitExtensions.hpp"
#include "Scribora/settings-store/SupportedLanguageVariant.hpp"
#include "platform/ui/Preview.hpp"

// Every flag of the language pickers as the catalogue ships it and as the
// pickers clip it to a circle, with the missing-flag image last.

namespace Scribora {
namespace {

namespace ui = platform::ui;

ui::View flagCell(const platform::appkit::Image& flag, const std::string& caption) {
    // The clipped image is square, so its square frame below keeps the circle round.
    const auto circle = clippedToCircle(flag);
    return ui::VStack(ui::HorizontalAlignment::center, 4,
                      {ui::HStack(ui::VerticalAlignment::center, 6,
                                  {flag.view().resizable().frame(36, 24), circle.view().resizable().frame(20, 20)}),
                       ui::Text(caption).font(ui::Font::custom("OpenSans-Regular", 10))})
        .frame(78, 46);
}

ui::View languageFlags() {
    ui::ViewList cells;
    for (const auto& variant : SupportedLanguageVariant::allCases()) {
        cells.push_back(flagCell(variant.flagImage(), std::string(variant.variantCode())));
    }
    // The cell is left out when no image has this name.
    if (auto missing = platform::appkit::Image::named("not_found")) cells.push_back(flagCell(*missing, "not_found"));

    constexpr std::size_t kColumns = 7;
    ui::ViewList rows;
    for (std::size_t start = 0; start < cells.size(); start += kColumns) {
        // The min keeps the last row within the list: 16 cells give rows starting at 0, 7 and 14,
        // the last with two cells.
        ui::ViewList row(cells.begin() + start, cells.begin() + std::min(cells.size(), start + kColumns));
        rows.push_back(ui::HStack(ui::VerticalAlignment::top, 4, std::move(row)));
    }
    return ui::VStack(ui::HorizontalAlignment::leading, 6, std::move(rows))
        .padding(12)
        .background(ui::Color::whiteColor());
}

ui::PreviewRegistration flags{{"settings.language-flags", languageFlags}};

}  // namespace
}  // namespace Scribora
