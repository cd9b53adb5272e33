// Named previews of the toolbox and of the paraphrasing and translation
// cards it opens, for tools/render-preview: each card over a state of its
// own that shows one status, and the list for a free and a premium user.

#include "Scribora/account/AccountController.hpp"
#include "Scribora/proposal-cards/ParaphrasingMode.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/selection-tools/CoreToolsMenu.hpp"
#include "Scribora/selection-tools/CoreToolsParaphrasingCardState.hpp"
#include "Scribora/selection-tools/CoreToolsParaphrasingCardView.hpp"
#include "Scribora/selection-tools/CoreToolsTranslationCardView.hpp"
#include "Scribora/selection-tools/TranslationCardState.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/Preview.hpp"

#include <chrono>
#include <map>
#include <memory>

namespace Scribora {
namespace {

using namespace platform::ui;
using namespace std::chrono_literals;

// Used by the paraphrasing and translation previews; the toolbox previews pass an empty size
// instead.
constexpr Size kCoreToolCardPreviewSize{400, 260};
constexpr const char* kPreviewSentence = "Their going to the park tomorow.";

// A paraphrasing card over a state of its own, with every mode offered and
// the general mode picked.
Preview paraphrasingPreview(std::string name, CoreToolStatus status, platform::runtime::Duration settle = {},
                            std::function<void(ViewHost&)> prepare = {}) {
    // The builder runs after this function has returned, so it captures the status by value.
    return Preview{"tools.paraphrasing." + std::move(name),
                   [status] {
                       // The states live until the process ends, because the card and its bindings
                       // hold plain references to them. The key is the status description, so the
                       // "result" and "more" previews, which pass equal statuses, share one state,
                       // and a mode picked in one shows in the other.
                       static std::map<std::string, std::shared_ptr<CoreToolsParaphrasingCardState>> states;
                       auto& state = states[status.description()];
                       if (!state) {
                           // Constructed directly and not through make, which would also start
                           // loading the modes and a paraphrase and so could replace the values
                           // set below.
                           state = std::make_shared<CoreToolsParaphrasingCardState>();
                           state->availableModes = ParaphrasingMode::allModes();
                           // Assigned directly because selectMode would also store the mode as the
                           // last selected one, and a preview should leave that setting alone.
                           // front() requires allModes to be non-empty.
                           state->selectedMode = ParaphrasingMode::allModes().front();
                           state->status = status;
                       }
                       return CoreToolsParaphrasingCardView{*state, [] {}}.body();
                   },
                   kCoreToolCardPreviewSize, ColorScheme::light, std::move(prepare), settle};
}

View translationPreview() {
    // Built on the first call and kept for the process, since the card holds a reference to it.
    // Later calls reuse the same state, including a target language picked in the meantime.
    static const auto state = [] {
        auto made = std::make_shared<TranslationCardState>();
        // Four languages against a row of three: the selector puts a single leftover entry
        // straight into the row, so this preview shows all four and no "More" menu.
        made->supportedLanguages = std::vector<TranslationCardState::TranslationLanguage>{TranslationCardState::TranslationLanguage::en, TranslationCardState::TranslationLanguage::de,
                                                                     TranslationCardState::TranslationLanguage::fr, TranslationCardState::TranslationLanguage::es};
        made->targetLanguage = TranslationCardState::TranslationLanguage::de;
        made->status = CoreToolStatus::proposal(kPreviewSentence, "Sie gehen morgen in den Park.");
        return made;
    }();
    return CoreToolsTranslationCardView{*state, [] {}}.body();
}

// The toolbox's list for the selected sentences, as a free or a premium user sees it.
Preview toolboxPreview(std::string name, bool premium) {
    return Preview{"tools.toolbox." + std::move(name),
                   [premium] {
                       // The flag sits on the shared controller, so both toolbox previews write to
                       // the same place and the one built last decides it. It is set on each
                       // build, before the menu's body is made.
                       AccountController::shared().isPremium = premium;
                       // A proposal that already carries toolbox sentence ranges is kept;
                       // otherwise a toolbox proposal with an empty list takes its place.
                       if (!ProposalCardState::shared().activeProposal->coreToolsMenuSentenceRanges())
                           ProposalCardState::shared().activeProposal = ProposalCardState::ActiveProposal::coreToolsMenu({});
                       static std::map<bool, std::shared_ptr<CoreToolsMenu>> menus;
                       // Looking up a missing key inserts a null pointer, which the next line
                       // fills. The free and the premium list each keep their own menu between
                       // builds.
                       auto& menu = menus[premium];
                       if (!menu) menu = std::make_shared<CoreToolsMenu>();
                       return menu->body();
                   },
                   {}, ColorScheme::light, {}, {}};
}

// These objects are constructed during static initialization. The card states and menus are
// function-local statics inside the builders, so they come into being when a preview is first
// built and not when it is registered.
const PreviewRegistration coreToolsPreviews[] = {
    PreviewRegistration(paraphrasingPreview("result", CoreToolStatus::proposal(kPreviewSentence, "They're heading to the park tomorrow."), 2s)),
    PreviewRegistration(paraphrasingPreview("more", CoreToolStatus::proposal(kPreviewSentence, "They're heading to the park tomorrow."), 2s,
                                            [](ViewHost& host) {
                                                // The selector has a "more" entry when at least two
                                                // modes fall outside its row of three. If it is not
                                                // found, the hover is skipped and the card is drawn
                                                // as in "result".
                                                if (auto more = host.find(Query::byIdentifier("more"))) more->hover();
                                            })),
    PreviewRegistration(paraphrasingPreview("unsupported-language", CoreToolStatus::unsupportedLanguage("xx"))),
    PreviewRegistration(paraphrasingPreview("too-many-requests", CoreToolStatus::tooManyRequests())),
    PreviewRegistration(paraphrasingPreview("teaser", CoreToolStatus::premiumTeaser())),
    PreviewRegistration(paraphrasingPreview("free-limit", CoreToolStatus::freeUserCharactersLimitReached())),
    PreviewRegistration(Preview{"tools.translation", translationPreview, kCoreToolCardPreviewSize, ColorScheme::light, {}, 2s}),
    PreviewRegistration(toolboxPreview("free", false)),
    PreviewRegistration(toolboxPreview("premium", true)),
};

}  // namespace
}  // namespace Scribora
