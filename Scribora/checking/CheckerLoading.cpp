// One check of the focused field: read through the application's parser,
// handed to the element's engine text field, and its errors placed in the
// parsed tree and published together.

#include "Scribora/checking/Checker.hpp"

#include "ContentParser/AXContentParserMSWord.hpp"
#include "JavascriptRuntime/JSActor.hpp"
#include "Scribora/account/AccountController.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "Scribora/checking/CheckerTasks.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/checking/ProposalProcessor.hpp"
#include "Scribora/focus-tracking/SentenceRangeSelection.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/selection-tools/CoreToolsError.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/foundation/Text.hpp"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace Scribora {

namespace runtime = platform::runtime;
using JavascriptRuntime::JSActor;
using ContentParser::TextPart;
using MXCore::TextError;
using MXCore::TextFieldError;

// The errors of a check placed in its tree.
struct Checker::Placed {
    // Travels with the errors placed in it, so publishPlaced replaces both together.
    ContentParser::ParsedTree tree;
    std::vector<TextError> coreProposals;
    std::vector<CorrectionProposal> correctionProposals;
    std::vector<CorrectionProposal> paywalledProposals;
    ProposalCounts available;
    ProposalCounts paywalled;
    // Lets runCheck end with the done status instead of proposals with zero counts.
    bool isEmptyText = false;
};

namespace {

bool contains(const std::vector<TextError>& errors, const TextError& error) {
    return std::find(errors.begin(), errors.end(), error) != errors.end();
}

// Joins the free and premium errors into one list, free ones first. The split into shown and
// paywalled comes later, in place, from each rule's own premium flag.
std::vector<TextError> shownErrors(const MXCore::AllErrorsInterface& all) {
    std::vector<TextError> errors = all.errors;
    errors.insert(errors.end(), all.premiumErrors.begin(), all.premiumErrors.end());
    return errors;
}

std::optional<SupportedLanguageVariant> variantOf(const MXCore::LanguageInfo& language) {
    // An empty code means that no language is known, so none is published.
    if (language.code.empty()) return std::nullopt;
    const auto variants = SettingsStore::shared().languageVariants();
    // A variant the user has stored for this code wins; the closest match is used only when there
    // is none.
    if (const auto chosen = variants.find(language.code); chosen != variants.end()) return chosen->second;
    return SupportedLanguageVariant::closestTo(language.code);
}

// The type of the exception being handled, readable.
std::string caughtKind() {
    // Gives a type only while an exception is being handled, so this must be called from within a
    // catch block.
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type) return "unknown";
    int status = 0;
    // The demangled name is allocated with malloc, hence free as the deleter. When demangling
    // fails the raw type name is returned.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type->name());
}

// What the engine gave for one check.
struct EngineOutcome {
    std::vector<TextError> errors;
    std::optional<SupportedLanguageVariant> language;
    bool isLanguageForced = false;
};

}  // namespace

ContentParser::ParsedTree Checker::parse(const AXMonitor::Focus& focus, const std::string& appID) {
    const auto kind = ContentParser::parserKind(appID);
    // The parts of the current tree are handed to the parser along with the element; before the
    // first check, or after a new element dropped the tree, the list is empty.
    const std::vector<TextPart> existing = parsedTree ? parsedTree->allTextParts() : std::vector<TextPart>{};
    if (kind == ContentParser::ParserKind::word) {
        // Word: the page group of the focused element alone.
        if (const auto pageGroup = ContentParser::AXContentParserMSWord::documentContainer(*focus.element)) {
            // Both lookups must succeed for the single-part tree. If either fails, Word is parsed
            // like other applications, from the focused element.
            if (ContentParser::AXContentParserMSWord::headerMainFooterFromPageGroup(*pageGroup)) {
                return ContentParser::ParsedTree({parser(kind).parseSingle(*pageGroup, std::nullopt, std::nullopt,
                                                                           std::nullopt)});
            }
        }
    }
    // The element is dereferenced without a test; loadProposals has already returned when there is
    // none.
    return parser(kind).parseTree(*focus.element, appID, existing);
}

