// The widget's checking indicator while its ring turns, at scale 2: each
// iteration moves the clock on by one frame (1/30 s), so the timeline asks
// for a new body, and the indicator is evaluated, laid out and drawn. Beside
// it the bare drawing of the same picture with cairo by hand: the rounded
// fill and the ring's sweep of white stroked along the outline.
#include "Scribora/widget/WidgetButtonCheckingIndicator.hpp"
#include "bench/TimedBesideBareWork.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <cstdint>

namespace {

namespace ui = platform::ui;
using namespace std::chrono_literals;
using Model = Scribora::CheckingIndicatorViewModel;

constexpr double kScale = 2;
constexpr int kPixels = 48;

// The trailing-rounded outline of the indicator.
void outline(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 12, 0);
    cairo_arc(cr, 12, 12, 12, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, 0, 24);
    cairo_close_path(cr);
}

void bareIndicator(double angleDegrees, cairo_surface_t* sweep) {
    // The sweep's pixels: white from 5 % to 50 % opacity round the centre.
    cairo_surface_flush(sweep);
    auto* data = cairo_image_surface_get_data(sweep);
    const int stride = cairo_image_surface_get_stride(sweep);
    const double start = angleDegrees * M_PI / 180;
    for (int y = 0; y < kPixels; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < kPixels; ++x) {
            double a = std::atan2((y + 0.5) / kScale - 12, (x + 0.5) / kScale - 12) - start;
            a = std::fmod(a, 2 * M_PI);
            if (a < 0) a += 2 * M_PI;
            const double t = a / (2 * M_PI);
            const double alpha = t < 0.3 ? 0.05 + t / 0.3 * 0.04 : t < 0.6 ? 0.09 + (t - 0.3) / 0.3 * 0.01 : 0.1 + (t - 0.6) / 0.4 * 0.4;
            const auto v = std::uint32_t(alpha * 255 + 0.5);
            row[x] = (v << 24) | (v << 16) | (v << 8) | v;
        }
    }
    cairo_surface_mark_dirty(sweep);

    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPixels, kPixels);
    cairo_t* cr = cairo_create(target);
    cairo_scale(cr, kScale, kScale);
    outline(cr);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.9);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    outline(cr);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(sweep);
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, kScale, kScale);
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_set_source(cr, pattern);
    cairo_stroke(cr);
    cairo_pattern_destroy(pattern);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
    cairo_surface_destroy(target);
}

void BM_TurningIndicatorFrameBesideBareDrawing(benchmark::State& state) {
    platform::runtime::TestLoop loop;
    auto model = std::make_shared<Model>();
    model->uiState = Model::CheckIndicatorState{Model::IndicationStyle::brandIcon, 0, false, true};
    ui::ViewHost host(
        [model] {
            return Scribora::WidgetButtonCheckingIndicator{Scribora::WidgetRounding::trailing, [] {}, [] {},
                                                           [model] { return model; }}
                .body();
        },
        {24, 24});
    host.render(kScale);  // images and fonts load on the first render
    cairo_surface_t* sweep = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPixels, kPixels);
    double angle = 0;
    bench_support::timeBesideBareWork(
        state,
        [&] {
            loop.advance(33ms);
            host.update();
            benchmark::DoNotOptimize(host.render(kScale));
        },
        [&] {
            angle = std::fmod(angle + 20, 360);
            bareIndicator(angle, sweep);
        });
    cairo_surface_destroy(sweep);
}
BENCHMARK(BM_TurningIndicatorFrameBesideBareDrawing)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
