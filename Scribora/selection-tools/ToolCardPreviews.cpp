// Named previews of the tool cards and what their body shows for each
// status, at the size a card has, for tools/render-preview.

#include "Scribora/selection-tools/AIToolCardState.hpp"
#include "Scribora/selection-tools/AIToolCardView.hpp"
#include "Scribora/selection-tools/HorizontalSelectorMenu.hpp"
#include "Scribora/selection-tools/SkeletonLoadingView.hpp"
#include "Scribora/selection-tools/ToolCardContentView.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/Preview.hpp"

#include <chrono>
#include <map>
#include <memory>

namespace Scribora {
namespace {

using namespace platform::ui;
using namespace std::chrono_literals;

constexpr Size kToolCardContentPreviewSize{360, 200};

// Shows the card's body without header or footer. The closure keeps its own copy of the status, so
// the preview can be built long after its registration.
Preview toolCardContentPreview(std::string name, CoreToolStatus status, platform::runtime::Duration settle = {}) {
    return Preview{"tools.content." + std::move(name),
                   [status] {
                       return ToolCardContentView{status, true, nullptr, nullptr}.body().background(
                           Color::asset("color-bgnd-default"));
                   },
                   kToolCardContentPreviewSize, ColorScheme::light, {}, settle};
}

constexpr Size kToolCardPreviewSize{400, 260};

// An AI tool card over a state of its own that shows `status`.
Preview aiToolCardPreview(std::string name, CoreToolStatus status, platform::runtime::Duration settle = {}) {
    // The prefix differs from the one for bodies, so a short name can serve both: "loading" gives
    // tools.ai-tool-card.loading here and tools.content.loading above.
    return Preview{"tools.ai-tool-card." + std::move(name),
                   [status] {
                       // The view is given the state object itself, not the shared pointer, so
                       // something must own the state for as long as the view lives; this map does
                       // so until the program ends. The key is the status description: two
                       // previews with equal descriptions would share one state, with the status
                       // of whichever was built first.
                       static std::map<std::string, std::shared_ptr<AIToolCardState>> states;
                       auto& state = states[status.description()];
                       if (!state) {
                           // Filled in once. When the preview is built again, it finds the state
                           // as the earlier build left it, including changes made through the
                           // card.
                           state = std::make_shared<AIToolCardState>();
                           state->toolDefinition = ToolDefinition::fixGrammar();
                           state->status = status;
                       }
                       return AIToolCardView{*state, [] {}}.body();
                   },
                   kToolCardPreviewSize, ColorScheme::light, {}, settle};
}

View selectorPreview() {
    // Static, so the items are made once and outlive the returned view however the menu holds
    // them.
    static std::vector<HorizontalSelectorMenuItem> items{
        {"standard", "standard", "Standard"}, {"fluent", "fluent", "Fluent"}, {"formal", "formal", "Formal"},
        {"academic", "academic", "Academic"}, {"simple", "simple", "Simple"}, {"creative", "creative", "Creative"}};
    // The 32 equals the height of the 400 by 32 size this preview is registered with, and "fluent"
    // names the second item above.
    return HorizontalSelectorMenu{3, 32, items, "fluent", "fluent", nullptr, std::nullopt, std::nullopt}.body().background(
        Color::asset("color-bgnd-default"));
}

// The constructors run during static initialization. The 2s of the loading entries lies within the
// skeleton's 3-second sweep, so the band is caught on its way. The selector entry passes a step
// that works on the built host, because its picture depends on the pointer and not on time.
const PreviewRegistration toolCardContentPreviews[] = {
    PreviewRegistration(aiToolCardPreview("loading", CoreToolStatus::loading(), 2s)),
    PreviewRegistration(aiToolCardPreview(
        "diff", CoreToolStatus::proposal("Their going to the park tomorow.", "They're going to the park tomorrow."), 2s)),
    PreviewRegistration(aiToolCardPreview("error", CoreToolStatus::error())),
    PreviewRegistration(aiToolCardPreview("limit", CoreToolStatus::aiToolsCharactersLimitReached())),
    PreviewRegistration(Preview{"tools.selector", selectorPreview, {400, 32}, ColorScheme::light,
                                [](ViewHost& host) {
                                    // The lookup can come back empty; the preview is then drawn
                                    // without a hover.
                                    if (auto more = host.find(Query::byIdentifier("more"))) more->hover();
                                }}),
    PreviewRegistration(toolCardContentPreview("loading", CoreToolStatus::loading(), 2s)),
    PreviewRegistration(toolCardContentPreview(
        "result-diff", CoreToolStatus::proposal("Their going to the park tomorow.", "They're going to the park tomorrow."), 2s)),
    PreviewRegistration(toolCardContentPreview("result-revealing",
                                               CoreToolStatus::proposal("", "A result uncovered from the top.\nHalf way down "
                                                                            "its soft edge still hides the rest.\nLast line."),
                                               500ms)),
    PreviewRegistration(toolCardContentPreview("error", CoreToolStatus::error())),
    PreviewRegistration(toolCardContentPreview("unsupported-language", CoreToolStatus::unsupportedLanguage("xx"))),
    PreviewRegistration(toolCardContentPreview("too-many-requests", CoreToolStatus::tooManyRequests())),
    PreviewRegistration(toolCardContentPreview("free-limit", CoreToolStatus::freeUserCharactersLimitReached())),
    PreviewRegistration(toolCardContentPreview("limit", CoreToolStatus::premiumCharactersLimitReached())),
    PreviewRegistration(Preview{"tools.skeleton.assistant",
                                [] { return SkeletonLoadingView{3, 89, 16, false, true}.body(); },
                                {360, 360}, ColorScheme::light, {}, 1500ms}),
};

}  // namespace
}  // namespace Scribora