std::vector<SentenceRangeRef> Checker::sentenceRangesFor(const std::vector<MXCore::TextOffset>& offsets) {
    std::vector<SentenceRangeRef> ranges;
    ranges.reserve(offsets.size());
    for (const auto& offset : offsets) ranges.push_back(SentenceRange::make({offset.start, offset.length}));
    // Sorted here, so the published order does not depend on the order in which the engine lists
    // the sentences.
    sortSentenceRanges(ranges);
    return ranges;
}

// Sorts errors into lists without publishing anything, so runCheck and recalculatePositions can
// share it. Take four errors: one already applied, one premium without a premium account, one
// without bounds and one plain. If each remaining error gives one proposal, three stay as core
// errors, one is paywalled and one is shown and counted.
Checker::Placed Checker::place(const std::vector<TextError>& errors, const ContentParser::ParsedTree& tree) const {
    Placed placed{tree, {}, {}, {}, {}, {}, tree.parsedText().empty()};
    for (const TextError& error : errors) {
        if (!contains(appliedProposals, error)) placed.coreProposals.push_back(error);
    }
    // Both settings are read once, so one pass judges all proposals alike.
    const bool hasPremium = UserProfile::storedIsPremium();
    const bool showRecommendations = SettingsStore::shared().showPremiumRecommendations();
    for (CorrectionProposal& proposal : ProposalProcessor::process(placed.coreProposals, tree)) {
        // Switched off, recommendations are neither shown nor counted, premium or not.
        if (proposal.type == RuleType::recommendation && !showRecommendations) continue;
        // A rule that does not say whether it is premium counts as free. This test precedes the
        // one for bounds, so paywalled corrections are counted even where they have no place on
        // screen.
        if (proposal.coreProposal && proposal.coreProposal->rule.isPremium.value_or(false) && !hasPremium) {
            // Counted before the move, which may leave the proposal without its contents.
            placed.paywalled.add(proposal.type);
            placed.paywalledProposals.push_back(std::move(proposal));
            continue;
        }
        // Without a part or rectangles there is nothing to underline. The error stays among the
        // core errors, so a later recalculatePositions can still show it once it has bounds.
        if (!proposal.textPart || proposal.bounds.empty()) continue;
        placed.available.add(proposal.type);
        placed.correctionProposals.push_back(std::move(proposal));
    }
    return placed;
}

void Checker::publishPlaced(Placed placed) {
    // The tree and the errors are replaced before the lists are published, so an observer of the
    // corrections already finds the tree they were placed in.
    parsedTree = std::move(placed.tree);
    coreProposals = std::move(placed.coreProposals);
    paywalledProposals = std::move(placed.paywalledProposals);
    correctionProposals = std::move(placed.correctionProposals);
}

void Checker::fail(const TextFieldError& error) {
    // The engine's message may quote the text: only the category in clear.
    log_.error("❌🖍️ %s > check failed: %{public}s %{private}s", "loadProposals(sendToServer:activeAppID:)",
               std::string(MXCore::caseName(error.category())), error.description());
    // Cleared before the status changes, so whoever reacts to the error finds no corrections left
    // over from an earlier check.
    clearProposals();
    status = Status::error(error);
    // Rejected credentials also end the stored login; other categories leave the account alone.
    if (error.category() == TextFieldError::Category::invalidCredentials) {
        AccountController::clearStoredUserAndPostShouldLogout();
    }
}

void Checker::failUnexpectedly() {
    // Needs an exception in flight, so it may only be called from a catch block. The exception is
    // kept to be rethrown below and attached to the status.
    const std::exception_ptr failure = std::current_exception();
    const std::string kind = caughtKind();
    std::string message;
    // Rethrown only to read its message. Something that is not a standard exception leaves the
    // message empty, and its kind still identifies it.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
    }
    // Not the engine's: its kind in clear, its message may quote the text.
    log_.error("❌🖍️ %s > check failed: %{public}s %{private}s", "loadProposals(sendToServer:activeAppID:)", kind,
               message);
    clearProposals();
    status = Status::error(TextFieldError(TextFieldError::Category::unspecific, kind, failure));
}

