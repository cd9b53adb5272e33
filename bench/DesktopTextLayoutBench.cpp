// The simulated desktop's text layout beside pango's bare work on the same
// text: setting a text (ours also keeps every character's place), and looking
// up the rectangle of every character (ours from what it kept, pango's by its
// index-to-position query).

#include "TimedBesideBareWork.hpp"

#include "platform/desktop/TextLayout.hpp"

#include <pango/pangocairo.h>

#include <string>

namespace {

using platform::desktop::Rect;
using platform::desktop::TextLayout;

// Lines of prose, as an editor holds them, of about `bytes` characters.
std::u16string proseOfSize(std::size_t bytes) {
    static const std::u16string lines[] = {
        u"The meeting moved to Thursday, so bring the draft along with every open question.\n",
        u"Here is a speling mistake in view, and a sentence long enough to wrap at the edge of the area.\n",
        u"\n",
    };
    std::u16string text;
    for (std::size_t n = 0; text.size() < bytes; ++n) text += lines[n % 3];
    return text;
}

const Rect kEditorFrame(154, 132, 576, 640);

PangoContext* benchContext() {
    static PangoContext* context = [] {
        PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
        pango_cairo_context_set_resolution(made, 72);
        return made;
    }();
    return context;
}

// Pango alone: the same text, font and width, laid out.
PangoLayout* barePangoLayout(const std::string& utf8) {
    PangoLayout* layout = pango_layout_new(benchContext());
    PangoFontDescription* font = pango_font_description_from_string("Open Sans");
    pango_font_description_set_absolute_size(font, 12 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_width(layout, static_cast<int>(kEditorFrame.width() * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return layout;
}

// The prose is ASCII: its UTF-8 is its UTF-16 narrowed.
std::string asciiOf(const std::u16string& text) { return std::string(text.begin(), text.end()); }

void BM_DesktopTextLayoutSetting(benchmark::State& state) {
    const std::u16string text = proseOfSize(static_cast<std::size_t>(state.range(0)));
    const std::string utf8 = asciiOf(text);
    bench_support::timeBesideBareWork(
        state,
        [&] {
            TextLayout layout(text, kEditorFrame);
            benchmark::DoNotOptimize(layout.lines().size());
        },
        [&] { g_object_unref(barePangoLayout(utf8)); });
}
BENCHMARK(BM_DesktopTextLayoutSetting)->Arg(2 * 1024)->Arg(20 * 1024)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every character's rectangle: ours from what the layout kept, pango's by
// walking its laid-out characters.
void BM_DesktopTextLayoutEveryCharacterRect(benchmark::State& state) {
    const std::u16string text = proseOfSize(static_cast<std::size_t>(state.range(0)));
    const TextLayout layout(text, kEditorFrame);
    PangoLayout* bare = barePangoLayout(asciiOf(text));
    const auto length = static_cast<std::int64_t>(text.size());
    bench_support::timeBesideBareWork(
        state,
        [&] {
            for (std::int64_t index = 0; index < length; ++index) benchmark::DoNotOptimize(layout.characterRect(index));
        },
        [&] {
            PangoLayoutIter* iter = pango_layout_get_iter(bare);
            PangoRectangle rect;
            do {
                pango_layout_iter_get_char_extents(iter, &rect);
                benchmark::DoNotOptimize(rect);
            } while (pango_layout_iter_next_char(iter));
            pango_layout_iter_free(iter);
        });
    g_object_unref(bare);
}
BENCHMARK(BM_DesktopTextLayoutEveryCharacterRect)->Arg(2 * 1024)->Arg(20 * 1024)->UseManualTime()->Iterations(500)
    ->Unit(benchmark::kMicrosecond);

// One character's rectangle, as an accessibility bounds request asks for it:
// ours beside pango's index-to-position query, for 64 places over the text.
void BM_DesktopTextLayoutCharacterRectLookup(benchmark::State& state) {
    const std::u16string text = proseOfSize(static_cast<std::size_t>(state.range(0)));
    const TextLayout layout(text, kEditorFrame);
    PangoLayout* bare = barePangoLayout(asciiOf(text));
    const auto step = static_cast<std::int64_t>(text.size()) / 64;
    bench_support::timeBesideBareWork(
        state,
        [&] {
            for (std::int64_t index = 0; index < 64 * step; index += step) benchmark::DoNotOptimize(layout.characterRect(index));
        },
        [&] {
            PangoRectangle rect;
            for (std::int64_t index = 0; index < 64 * step; index += step) {
                pango_layout_index_to_pos(bare, static_cast<int>(index), &rect);
                benchmark::DoNotOptimize(rect);
            }
        });
    g_object_unref(bare);
}
// Ours takes nanoseconds: a fixed count keeps the bare side's time bounded.
BENCHMARK(BM_DesktopTextLayoutCharacterRectLookup)->Arg(2 * 1024)->Arg(20 * 1024)->UseManualTime()->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
