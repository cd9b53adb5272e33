// The overlay's underline work, beside the bare work it wraps:
// - GeometryPass/N: N corrections as the checker builds them (each with its
//   text part of a few thousand characters and the engine's error) taken into
//   the focused display's overlay, filtered against the editor's bounds,
//   published, and the root view evaluated and laid out in its window's host;
//   the bare work converts and filters the same rectangles and lays out the
//   same number of plain coloured views in a host of the same size.
// - HitTest: the pointer of a move taken into overlay coordinates and the
//   correction under it picked among 1,000 drawn underlines (the last one
//   drawn); the bare work scans the same rectangles for the point.
#include "ContentParser/ParserChoice.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/menu-bar/UserMouseMonitor.hpp"
#include "Scribora/overlay-views/HighlightGeometry.hpp"
#include "Scribora/overlay-views/OverlayRootView.hpp"
#include "Scribora/overlay-views/UnderlineHitTester.hpp"
#include "Scribora/overlay-views/UnderlinesGeometry.hpp"
#include "TimedBesideBareWork.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"

#include <benchmark/benchmark.h>

namespace {

namespace ui = platform::ui;
using namespace Scribora;
using Display = ScreenOverlay::FocusElementGeometry::DisplayGeometry;

// The engine's error of one correction, with the fields a real match fills.
MXCore::TextError engineError(int index, std::int64_t start) {
    MXCore::TextError error;
    error.id = "match-" + std::to_string(index);
    error.start = start;
    error.length = 6;
    error.end = start + 6;
    error.originalPhrase = "mistak";
    error.contextPhrase = "a sentence with a mistak in its middle";
    error.longContextPhrase = "The sentence before it. A sentence with a mistak in its middle. The one after.";
    error.description = "Possible spelling mistake found.";
    error.shortDescription = "Spelling";
    error.rule.id = "SPELLING_RULE";
    error.rule.description = "Possible spelling mistake";
    error.rule.issueType = "misspelling";
    error.fixes = {MXCore::CoreReplacementProposal(std::string("mistake")),
                   MXCore::CoreReplacementProposal(std::string("mistook"))};
    error.language = {"en", "English"};
    return error;
}

struct OverlayScene {
    explicit OverlayScene(int count) {
        // One text part of 4,000 characters, as the parser gives the checker.
        const ContentParser::TextPart part(platform::accessibility::AXUIElement::forNode(1),
                                           std::u16string(4000, u'a'), std::nullopt, 0, 0, "AXTextArea",
                                           ContentParser::TextPartType::block, ContentParser::defaultSeparators());
        // Words of 6 to 13 characters on lines of 16 points; every tenth
        // runs onto the next line, every seventh lies outside the editor.
        for (int index = 0; index < count; ++index) {
            CorrectionProposal proposal;
            proposal.id = "match-" + std::to_string(index);
            proposal.type = RuleType::allCases()[static_cast<std::size_t>(index) % RuleType::count];
            proposal.textPart = part;
            proposal.coreProposal = engineError(index, index * 3 % 3990);
            proposal.text = proposal.coreProposal->originalPhrase;
            proposal.title = "Spelling mistake";
            proposal.message = proposal.coreProposal->description;
            proposal.replacements = proposal.coreProposal->fixes;
            proposal.contextPhrase = proposal.coreProposal->contextPhrase;
            proposal.parsedRange = {proposal.coreProposal->start, 6};
            const double x = 20 + (index % 12) * 110.0, y = 20 + (index / 12 % 50) * 16.0 + (index % 7 == 6 ? 900 : 0);
            proposal.bounds.push_back({x, y, 48.0 + 8 * (index % 8), 16});
            if (index % 10 == 9) proposal.bounds.push_back({20, y + 16, 40, 16});
            proposals.push_back(std::move(proposal));
        }
    }