runtime::Task<void> Checker::loadProposals(bool sendToServer, std::optional<std::string> activeAppID) {
    constexpr const char* method = "loadProposals(sendToServer:activeAppID:)";
    co_await runtime::hopTo(runtime::Executor::main());
    // Taken before the gate is asked, so each new request makes an earlier check stale, even when
    // this one goes no further.
    const std::uint64_t generation = ++generation_;
    // A copy, because the monitor's focus can change while this check waits.
    const auto focus = AXMonitor::shared().focus.get();
    if (!isCheckingEnabled(focus)) {
        applyGateStatus(focus);
        co_return;
    }
    if (!focus->textFieldIdentifier || !focus->element) {
        log_.error("❌🖍️ %s > no text field identifier for focus element > set status Done", method);
        // A focus without an identifier or element cannot be matched to an engine field, so the
        // pass ends here without an error status. Lists already published are not touched.
        status = Status::done();
        co_return;
    }
    // The identifier passed in takes precedence over the focused application's and chooses the
    // parser.
    const std::string appID = activeAppID.value_or(focus->app.appInfo.bundleID);
    auto checking = runCheck(generation, sendToServer, appID, *focus);
    try {
        co_await checking;
    } catch (const runtime::CancellationError&) {
        // Cancellation is not a failure: it goes on to the awaiting task and leaves status and
        // lists untouched.
        throw;
    } catch (const TextFieldError& error) {
        // The failure of a superseded check is dropped, since the status now belongs to a newer
        // check or to the gate.
        if (!isSuperseded(generation)) fail(error);
    } catch (...) {
        if (!isSuperseded(generation)) failUnexpectedly();
    }
}

