/*
 * Builds the toolbox list and the card behind each entry. onAppear() loads the AI tools into
 * aiTools, and items() combines them with the grammar fix, paraphrasing and translation entries
 * when body() is built. Choosing an entry sets selectedItemID through a binding, runs the entry's
 * onSelect and shows the view from its detail builder. AI tools share aiToolCardState, while
 * paraphrasing and translation cards get a state made on demand and held in detailState_. back()
 * clears the selection and that held state, which brings the list back.
 */
#include "Scribora/selection-tools/CoreToolsMenu.hpp"

#include "Scribora/account/AccountController.hpp"
#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/checking/EngineTextFieldConfiguration.hpp"
#include "Scribora/proposal-cards/CardEvents.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/selection-tools/AIToolCardState.hpp"
#include "Scribora/selection-tools/AIToolCardView.hpp"
#include "Scribora/selection-tools/CoreToolAnalytics.hpp"
#include "Scribora/selection-tools/CoreToolsParaphrasingCardState.hpp"
#include "Scribora/selection-tools/CoreToolsParaphrasingCardView.hpp"
#include "Scribora/selection-tools/CoreToolsTranslationCardView.hpp"
#include "Scribora/selection-tools/TranslationCardState.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "backend/toolbox/CoreAITool.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/services/SystemLanguageModel.hpp"

#include <cstdio>

namespace Scribora {

using namespace platform::ui;

namespace {

void trackToolboxInteraction(TrackerEventType type, const char* action, const char* source,
                             std::optional<std::string> aiToolID = std::nullopt) {
    // The aiToolId key is left out altogether when no tool is involved, as for the paraphraser or
    // the way back.
    Tracker::Properties properties{{"action", action}, {"actionSource", source}};
    if (aiToolID) properties["aiToolId"] = *aiToolID;
    Tracker::shared().trackEvent(TrackerEvent::toolbox_interaction, TrackerEventContext::toolbox, false, type,
                                 focusedAppBundleID(), std::nullopt, properties);
}

// The application tools an internal user gets in the focused application.
std::vector<ToolDefinition> applicationTools(const std::string& bundleID) {
    static const std::vector<std::string> messengers{"net.whatsapp.WhatsApp", "desktop.WhatsApp", "com.apple.MobileSMS",
                                                     "ru.keepcoder.Telegram", "org.whispersystems.signal-desktop"};
    static const std::vector<std::string> mailClients{"com.microsoft.Outlook", "com.apple.mail", "it.bloop.airmail2",
                                                      "com.readdle.SparkDesktop.appstore", "com.readdle.smartemail-Mac",
                                                      "com.readdle.SparkDesktop"};
    // Compares whole identifiers, case included. "com.apple.mail" is found among the mail clients
    // and gets the mail tool; an application in neither list, and not Slack, gets none.
    const auto listed = [&bundleID](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), bundleID) != list.end();
    };
    if (bundleID == "com.tinyspeck.slackmacgap") return {ToolDefinition::optimizeForSlack()};
    if (listed(messengers)) return {ToolDefinition::optimizeForMessenger(AppInfo(bundleID).displayName())};
    if (listed(mailClients)) return {ToolDefinition::optimizeForMail()};
    return {};
}

// Returns a format string whose one %s the caller must fill with its method name. A missing reason
// is reported as the model not being ready.
const char* unavailableModelReason(platform::services::SystemLanguageModelAvailability availability) {
    using Reason = platform::services::SystemLanguageModelAvailability::UnavailableReason;
    switch (availability.unavailableReason().value_or(Reason::modelNotReady)) {
        case Reason::deviceNotEligible: return "%s > Foundation Models unavailable: Device not Eligible";
        case Reason::appleIntelligenceNotEnabled: return "%s > Foundation Models unavailable: Apple Intelligence not enabled";
        case Reason::modelNotReady: return "%s > Foundation Models unavailable: Model not ready";
    }
    return "%s > Foundation Models unavailable: Unknown reason";
}

// A definition without an aiTool counts as unavailable, so it never reaches the list.
bool isToolAvailable(const ToolDefinition& definition) { return definition.aiTool && definition.aiTool->isAvailable(); }

// The issue count after the grammar fix's label.
View issueCountBadge(int count) {
    // The longest 32-bit value, "-2147483648", takes 12 bytes with its terminator, so the text
    // fits.
    char text[24];
    std::snprintf(text, sizeof text, "%d", count);
    return Text(text)
        .font(Font::custom("OpenSans-Regular", 12))
        .foregroundColor(Color::asset("color-static-light"))
        .padding(Edges::vertical, 2)
        .background(ShapeStyle(Color::asset("color-semantic-error-default")), Shape::circle())
        .accessibilityIdentifier("issue-count");
}

// The checker's available issues inside the active proposal's sentences.
int issuesInSelection() {
    const auto combined = ProposalCardState::shared().activeProposal->combinedSentenceRange();
    // Without sentences the count is 0, which makes items() leave out the grammar fix.
    if (!combined) return 0;
    const ProposalCounts available = Checker::shared().proposalCounts(*combined).first;
    // Adds the four kinds: 1 style, 2 punctuation, 3 grammar and 0 other issues show as 6 on the
    // badge.
    return available.style + available.punctuation + available.grammar + available.other;
}

}  // namespace

