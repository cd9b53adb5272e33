// The shared button styles as a card redraws them: a grid of 28 styled
// buttons (four styles by seven themes) evaluated and laid out again, and
// drawn. Beside it, the bare work the styles wrap: the same labels with the
// same padding, fill, clip, outline and opacity put on by hand, without the
// hover state and its tracking; and the ratio of the two.
#include "Scribora/ui-components/ButtonStyles.hpp"
#include "bench/TimedBesideBareWork.hpp"
#include "bench/ViewHostPass.hpp"
#include "platform/ui/Host.hpp"

#include <benchmark/benchmark.h>

namespace {

namespace ui = platform::ui;
using namespace Scribora;

constexpr ButtonTheme kThemes[] = {ButtonTheme::brand,       ButtonTheme::text,    ButtonTheme::inversed, ButtonTheme::highlight,
                                   ButtonTheme::destructive, ButtonTheme::warning, ButtonTheme::error};

std::vector<ButtonModifier> modifiersOfEveryStyle() {
    std::vector<ButtonModifier> all;
    for (ButtonTheme theme : kThemes) {
        all.push_back(PrimaryButton{ButtonSize::standard, theme, false}.modifier());
        all.push_back(SecondaryButton{ButtonSize::standard, theme, false}.modifier());
        all.push_back(PlainButton{ButtonSize::small, theme, false}.modifier());
        all.push_back(LoadingButton{ButtonSize::small, theme, false}.modifier());
    }
    return all;
}

ui::View grid(bool styled) {
    static const auto modifiers = modifiersOfEveryStyle();
    ui::ViewList rows;
    for (std::size_t row = 0; row < modifiers.size(); row += 4) {
        ui::ViewList cells;
        for (std::size_t k = row; k < row + 4; ++k) {
            const auto& modifier = modifiers[k];
            ui::View label = ui::Text("Continue");
            cells.push_back(styled ? ui::Button(label, [] {}).buttonStyle(ui::ButtonStyle{
                                         "styled", [modifier](const ui::ButtonConfiguration& c) { return modifier.apply(c.label); }})
                                   : ui::Button(modifier.body(label, false), [] {}).buttonStyle(ui::ButtonStyles::plain()));
        }
        rows.push_back(ui::HStack(ui::VerticalAlignment::center, 8, std::move(cells)));
    }
    return ui::VStack(ui::HorizontalAlignment::leading, 8, std::move(rows));
}

// 0: evaluate and lay out again; 1: draw.
void ButtonGrid(benchmark::State& state) {
    const bool draw = state.range(0) == 1;
    ui::ViewHost styled([] { return grid(true); }, {900, 400});
    ui::ViewHost bare([] { return grid(false); }, {900, 400});
    bench_support::timeBesideBareWork(state, [&] { bench_support::evaluateOrDraw(styled, draw); },
                                      [&] { bench_support::evaluateOrDraw(bare, draw); });
}
BENCHMARK(ButtonGrid)->ArgName("draw")->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