// Runs one check, moving between the main executor, which owns the published state, and the
// engine's executor, which the engine field is used on. After each return to main it tests whether
// it is still current and otherwise leaves without publishing. The parameters are taken by value
// because they must outlive each suspension.
runtime::Task<void> Checker::runCheck(std::uint64_t generation, bool sendToServer, std::string appID,
                                      AXMonitor::Focus focus) {
    constexpr const char* method = "loadProposals(sendToServer:activeAppID:)";
    status = Status::checking();
    ContentParser::ParsedTree tree = parse(focus, appID);
    // This copy is what the engine receives and what is recorded as checked, so later comparisons
    // concern the text that was really sent.
    const std::u16string text = tree.parsedText();
    const std::string instanceID = *focus.textFieldIdentifier;
    log_.debug("🖍️ %s > checking %{private}s", method, platform::foundation::toUtf8(text));

    auto gettingField = textFields_.textField(instanceID);
    std::shared_ptr<EngineTextField> field = co_await gettingField;
    co_await runtime::hopTo(JSActor::shared().executor());
    // With sendToServer false, a text equal to the last checked one reuses its errors, while a
    // changed text is checked. With sendToServer true the engine is asked even for the same text.
    const bool reuse = !sendToServer && field->lastCheckedText() == text;
    log_.debug("🖍️ %s > engine field %{private}s: %{public}s", method, instanceID,
               reuse ? "unchanged text, last errors placed again" : "checking");
    EngineOutcome outcome;
    std::vector<MXCore::TextOffset> sentenceOffsets;
    if (reuse) {
        outcome.errors = shownErrors(field->field().getErrors());
    } else {
        field->setText(text);
    }
    // Read right after the text is set: the sentences are shown while the check runs.
    sentenceOffsets = field->field().getSentenceRanges();
    co_await runtime::hopTo(runtime::Executor::main());
    // The focus, the gate or a newer check may have moved on during the wait. Going on would
    // publish sentences for a text that is no longer shown.
    if (isSuperseded(generation) || runtime::isCancelled()) co_return;

    if (!reuse) {
        // Published ahead of the engine's answer, so sentences are available while the corrections
        // are still being worked out.
        sentenceRanges = sentenceRangesFor(sentenceOffsets);
        status = Status::sentenceSplittingDone();
        co_await runtime::hopTo(JSActor::shared().executor());
        ++engineCheckCount_;
        auto engineCheck = field->field().check();
        outcome.errors = shownErrors(co_await engineCheck);
        // A superseded check's text may no longer be the field's: its errors
        // would be placed in another text by an unchanged-text pass.
        if (!isSuperseded(generation)) field->recordCheckedText(text);
        co_await runtime::hopTo(runtime::Executor::main());
        if (isSuperseded(generation) || runtime::isCancelled()) co_return;
    }
    // The language is read after the check or the reuse, so it is the one the field holds for this
    // text.
    co_await runtime::hopTo(JSActor::shared().executor());
    outcome.language = variantOf(field->field().getLanguage());
    outcome.isLanguageForced = field->field().isLanguageForced();
    co_await runtime::hopTo(runtime::Executor::main());
    if (isSuperseded(generation) || runtime::isCancelled()) co_return;

    // Applied errors stay out until a check no longer reports them.
    std::erase_if(appliedProposals, [&outcome](const TextError& applied) { return !contains(outcome.errors, applied); });
    // Placed after the pruning above, because place leaves out applied errors. With A and B
    // applied and only A reported again, B is forgotten and A stays hidden; if a later check
    // reports B, it is shown.
    Placed placed = place(outcome.errors, tree);
    // The counts are copied out first, since the move below gives the placed result away.
    const ProposalCounts available = placed.available;
    const ProposalCounts paywalled = placed.paywalled;
    const bool isEmptyText = placed.isEmptyText;
    publishPlaced(std::move(placed));
    // A fresh check has already published its sentences; the reusing path does so only now, next
    // to the corrections.
    if (reuse) sentenceRanges = sentenceRangesFor(sentenceOffsets);
    language = outcome.language;
    isLanguageForced = outcome.isLanguageForced;
    // Set after the lists, because proposalCounts reads them as soon as the status is proposals.
    status = isEmptyText ? Status::done() : Status::proposals(available, paywalled);
    // Runs last, so an open card is matched against lists that are already published.
    updateActiveItem(correctionProposals.get(), sentenceRanges.get(), appID);
    // Only the path that reuses errors asks for position passes.
    if (reuse) {
        auto passes = CheckerTasks::shared().schedulePositionPasses(appID, false);
        co_await passes;
    }
}

// Places the stored errors again in the stored tree, without reading the field or asking the
// engine. It therefore suits a text that has moved but not changed.
void Checker::recalculatePositions(const std::optional<std::string>& activeAppID) {
    if (!parsedTree) return;
    // A copy, so the list stays fixed while the steps below publish.
    const std::vector<TextError> errors = coreProposals;
    Placed placed = place(errors, *parsedTree);
    // Comparing first spares observers an update when nothing has moved. The sentence ranges below
    // are published each time, since their objects are new.
    if (placed.correctionProposals != correctionProposals.get()) correctionProposals = placed.correctionProposals;
    if (placed.paywalledProposals != paywalledProposals.get()) paywalledProposals = placed.paywalledProposals;
    // New objects for the same ranges: each measures its rectangles afresh.
    std::vector<SentenceRangeRef> ranges;
    for (const auto& range : sentenceRanges.get()) ranges.push_back(SentenceRange::make(range->range));
    sentenceRanges = std::move(ranges);
    updateActiveItem(correctionProposals.get(), sentenceRanges.get(), activeAppID);
}