CoreToolsMenu::CoreToolsMenu() : log(appLogger("CoreToolsMenu")), aiToolCardState(std::make_shared<AIToolCardState>()) {}

CoreToolsMenu::~CoreToolsMenu() = default;

// Returns the state kept for `entry`, making a new one when none is held or another entry's is.
// Rebuilding the view of an open card therefore keeps its loaded result. The cast is unchecked: an
// entry id must always be used with the same State type, as "humanizer" and "paraphrase" are with
// the paraphrasing state and "translate" with the translation state. The reference lasts until
// another entry replaces the state or back() drops it.
template <class State>
State& CoreToolsMenu::detailState(const std::string& entry, const std::function<std::shared_ptr<State>()>& make) {
    if (!detailState_ || detailFor_ != entry) {
        detailState_ = make();
        detailFor_ = entry;
    }
    return static_cast<State&>(*detailState_);
}

// Starts from the regular definitions of the three basic tools, swaps them for on-device ones
// where the system model is available, and then drops what cannot run. The order of the result is
// the order in the menu: the tool for the focused application, shorten, expand.
std::vector<ToolDefinition> CoreToolsMenu::loadAITools() {
    static constexpr const char* method = "loadAITools()";
    ToolDefinition fix = ToolDefinition::fixGrammar(), shorten = ToolDefinition::shorten(), expand = ToolDefinition::expand();
    std::vector<ToolDefinition> tools;
    if (isInternalUser()) {
        if (const auto app = focusedAppBundleID()) tools = applicationTools(*app);
    }
    if (platform::foundation::ProcessEnvironment::shared().operatingSystemVersion().majorVersion >= 26) {
        const auto availability = platform::services::SystemLanguageModel::defaultModel().availability();
        if (availability.isAvailable()) {
            fix = ToolDefinition::onDeviceFixGrammar();
            shorten = ToolDefinition::onDeviceShorten();
            expand = ToolDefinition::onDeviceExpand();
        } else {
            // The regular definitions stay in place here, so an unavailable model costs a log line
            // and not the tools.
            log.error(unavailableModelReason(availability), method);
        }
    }
    // Kept apart from the returned list, because items() puts this tool first, with a badge, and
    // only when the sentences have issues.
    if (isToolAvailable(fix)) grammarFixTool = fix;
    tools.push_back(std::move(shorten));
    tools.push_back(std::move(expand));
    // Filtering comes after the swap, so the definitions tested are the ones that will be shown.
    std::erase_if(tools, [](const ToolDefinition& tool) { return !isToolAvailable(tool); });
    return tools;
}

void CoreToolsMenu::onAppear() {
    aiTools = loadAITools();
    // The grammar fix is not part of aiTools, so a menu that offers it without other AI tools
    // sends no event.
    if (!aiTools->empty()) trackToolboxInteraction(TrackerEventType::system, "shown-ai-tool", "opened-toolbox");
}

void CoreToolsMenu::back() {
    selectedItemID = std::nullopt;
    // Dropping the state means that opening the same entry again makes a new one and loads afresh.
    // The shared aiToolCardState stays, and the next load() gives it its definition.
    detailState_.reset();
    detailFor_.clear();
    trackToolboxInteraction(TrackerEventType::user, "opened-toolbox", "clicked-back");
}

void CoreToolsMenu::sendFeedback(const std::function<bool(const std::string& url)>& openURL) {
    // Opening needs both a valid address and a handler from the environment. The card is closed
    // below even if either is missing.
    if (const auto& address = AppConstants::feedbackFormURL(); address && openURL) openURL(address->absoluteString());
    auto& cards = ProposalCardState::shared();
    if (!cards.activeProposal->isNone()) cards.activeProposal = ProposalCardState::ActiveProposal::none();
}

void CoreToolsMenu::runAITool(const ToolDefinition& definition) {
    aiToolCardState->load(definition);
    trackToolboxInteraction(TrackerEventType::user, "opened-ai-tool", "clicked-ai-tool", definition.id);
}

