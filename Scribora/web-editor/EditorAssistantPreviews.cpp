// Named previews of the sidebar, for tools/render-preview: the panel at its
// first size on its writing tab, its cards, the tab's states, the chat-storage
// agreement and the title bar.

#include "Scribora/checking/Checker.hpp"
#include "Scribora/menu-bar/StoredBoolSetting.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/web-editor/AIChatStorageAgreementView.hpp"
#include "Scribora/web-editor/EditorAssistantProposalCard.hpp"
#include "Scribora/web-editor/EditorAssistantTitleBar.hpp"
#include "Scribora/web-editor/EditorAssistantView.hpp"
#include "Scribora/web-editor/EditorWritingAssistantView.hpp"
#include "platform/accessibility/AXUIElement.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/Preview.hpp"

#include <memory>

namespace Scribora {
namespace {

using namespace platform::ui;

// Repeats the width and height of the controller's kDefaultFrame, so a change to one has to be
// made in the other.
constexpr Size kSidebarSize{320, 640};
constexpr Size kCardSize{320, 180};
// The loop that delivers the checker's status to the fix-all row.
constexpr auto kSidebarPreviewSettle = std::chrono::milliseconds(1);

// The context carries the faulty phrase between bars, as in "This is |an| test", so it must
// contain the same words as the original.
MXCore::TextError previewMatch(std::string id, std::string rule, std::string title, std::string original,
                               std::string context, std::vector<std::optional<std::string>> fixes) {
    MXCore::TextError match;
    match.id = std::move(id);
    match.rule.id = std::move(rule);
    match.shortDescription = std::move(title);
    match.originalPhrase = std::move(original);
    match.contextPhrase = std::move(context);
    match.language.code = "en-US";
    for (auto& fix : fixes) match.fixes.emplace_back(std::move(fix));
    return match;
}

// The order counts: the expanded card takes index 1, the match with three fixes, and the hovered
// card takes index 0.
std::vector<MXCore::TextError> previewMatches() {
    return {previewMatch("P1", "AnA", "Wrong article", "an", "This is |an| test of the checker.", {"a"}),
            previewMatch("P2", "SPELLING_RULE", "Spelling mistake", "recieve", "We will |recieve| it soon.",
                         {"receive", "relieve", "reprieve"}),
            previewMatch("P3", "RepeatedWords", "Repeated word", "the the", "Mind |the the| gap.", {"the"})};
}

// The checker as a check of three mistakes left it (or as `status` says).
void showPreviewCheck(std::vector<MXCore::TextError> matches, CheckerStatus status) {
    // The checker is shared by the whole process, so what one preview sets stays until another
    // replaces it. The parsed tree is not touched here; the previews that depend on it set it
    // before this call.
    auto& checker = Checker::shared();
    std::vector<CorrectionProposal> proposals;
    for (const auto& match : matches) {
        CorrectionProposal proposal;
        proposal.id = match.id;
        proposal.text = match.originalPhrase;
        proposal.coreProposal = match;
        proposals.push_back(proposal);
    }
    // The loop above copies from the matches, so they can be moved only now. The status is
    // published last, so its subscribers find both lists already in place.
    checker.coreProposals = std::move(matches);
    checker.correctionProposals.set(std::move(proposals));
    checker.status.set(std::move(status));
}

std::shared_ptr<EditorAssistantState> previewState() {
    // The sidebar, writing tab and card previews share this one state, so a selection made in one
    // is still there for the next.
    static const auto state = std::make_shared<EditorAssistantState>();
    return state;
}

Preview sidebarPreview() {
    return {"editor-assistant.sidebar",
            [] {
                // The builder may run again for a redraw; the static keeps the same setting object
                // across those runs.
                static const auto consent = std::make_shared<StoredBoolSetting>("hasAgreedToChatHistoryStorage", false);
                // The controller passes itself as the second argument; a preview has none, hence
                // the null pointer.
                return EditorAssistantView{previewState(), nullptr, consent}.body();
            },
            kSidebarSize, ColorScheme::light,
            [](ViewHost&) { showPreviewCheck(previewMatches(), CheckerStatus::proposals({0, 0, 2, 0, 1}, {})); },
            kSidebarPreviewSettle};
}

// The check runs as the preparation step, with the view already hosted, so the tab meets the new
// status as a change.
Preview writingTabPreview(std::string name, std::function<void()> check) {
    return {std::move(name), [] { return EditorWritingAssistantView{previewState()}.body(); }, kSidebarSize,
            ColorScheme::light, [check](ViewHost&) { check(); }, kSidebarPreviewSettle};
}

Preview cardPreview(std::string name, MXCore::TextError match, std::function<void(ViewHost&)> prepare) {
    return {std::move(name),
            [match] {
                // The card is bound to the shared selection and the view observes the state that
                // holds it, so a tap during preparation shows in the picture. No settling time is
                // given, as these previews do not wait for a checker status.
                return EditorAssistantProposalCard{appLogger("EditorAssistantProposalCard"), match,
                                                   bind(previewState()->selectedProposal)}
                    .body()
                    .padding(16)
                    .frame(FrameOptions{.maxWidth = kInfinity, .maxHeight = kInfinity, .alignment = Alignment::top()})
                    .background(Color::asset("color-bgnd-sunken"))
                    .observe(*previewState());
            },
            kCardSize, ColorScheme::light, std::move(prepare)};
}

// These constants are built during static initialisation, so previewMatches() runs then for the
// cards, while the lambdas wait until their preview is rendered.
const PreviewRegistration kSidebar{sidebarPreview()};
const PreviewRegistration kCardExpanded{cardPreview(
    "editor-assistant.card-expanded", previewMatches()[1], [](ViewHost& host) {
        // An earlier preview may have left this card selected. Clearing the selection and updating
        // the host makes the tap start from a collapsed card.
        previewState()->selectedProposal.set(std::nullopt);
        host.update();
        if (const auto card = host.find("EditorAssistantProposalCard")) card->tap();
    })};
const PreviewRegistration kCardHovered{
    cardPreview("editor-assistant.card-hovered", previewMatches()[0], [](ViewHost& host) {
        // Undoes the selection that the expanded preview's tap leaves behind, so the hover is
        // drawn on a collapsed card.
        previewState()->selectedProposal.set(std::nullopt);
        host.update();
        if (const auto card = host.find("EditorAssistantProposalCard")) card->hover();
    })};
const PreviewRegistration kLoading{writingTabPreview("editor-assistant.loading", [] {
    // No tree at all means that nothing has been parsed yet, which with the checking status gives
    // the state of a first check.
    Checker::shared().parsedTree.reset();
    showPreviewCheck({}, CheckerStatus::checking());
})};
const PreviewRegistration kEmpty{writingTabPreview("editor-assistant.empty", [] {
    // Here a tree exists but has no text parts, unlike the loading preview, which has no tree.
    Checker::shared().parsedTree = ContentParser::ParsedTree();
    showPreviewCheck({}, CheckerStatus::done());
})};
const PreviewRegistration kAllGood{writingTabPreview("editor-assistant.all-good", [] {
    // A field with text in it: the element is only a handle, never asked.
    const ContentParser::TextPartSeparators separators;
    // This single text part is what sets the preview apart from the empty one: both end with the
    // done status and no matches, so the tab can only tell them apart by the tree.
    Checker::shared().parsedTree = ContentParser::ParsedTree(
        {ContentParser::TextPart(platform::accessibility::AXUIElement::forNode(1), u"All fine here.", std::nullopt, 0,
                                 0, "AXTextArea", ContentParser::TextPartType::block, separators)},
        {});
    showPreviewCheck({}, CheckerStatus::done());
})};
const PreviewRegistration kConsent{{"editor-assistant.consent",
                                    [] {
                                        // Uses the same key as the sidebar preview but an object
                                        // of its own, so the two share no instance.
                                        static const auto consent = std::make_shared<StoredBoolSetting>(
                                            "hasAgreedToChatHistoryStorage", false);
                                        return AIChatStorageAgreementView{consent}.body().background(
                                            Color::asset("color-bgnd-default"));
                                    },
                                    {320, 560}}};
// As wide as the sidebar and 40 points high; it needs neither the checker nor the shared state, so
// it has no preparation step.
const PreviewRegistration kTitleBar{{"editor-assistant.title-bar",
                                     [] {
                                         return EditorAssistantTitleBar{appLogger("EditorAssistantTitleBar")}
                                             .body()
                                             .background(Color::asset("color-bgnd-default"));
                                     },
                                     {320, 40}}};

}  // namespace
}  // namespace Scribora