    platform::runtime::TestLoop loop;
    platform::desktop::Desktop simulated;
    UserEventMonitor events;
    AXMonitor accessibility{events};
    UserEventHandler handler{accessibility};
    ScreenOverlay::DisplayLinkTimer timer;
    ScreenOverlay::ScreenConfigurationMonitor screens;
    ScreenOverlay::FocusElementGeometry focusGeometry{timer, screens};
    ProposalCardState cardState;
    // Proposals are set directly: the checker never reaches an engine.
    MXCoreTextFields textFields{nullptr};
    Checker checker{textFields};
    UnderlinesGeometry underlines{checker, focusGeometry, handler, cardState};
    HighlightGeometry highlights{focusGeometry, handler, cardState};
    // The primary screen of 1440 by 900 and an editor over most of it.
    std::optional<Display> display = Display::of(ScreenOverlay::ScreenInfo({0, 0, 1440, 900}, 1), 900);
    ui::Rect editorBounds{10, 10, 1420, 880};
    std::vector<CorrectionProposal> proposals;
};

void GeometryPass(benchmark::State& state) {
    OverlayScene scene(static_cast<int>(state.range(0)));
    ui::ViewHost host([&] { return OverlayRootView{scene.underlines, scene.highlights}.body(); }, {1440, 900});
    host.update();
    std::vector<std::vector<ui::Rect>> bareKept;
    ui::ViewHost bareHost(
        [&bareKept] {
            ui::ViewList views;
            for (const auto& rects : bareKept) {
                for (const auto& rect : rects) {
                    views.push_back(ui::View(ui::Color::rgb(0.9, 0.2, 0.2)).frame(rect.width, 2).offset(rect.x, rect.maxY() - 2));
                }
            }
            return ui::ZStack(ui::Alignment::topLeading(), std::move(views));
        },
        {1440, 900});
    bareHost.update();
    const auto none = ProposalCardState::ActiveProposal::none();
    std::size_t drawn = 0;
    bench_support::timeBesideBareWork(
        state,
        [&] {
            auto next = UnderlinesGeometry::underlinesFor(
                {scene.proposals, scene.display, scene.editorBounds, false, false, none});
            drawn = next.size();
            scene.underlines.underlines.set(std::move(next));
            host.update();
        },
        [&] {
            const auto& conversion = scene.display->conversion;
            std::vector<std::vector<ui::Rect>> kept;
            for (const auto& proposal : scene.proposals) {
                std::vector<ui::Rect> rects;
                bool inside = !proposal.bounds.empty();
                for (const auto& bound : proposal.bounds) {
                    const ui::Rect rect{(bound.minX() + conversion.offsetX) * conversion.scale,
                                        (bound.minY() + conversion.offsetY) * conversion.scale,
                                        bound.width() * conversion.scale, bound.height() * conversion.scale};
                    inside = inside && rect.minX() >= scene.editorBounds.minX() - 0.5 &&
                             rect.minY() >= scene.editorBounds.minY() - 0.5 &&
                             rect.maxX() <= scene.editorBounds.maxX() + 0.5 &&
                             rect.maxY() <= scene.editorBounds.maxY() + 0.5;
                    rects.push_back(rect);
                }
                if (inside) kept.push_back(std::move(rects));
            }
            bareKept = std::move(kept);
            bareHost.invalidate();
            bareHost.update();
        });
    state.counters["drawn"] = static_cast<double>(drawn);
}
BENCHMARK(GeometryPass)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void HitTest(benchmark::State& state) {
    OverlayScene scene(1000);
    const auto none = ProposalCardState::ActiveProposal::none();
    scene.underlines.underlines.set(
        UnderlinesGeometry::underlinesFor({scene.proposals, scene.display, scene.editorBounds, false, false, none}));
    const Underline& last = scene.underlines.underlines.get().back();
    const ui::Point target = last.rects.front().center();
    // A global move event at that point (platform coordinates: y up from the primary screen's bottom).
    platform::appkit::Event event;
    event.type = platform::appkit::EventType::mouseMoved;
    event.locationInWindow = {target.x, 900 - target.y};
    std::vector<ui::Rect> bareRects;
    for (const auto& underline : scene.underlines.underlines.get()) {
        bareRects.insert(bareRects.end(), underline.rects.begin(), underline.rects.end());
    }
    bench_support::timeBesideBareWork(
        state,
        [&] {
            const ui::Point point = UserMouseMonitor::clickLocation(event, scene.display);
            benchmark::DoNotOptimize(UnderlineHitTester::pick(scene.underlines, point));
        },
        [&] {
            const ui::Point point{event.locationInWindow.x, 900 - event.locationInWindow.y};
            const ui::Rect* hit = nullptr;
            for (const auto& rect : bareRects) {
                if (rect.contains(point)) {
                    hit = &rect;
                    break;
                }
            }
            benchmark::DoNotOptimize(hit);
        });
}
BENCHMARK(HitTest)->UseManualTime()->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
