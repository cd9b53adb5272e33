/*
 * Collects the rows from top to bottom and leaves out an absent header or footer, so with neither
 * the stack holds the content alone over the background.
 */
#include "Scribora/ui-components/ContentWithHeaderFooterLayout.hpp"

#include "Scribora/app-shell/AssetSymbols.hpp"

namespace Scribora {

namespace ui = platform::ui;

ui::View ContentWithHeaderFooterLayout::body() const {
    ui::ViewList rows;
    if (header) rows.push_back(*header);
    rows.push_back(content);
    if (footer) rows.push_back(*footer);
    return ui::VStack(ui::HorizontalAlignment::center, 0, std::move(rows))
        .background(backgroundColor.value_or(ColorResource::colorBgndDefault().color()));
}

}  // namespace Scribora