std::vector<MenuWithDetailViews::Item> CoreToolsMenu::items() {
    // With two or more sentences the entries use the "Selection" label keys, so the wording fits
    // one sentence or several.
    const bool several = activeProposalSentenceRanges().size() > 1;
    const auto back = [this] { this->back(); };
    std::vector<MenuWithDetailViews::Item> entries;
    // The definition is captured by value, because the entry's callbacks run after the reference
    // passed in may be gone. The view builder reads the shared card state, which onSelect fills
    // through runAITool().
    const auto aiToolEntry = [&](const ToolDefinition& definition, std::function<View()> accessory) {
        MenuWithDetailViews::Item item{definition.id, definition.icon, definition.localizedTitle};
        if (accessory) item.labelAccessoryViewBuilder = std::move(accessory);
        item.detailViewBuilder = [this, back] { return AIToolCardView{*aiToolCardState, back}.body(); };
        item.onSelect = [this, definition] { runAITool(definition); };
        return item;
    };
    // The count is copied into the badge and changes when the list is next built. With no issues,
    // or no usable fix tool, the entry is absent.
    if (const int issues = issuesInSelection(); grammarFixTool && issues > 0)
        entries.push_back(aiToolEntry(*grammarFixTool, [issues] { return issueCountBadge(issues); }));

    const auto paraphrasingEntry = [&](std::string id, const ImageResource& icon, const char* label,
                                       std::optional<std::vector<ParaphrasingMode>> fixedModes) {
        MenuWithDetailViews::Item item{id, icon, label};
        // Runs when the card's view is built, not when the list is. As make() starts loading at
        // once, building the list sends no paraphrasing request. The id and modes are copied for
        // the same reason.
        item.detailViewBuilder = [this, back, id, fixedModes] {
            auto& state = detailState<CoreToolsParaphrasingCardState>(id, [fixedModes] {
                auto made = CoreToolsParaphrasingCardState::make();
                // make() has already subscribed to selectedMode, so choosing the fixed mode takes
                // the same path as a choice by the user.
                if (fixedModes) made->setFixedModes(fixedModes);
                return made;
            });
            return CoreToolsParaphrasingCardView{state, back}.body();
        };
        item.onSelect = [] { trackToolboxInteraction(TrackerEventType::user, "opened-paraphraser", "clicked-paraphraser"); };
        return item;
    };
    if (AccountController::shared().isPremium.get()) {
        entries.push_back(paraphrasingEntry("humanizer", ImageResource::pphrModeHumanizer(),
                                            several ? "CoreToolsHumanizeSelection" : "CoreToolsHumanize",
                                            std::vector<ParaphrasingMode>{ParaphrasingMode::natural()}));
    }
    // Without fixed modes the card keeps the modes that fit the detected language.
    entries.push_back(paraphrasingEntry("paraphrase", ImageResource::iconParaphrase(),
                                        several ? "CoreToolsParaphraseSelection" : "CoreToolsParaphrase", std::nullopt));

    MenuWithDetailViews::Item translate{"translate", ImageResource::iconTranslate(),
                                        several ? "CoreToolsTranslateSelection" : "CoreToolsTranslate"};
    translate.detailViewBuilder = [this, back] {
        auto& state = detailState<TranslationCardState>("translate", [] { return TranslationCardState::make(); });
        return CoreToolsTranslationCardView{state, back}.body();
    };
    translate.onSelect = [] { trackToolboxInteraction(TrackerEventType::user, "opened-translator", "clicked-translator"); };
    entries.push_back(std::move(translate));

    // Empty until onAppear() has run; assigning aiTools then publishes the change and the list
    // gains these entries.
    for (const auto& tool : aiTools.get()) entries.push_back(aiToolEntry(tool, nullptr));
    return entries;
}

View CoreToolsMenu::body() {
    // The closures below hold this plain pointer, so the menu must outlive the view tree built
    // from it.
    CoreToolsMenu* menu = this;
    View list = MenuWithDetailViews{items(),
                                    Binding<std::optional<int>>([menu] { return menu->selectedItemID.get(); },
                                                                [menu](std::optional<int> chosen) { menu->selectedItemID = chosen; }),
                                    menuMaxWidth}
                    .body();
    ViewList column{list};
    // The feedback row goes with the list; an open card takes the place of both.
    if (!selectedItemID.get()) {
        View feedback = ReadEnvironment([menu](const EnvironmentValues& environment) {
            // Copied out of the environment, since the tap comes long after this builder has
            // returned.
            const auto openURL = environment.openURL;
            return HStack(VerticalAlignment::center, 8, {
                       Image("icon_feedback")
                           .renderingMode(ImageRenderingMode::templated)
                           .resizable()
                           .scaledToFit()
                           .frame(16, 16)
                           .foregroundColor(Color::asset("color-icon-default")),
                       Text(localizedText("CoreToolsSendFeedback"))
                           .font(Font::custom("OpenSans-Regular", 14))
                           .foregroundColor(Color::asset("color-text-bold")),
                   })
                .frame(std::nullopt, 24)
                .padding(Edges::vertical, 4)
                .padding(Edges::bottom, 4)
                .padding(Edges::horizontal, 12)
                .contentShape(Shape::rectangle())
                .onTapGesture([menu, openURL] { menu->sendFeedback(openURL); })
                .accessibilityIdentifier("feedback");
        });
        column.push_back(VStack(HorizontalAlignment::leading, std::nullopt, {Divider(), feedback})
                             .frame(FrameOptions{.maxWidth = menuMaxWidth}));
    }
    // Watching the menu covers selectedItemID and aiTools. The AI card state is a separate object
    // whose changes do not pass through the menu, so it is watched as well.
    return VStack(HorizontalAlignment::leading, std::nullopt, std::move(column))
        .onAppear([menu] { menu->onAppear(); })
        .observe(*this)
        .observe(*aiToolCardState)
        .accessibilityIdentifier("CoreToolsMenu");
}

}  // namespace Scribora
