// Named previews of what a tool card's body shows for each status, at the
// size a card gives it, for tools/render-preview.

#include "Scribora/selection-tools/SkeletonLoadingView.hpp"
#include "Scribora/selection-tools/ToolCardContentView.hpp"
#include "platform/ui/Preview.hpp"

#include <chrono>

namespace Scribora {
namespace {

using namespace platform::ui;
using namespace std::chrono_literals;

constexpr Size kToolCardContentPreviewSize{360, 200};

// Puts "tools.content." before the name, so "error" becomes tools.content.error. The entries whose
// picture changes over time pass a settle time; the still notices leave it default-constructed.
Preview toolCardContentPreview(std::string name, CoreToolStatus status, platform::runtime::Duration settle = {}) {
    return Preview{"tools.content." + std::move(name),
                   [status] {
                       // The true asks for a diff, which matters to a proposal alone. The null
                       // callbacks become empty functions, so nothing is attached for them.
                       return ToolCardContentView{status, true, nullptr, nullptr}.body().background(
                           Color::asset("color-bgnd-default"));
                   },
                   kToolCardContentPreviewSize, ColorScheme::light, {}, settle};
}

// These are namespace-scope objects, so their constructors run during static initialization, with
// no call from elsewhere. The revealing result has an empty input and settles for 500ms, to catch
// the text partly uncovered. The skeleton entry has three bars of height 89: 3 * 89 + 2 * 10
// spacing + 2 * 12 padding = 311, which fits its height of 360, and its 1500ms is half of the
// 3-second sweep.
const PreviewRegistration toolCardContentPreviews[] = {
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
