// Named previews of the overlay's views for tools/render-preview: an
// underline of each kind, the active one, the sentence highlights, and the
// root view over a simulated editor.

#include "Scribora/overlay-views/HighlightsView.hpp"
#include "Scribora/overlay-views/OverlayRootView.hpp"
#include "Scribora/overlay-views/UnderlinesView.hpp"
#include "platform/desktop/DesktopDrawing.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/ui/ImageDrawing.hpp"
#include "platform/ui/Preview.hpp"

#include <nlohmann/json.hpp>

namespace Scribora {
namespace {

namespace ui = platform::ui;
namespace desktop = platform::desktop;

// The offset counts from the parent's top-left corner, so the result belongs in a stack aligned
// there, such as the one onPaper() makes.
ui::View sampleText(const std::string& text, const ui::Rect& rect) {
    return ui::Text(text)
        .font(ui::Font::custom("OpenSans-Regular", 13))
        .frame(rect.width, rect.height, ui::Alignment::leading())
        .offset(rect.x, rect.y);
}

// The white layer goes in at the front of the list, which puts it beneath all the others.
ui::View onPaper(ui::ViewList layers, ui::Size size) {
    layers.insert(layers.begin(), ui::View(ui::Color::whiteColor()));
    return ui::ZStack(ui::Alignment::topLeading(), std::move(layers)).frame(size.width, size.height);
}

ui::View underlineSample(RuleType type, bool isActive) {
    // On the 88 by 34 paper the word spans 12 to 76 across and 8 to 26 down, which leaves equal
    // margins of 12 at the sides and 8 above and below.
    const ui::Rect word{12, 8, 64, 18};
    const std::vector<Underline> drawn{{std::string(type.caseName()), type, {word}, isActive}};
    return onPaper({sampleText("mistake", word), UnderlinesView{drawn}.body()}, {88, 34});
}

ui::View highlightSample() {
    // The two rectangles touch, since 8 + 18 = 26, as the lines of one wrapped sentence do. The
    // range serves the view's identifier and does not affect where the fills stand.
    const std::vector<SentenceHighlight> drawn{{{0, 46}, {{8, 8, 172, 18}, {8, 26, 176, 18}}}};
    // HighlightsView holds a reference to drawn, so body() is called here while the vector is
    // alive. The fills come before the texts and are therefore drawn under them.
    return onPaper({HighlightsView{drawn}.body(), sampleText("The sentence that the card", {10, 8, 180, 18}),
                    sampleText("paraphrases, on two lines.", {10, 26, 180, 18})},
                   {200, 52});
}

// A small editor with three mistakes, the second of them shown on the card.
const nlohmann::json kEditor = nlohmann::json::parse(R"({
  "bundleIdentifier": "com.example.PlainEditor", "name": "Plain Editor",
  "windows": [{"id": "window", "title": "Letter.txt", "frame": [20, 20, 420, 140], "children": [
    {"id": "scroll", "role": "AXScrollArea", "frame": [20, 48, 420, 112], "children": [
      {"id": "body", "role": "AXTextArea", "frame": [26, 54, 392, 100], "layout": {"lineHeight": 16},
       "value": "This is an test of the the checker.\nHere is a speling mistake in view.\nThe last line is fine.",
       "focused": true},
      {"id": "scrollBar", "role": "AXScrollBar", "frame": [424, 48, 16, 112]}]}]}]
})");
// The window spans 20 to 440 across and 20 to 160 down, so this region leaves a margin of 20 on
// every side.
const ui::Rect kEditorRegion{0, 0, 460, 180};

// The order of the members matters: pid is initialized by loading the fixture into simulated,
// which must already exist.
struct EditorSample {
    desktop::Desktop simulated;
    desktop::ProcessId pid = desktop::loadFixture(simulated, kEditor);
};

// Built on first use and never deleted, so the picture's drawing handler can still reach it
// whenever it runs.
EditorSample& editorSample() {
    static auto* sample = new EditorSample();
    return *sample;
}

// Measures the mistakes in the simulated editor's own text layout, hands them to the shared
// underlines geometry, and lays the overlay's root view over a picture of that editor.
ui::View rootViewOverEditor() {
    auto& sample = editorSample();
    const auto body = *sample.simulated.find(sample.pid, "body");
    const auto layout = sample.simulated.layout(body);
    // The ranges count from the start of the whole text. The first line and its line break take up
    // 0 to 35, so the second line starts at 36 and "speling" at 46.
    const struct {
        const char* id;
        RuleType type;
        ContentParser::NSRange range;
    } mistakes[] = {{"an", RuleType::grammar, {8, 2}}, {"the-the", RuleType::style, {19, 7}},
                    {"speling", RuleType::spelling, {46, 7}}};
    std::vector<Underline> drawn;
    for (const auto& mistake : mistakes) {
        // The result is used without a check, so each range must lie inside the text. Changing the
        // editor's text means counting the ranges again.
        const auto cells = *layout->boundsForRange(mistake.range);
        // The region's top-left corner is the overlay's origin.
        const ui::Rect rect{cells.minX() - kEditorRegion.x, cells.minY() - kEditorRegion.y, cells.width(), cells.height()};
        // The size is read before the new element is added, so it equals 2 at the third mistake,
        // and "speling" is the active one.
        drawn.push_back({mistake.id, mistake.type, {rect}, drawn.size() == 2});
    }
    auto& underlines = UnderlinesGeometry::shared();
    // The geometry is shared and outlives this call, so building the preview again with the same
    // underlines publishes nothing.
    if (underlines.underlines.get() != drawn) underlines.underlines.set(drawn);

    ui::ImageAsset picture;
    picture.size = kEditorRegion.size();
    // The handler may run after this function has returned, so it captures nothing and fetches the
    // sample itself. Subtracting the bounds' origin keeps the desktop aligned with the region when
    // the picture is not drawn at 0, 0.
    picture.drawingHandler = [](ui::DrawingContext& context, ui::Rect bounds) {
        desktop::DesktopCanvas canvas(context.cairoContext(),
                                      {kEditorRegion.x - bounds.x, kEditorRegion.y - bounds.y, bounds.width, bounds.height},
                                      1);
        canvas.drawApplications(editorSample().simulated);
        return true;
    };
    // The picture comes first in the stack, so the underlines and highlights appear over the
    // editor.
    return ui::ZStack(ui::Alignment::topLeading(),
                      {ui::Image(picture), OverlayRootView{underlines, HighlightGeometry::shared()}.body()})
        .frame(kEditorRegion.width, kEditorRegion.height);
}

// Each entry pairs a name with a function that builds the view. The array stands after kEditor and
// kEditorRegion, which are therefore initialized before it.
ui::PreviewRegistration previews[] = {
    ui::PreviewRegistration{{"overlay.underline.spelling", [] { return underlineSample(RuleType::spelling, false); }}},
    ui::PreviewRegistration{{"overlay.underline.style", [] { return underlineSample(RuleType::style, false); }}},
    ui::PreviewRegistration{{"overlay.underline.punctuation", [] { return underlineSample(RuleType::punctuation, false); }}},
    ui::PreviewRegistration{{"overlay.underline.grammar", [] { return underlineSample(RuleType::grammar, false); }}},
    ui::PreviewRegistration{{"overlay.underline.picky", [] { return underlineSample(RuleType::picky, false); }}},
    ui::PreviewRegistration{{"overlay.underline.paraphrase", [] { return underlineSample(RuleType::paraphrase, false); }}},
    ui::PreviewRegistration{{"overlay.underline.recommendation",
                             [] { return underlineSample(RuleType::recommendation, false); }}},
    ui::PreviewRegistration{{"overlay.underline-active", [] { return underlineSample(RuleType::spelling, true); }}},
    ui::PreviewRegistration{{"overlay.highlights", highlightSample}},
    ui::PreviewRegistration{{"overlay.root-view", rootViewOverEditor}},
};

}  // namespace
}  // namespace Scribora