void Checker::updateActiveItem(const std::vector<CorrectionProposal>& from, const std::vector<SentenceRangeRef>& in,
                               const std::optional<std::string>&) {
    auto& card = ProposalCardState::shared();
    // A copy, because the pointers taken from it below are still read after the card has been
    // given a new value.
    const auto shown = card.activeProposal.get();
    const auto freshRange = [&in](const SentenceRangeRef& range) -> SentenceRangeRef {
        for (const auto& fresh : in) {
            // Compared by value: each check and each recalculation makes new range objects, so the
            // pointers would not match.
            if (*fresh == *range) return fresh;
        }
        return nullptr;
    };
    if (const auto* correction = shown.correctionProposal()) {
        // Corrections are recognised by identifier, so one that has only moved keeps its card open
        // with fresh bounds.
        const auto fresh = std::find_if(from.begin(), from.end(),
                                        [correction](const CorrectionProposal& p) { return p.id == correction->id; });
        if (fresh != from.end()) card.setActiveCorrection(*fresh);
        else card.activeProposal = ProposalCardState::ActiveProposal::none();
    } else if (const auto* sentence = shown.paraphrasingSentenceRange()) {
        if (auto fresh = freshRange(*sentence)) card.setActiveParaphrasing(fresh);
        else card.activeProposal = ProposalCardState::ActiveProposal::none();
    } else if (const auto* menu = shown.coreToolsMenuSentenceRanges()) {
        std::vector<SentenceRangeRef> fresh;
        for (const auto& range : *menu) {
            if (auto found = freshRange(range)) fresh.push_back(found);
        }
        // All or nothing: a menu for three sentences of which two are found again closes, so it
        // does not go on with fewer sentences than were chosen. The fresh list keeps the menu's
        // order.
        if (fresh.size() == menu->size()) card.showCoreToolsMenu(fresh);
        else card.activeProposal = ProposalCardState::ActiveProposal::none();
    }
}

runtime::Task<ParaphrasingProposal> Checker::getParaphrasingProposal(std::u16string text,
                                                                     MXCore::ParaphrasingLanguage language,
                                                                     ParaphrasingMode mode, std::string activeApp,
                                                                     std::optional<platform::foundation::Uuid> submissionID) {
    constexpr const char* method = "getParaphrasingProposal(text:language:mode:activeApp:submissionID:)";
    co_await runtime::hopTo(runtime::Executor::main());
    const auto& focus = AXMonitor::shared().focus.get();
    std::shared_ptr<EngineTextField> field;
    // A focus without an identifier and an identifier without a field end in the same error below.
    if (focus && focus->textFieldIdentifier) field = textFields_.existingTextField(*focus->textFieldIdentifier);
    if (!field) {
        log_.error("❌🖍️ %s > no instance ID for focus element > set status Done", method);
        throw CoreToolsError::undefinedFocusElement("no instance ID for focus element");
    }
    (void)activeApp;
    MXCore::MultiSentenceParaphraserResponse response;
    try {
        // The lambda captures copies. The shared pointer keeps the engine field alive while the
        // request runs, even if the focus moves on.
        auto rephrasing = JSActor::shared().run([field, text, language, coreMode = mode.coreMode()]()
                                                    -> runtime::Task<MXCore::MultiSentenceParaphraserResponse> {
            auto asking = field->sharedField()->getRephrasing(text, language, coreMode, 1, std::nullopt);
            co_return co_await asking;
        });
        response = co_await rephrasing;
    } catch (const TextFieldError& error) {
        // The text is logged as private because it is the user's own writing.
        log_.error("❌🖍️ Failed to get paraphrasing proposals\n\t- text: %{private}s", platform::foundation::toUtf8(text));
        if (error.category() == TextFieldError::Category::invalidCredentials) {
            AccountController::clearStoredUserAndPostShouldLogout();
        }
        // Passed on after logging, so the caller has to handle it. Unlike a failed check, this
        // changes neither the status nor the corrections.
        throw;
    }
    co_await runtime::hopTo(runtime::Executor::main());
    // Both levels are tested before the first entries are read. Only the first text of the first
    // suggestion is used; an answer without one is an error and not an empty paraphrase.
    if (response.suggestions.empty() || response.suggestions.front().texts.empty()) throw CoreToolsError::emptyResult();
    // The result gets a fresh identifier of its own and carries the caller's submission identifier
    // unchanged.
    co_return ParaphrasingProposal{platform::foundation::Uuid::random(), mode,
                                   response.suggestions.front().texts.front().text, platform::foundation::toUtf8(text),
                                   submissionID};
}

}  // namespace Scribora
