// The correction card's action rows as the card redraws them while the
// pointer moves over it: three rows evaluated and laid out again, and drawn.
// Beside them, the bare work the row wraps: the same icon, label, padding,
// fill and clip put together by hand in a plain button, without the hover
// state and its tracking; and the ratio of the two.
#include "Scribora/app-shell/AssetCatalogue.hpp"
#include "Scribora/focus-tracking/CorrectionActionButton.hpp"
#include "Scribora/settings-store/AppFonts.hpp"
#include "bench/TimedBesideBareWork.hpp"
#include "bench/ViewHostPass.hpp"
#include "platform/ui/Host.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

namespace ui = platform::ui;
using namespace Scribora;

const char* const kLabels[] = {"Ignore", "Add to dictionary", "Open more options for this suggestion in the editor"};

ui::View rows(bool ours) {
    const ui::Color tint = ColorResource::colorIconSubtle().color();
    ui::ViewList list;
    for (const char* label : kLabels) {
        if (ours) {
            list.push_back(CorrectionActionButton{label, ImageResource::iconIgnore(), [] {}, tint}.body());
            continue;
        }
        ui::View row = ui::HStack(ui::VerticalAlignment::center, 8,
                                  {ImageResource::iconIgnore()
                                       .image()
                                       .resizable()
                                       .renderingMode(ui::ImageRenderingMode::templated)
                                       .foregroundColor(tint)
                                       .frame(16, 16),
                                   ui::Text(label)
                                       .font(AppFont::openSansSemiBold14())
                                       .frame(ui::FrameOptions{.maxWidth = ui::kInfinity,
                                                               .alignment = ui::Alignment::leading()})})
                           .foregroundColor(ColorResource::colorTextSubtle().color())
                           .padding(ui::EdgeInsets{4, 8, 4, 16})
                           .background(ColorResource::colorBgndDefault().color())
                           .clipShape(ui::Shape::roundedRectangle(4, ui::RoundedCornerStyle::continuous));
        list.push_back(ui::Button(row, [] {}).buttonStyle(ui::ButtonStyles::plain()));
    }
    return ui::VStack(ui::HorizontalAlignment::leading, 2, std::move(list));
}

// 0: evaluate and lay out again; 1: draw.
void CorrectionActionRows(benchmark::State& state) {
    if (const auto catalogue = AssetCatalogue::load(std::filesystem::path(SCRIBORA_APP_RESOURCES) / "Assets.json")) {
        catalogue->installInViewLayer();
    }
    const bool draw = state.range(0) == 1;
    ui::ViewHost ours([] { return rows(true); }, {260, 130});
    ui::ViewHost bare([] { return rows(false); }, {260, 130});
    bench_support::timeBesideBareWork(state, [&] { bench_support::evaluateOrDraw(ours, draw); },
                                      [&] { bench_support::evaluateOrDraw(bare, draw); });
}
BENCHMARK(CorrectionActionRows)->ArgName("draw")->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
