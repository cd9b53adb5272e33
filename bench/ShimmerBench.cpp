// One shimmer frame over the mail teaser's 320 × 40 points at scale 2: the
// content drawn off screen, shaded pixel by pixel through the layer effect
// and composited. Beside it, first the bare per-pixel work (the shimmer's
// maths over the 640 × 80 pixels of a buffer, called directly), then the
// same teaser drawn without the shimmer; and the ratios.
#include "Scribora/ui-components/ShimmerShader.hpp"
#include "Scribora/ui-components/ShimmerViewContainer.hpp"
#include "bench/TimedBesideBareWork.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

namespace ui = platform::ui;
using namespace std::chrono;

constexpr double kScale = 2;
constexpr int kPixelsWide = 640, kPixelsHigh = 80;

ui::View teaser() {
    return ui::HStack(ui::VerticalAlignment::center, 8, {
                          ui::SystemImage("sparkles").foregroundColor(ui::Color::purple()),
                          ui::Text("Reply suggestions are ready").fixedSize(true, false),
                          ui::Spacer(),
                      })
        .padding(ui::Edges::horizontal, 12)
        .frame(320, 40)
        .background(ui::Color::hex(0xEEF0FF), ui::Shape::roundedRectangle(10));
}

// Dates that leave 1.2 modulo 2.4 seconds: the band in the middle.
platform::runtime::WallTime halfwayThroughASweep() {
    return time_point_cast<platform::runtime::WallTime::duration>(sys_days{year{2001} / January / 1}) + milliseconds(24001200);
}

// The shimmer's maths over premultiplied pixels, as a hand-written loop would do it.
void bareShimmer(std::vector<std::uint32_t>& pixels) {
    const ui::Rect bounds{0, 0, 320, 40};
    for (int y = 0; y < kPixelsHigh; ++y)
        for (int x = 0; x < kPixelsWide; ++x) {
            std::uint32_t& px = pixels[std::size_t(y) * kPixelsWide + x];
            ui::RGBA c{((px >> 16) & 0xFF) / 255.0, ((px >> 8) & 0xFF) / 255.0, (px & 0xFF) / 255.0, (px >> 24) / 255.0};
            ui::RGBA out = Scribora::shimmer({(x + 0.5) / kScale, (y + 0.5) / kScale}, c, bounds, 0.5f, 20, 0.8f);
            px = (std::uint32_t(out.a * 255) << 24) | (std::uint32_t(out.r * out.a * 255) << 16) |
                 (std::uint32_t(out.g * out.a * 255) << 8) | std::uint32_t(out.b * out.a * 255);
        }
    benchmark::DoNotOptimize(pixels.data());
}

void BM_ShimmerFrameBesideBarePixelWork(benchmark::State& state) {
    platform::runtime::TestLoop loop(halfwayThroughASweep());
    ui::ViewHost host([] { return Scribora::ShimmerViewContainer(teaser(), Scribora::ShimmerViewContainer::shimmerFunction(), 2.4, 20, 0.8).body(); },
                      {320, 40});
    std::vector<std::uint32_t> pixels(std::size_t(kPixelsWide) * kPixelsHigh, 0xFFEEF0FFu);
    host.render(kScale);  // fonts load on the first render: keep that out of the figures
    bench_support::timeBesideBareWork(
        state, [&] { benchmark::DoNotOptimize(host.render(kScale)); }, [&] { bareShimmer(pixels); });
}
BENCHMARK(BM_ShimmerFrameBesideBarePixelWork)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ShimmerFrameBesideThePlainTeaser(benchmark::State& state) {
    platform::runtime::TestLoop loop(halfwayThroughASweep());
    ui::ViewHost shimmering([] { return Scribora::ShimmerViewContainer(teaser(), Scribora::ShimmerViewContainer::shimmerFunction(), 2.4, 20, 0.8).body(); },
                            {320, 40});
    ui::ViewHost plain([] { return teaser(); }, {320, 40});
    shimmering.render(kScale);
    plain.render(kScale);
    bench_support::timeBesideBareWork(
        state, [&] { benchmark::DoNotOptimize(shimmering.render(kScale)); }, [&] { benchmark::DoNotOptimize(plain.render(kScale)); });
}
BENCHMARK(BM_ShimmerFrameBesideThePlainTeaser)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
