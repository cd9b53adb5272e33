#include "Scribora/account/ObservableAccountStatus.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/CorrectionHelper.hpp"
#include "Scribora/focus-tracking/KeyInputManager.hpp"
#include "Scribora/focus-tracking/MatchNavigationHelper.hpp"
#include "Scribora/focus-tracking/ParaphrasingController.hpp"
#include "Scribora/focus-tracking/tests/TextInsertionTest.hpp"
#include "Scribora/proposal-cards/LastUsedParaphrasingModes.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/selection-tools/LanguageDetector.hpp"
#include "platform/foundation/Text.hpp"

#include <gmock/gmock.h>

#include <memory>

namespace Scribora::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ContentParser::NSRange;
using ContentParser::ParsedTree;
using ContentParser::TextPart;
using ContentParser::TextPartType;
using DetectionResult = LanguageDetector::DetectionResult;
using Index = ParaphrasingController::Index;

class ParaphrasingControllerTest : public TextInsertionTest {
protected:
    ~ParaphrasingControllerTest() override {
        controller_.reset();
        AXMonitor::shared().focus.set(std::nullopt);
        loop.runUntilIdle();
    }

    // Made on first use, so that a test sets the language before the
    // initialisation task the controller starts at creation runs.
    ParaphrasingController& controller() {
        if (!controller_) {
            controller_ = std::make_unique<ParaphrasingController>(checker, AXMonitor::shared(), detector, cardState,
                                                                   correctionHelper);
            loop.runUntilIdle();
        }
        return *controller_;
    }

    void setSentences(const std::vector<NSRange>& ranges) {
        std::vector<SentenceRangeRef> sentences;
        for (const auto& range : ranges) sentences.push_back(SentenceRange::make(range));
        checker.sentenceRanges = sentences;
    }
    // The range of the sentence the card shows; none when it shows no sentence.
    std::optional<NSRange> cardSentence() const {
        const auto* sentence = cardState.activeProposal->paraphrasingSentenceRange();
        if (!sentence) return std::nullopt;
        return (*sentence)->range;
    }

    void setLanguage(const char* variantCode) {
        detector.sourceLanguage = DetectionResult::variant(*SupportedLanguageVariant::fromVariantCode(variantCode));
    }
    static std::vector<std::string> ids(const std::vector<ParaphrasingMode>& modes) {
        std::vector<std::string> result;
        for (const auto& mode : modes) result.push_back(mode.id);
        return result;
    }
    static std::vector<ParaphrasingMode> modes(const std::vector<std::string>& modeIDs) {
        std::vector<ParaphrasingMode> result;
        for (const auto& id : modeIDs) result.push_back(*ParaphrasingMode::withID(id));
        return result;
    }
    static std::optional<std::vector<std::string>> storedLastUsed() {
        return SettingsStore::shared().defaults().stringArray(SettingsKey::lastUsedParaphrasingModes);
    }
    static std::optional<std::string> storedLastSelected() {
        return SettingsStore::shared().defaults().string(SettingsKey::lastSelectedParaphrasingMode);
    }
    std::size_t notSupportedReports() const {
        std::size_t count = 0;
        for (const auto& report : tracker->errorReports()) count += report.message == "ParaphrasingLanguageNotSupported";
        return count;
    }
    std::vector<test_support::RecordingTracker::TrackedEvent> modeEvents() const {
        std::vector<test_support::RecordingTracker::TrackedEvent> events;
        for (const auto& event : tracker->events()) {
            if (event.event == TrackerEvent::pphr_interaction) events.push_back(event);
        }
        return events;
    }

    // The checker is only read and set here: its fields never reach an engine.
    MXCoreTextFields textFields{nullptr};
    Checker checker{textFields};
    ProposalCardState cardState;
    LanguageDetector detector;
    ObservableAccountStatus account;
    CorrectionHelper correctionHelper{checker,
                                      cardState,
                                      AXMonitor::shared(),
                                      KeyInputManager::shared(),
                                      MatchNavigationHelper::shared(),
                                      account};

private:
    std::unique_ptr<ParaphrasingController> controller_;
};

// ---- stepping through the sentences --------------------------------------------------

TEST_F(ParaphrasingControllerTest, StepsThroughTheSentencesWithoutWrappingAround) {
    auto& paraphrasing = controller();
    setSentences({{0, 10}, {11, 12}, {24, 8}});
    EXPECT_EQ(paraphrasing.sentenceRangesCount.get(), 3);

    // Operation names are logged as private data.
    paraphrasing.navigateToNextSentence();
    paraphrasing.navigateToPreviousSentence();
    EXPECT_EQ(logLines("❌ <private> > index is nil"), 2u);
    EXPECT_EQ(paraphrasing.selectedSentenceIndex.get(), std::nullopt);
    EXPECT_TRUE(cardState.activeProposal->isNone());

    paraphrasing.navigateTo(0);
    EXPECT_EQ(paraphrasing.selectedSentenceIndex.get(), 0);
    EXPECT_EQ(cardSentence(), (NSRange{0, 10}));
    EXPECT_EQ(logLines("<private> > selected text at index 0"), 1u);

    paraphrasing.navigateToPreviousSentence();
    EXPECT_EQ(logLines("❌ <private> > index -1 is out of bounds 0...2"), 1u);
    EXPECT_EQ(paraphrasing.selectedSentenceIndex.get(), 0);
    EXPECT_EQ(cardSentence(), (NSRange{0, 10}));

    paraphrasing.navigateToNextSentence();
    paraphrasing.navigateToNextSentence();
    EXPECT_EQ(cardSentence(), (NSRange{24, 8}));
    paraphrasing.navigateToNextSentence();
    EXPECT_EQ(logLines("❌ <private> > index 3 is out of bounds 0...2"), 1u);
    EXPECT_EQ(paraphrasing.selectedSentenceIndex.get(), 2);
    EXPECT_EQ(cardSentence(), (NSRange{24, 8}));

    // The card's bindings set the index without moving the card.
    paraphrasing.selectedSentenceIndex = 1;
    EXPECT_EQ(cardSentence(), (NSRange{24, 8}));
}

TEST_F(ParaphrasingControllerTest, WithoutSentencesEveryLookupIsOutOfBoundsBelowZero) {
    auto& paraphrasing = controller();
    setSentences({{0, 4}});
    setSentences({});
    EXPECT_EQ(paraphrasing.sentenceRangesCount.get(), 0);
    paraphrasing.navigateTo(0);
    EXPECT_EQ(paraphrasing.sentenceRange(0), nullptr);
    EXPECT_EQ(logLines("❌ <private> > index 0 is out of bounds 0...-1"), 2u);
    EXPECT_EQ(paraphrasing.sentenceRange(std::nullopt), nullptr);
    EXPECT_EQ(logLines("❌ <private> > index is nil"), 1u);
    EXPECT_EQ(paraphrasing.selectedSentenceIndex.get(), std::nullopt);
    EXPECT_TRUE(cardState.activeProposal->isNone());
}

TEST_F(ParaphrasingControllerTest, NextSentenceAfterApplyingIsTheFirstThatStartsAfterTheAppliedOne) {
    struct Case {
        const char* name;
        std::vector<NSRange> recheckedSentences;
        std::optional<Index> selected;
        std::int64_t appliedLocation;
        std::optional<Index> expectedSelection;
        const char* expectedLog;
    };
    const std::vector<Case> cases = {
        {"as many sentences as before", {{0, 9}, {10, 9}, {20, 9}}, 0, 0, 1, "selected text at index 1"},
        {"the paraphrase split its sentence", {{0, 4}, {5, 4}, {10, 9}}, 0, 0, 1, "selected text at index 1"},
        {"two sentences before it merged", {{0, 19}, {20, 9}, {30, 9}}, 2, 10, 1, "next index 2 >>> 1"},
        {"the last sentence", {{0, 9}, {10, 9}, {20, 9}}, 2, 20, 2, "index 3 is out of bounds 0...2"},
        {"no sentence selected", {{0, 9}}, std::nullopt, 0, std::nullopt,
         "❌ <private> > index is nil"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& paraphrasing = controller();
        paraphrasing.selectedSentenceIndex = c.selected;
        setSentences(c.recheckedSentences);
        paraphrasing.navigateToNextSentenceAfterApplying(SentenceRange::make({c.appliedLocation, 9}));
        EXPECT_EQ(paraphrasing.selectedSentenceIndex.get(), c.expectedSelection);
        EXPECT_EQ(logLines(c.expectedLog), 1u);
        logs.clear();
    }
}

// ---- applying a paraphrase ---------------------------------------------------------------

class ParaphraseApplyTest : public ParaphrasingControllerTest {
protected:
    static constexpr const char* kApp = "com.apple.TextEdit";
    static constexpr const char16_t* kText = u"First one. Second one. Third one.";

    // The editor, its text as one parsed part, its three sentences and the focus.
    void SetUp() override {
        pid = loadEditor(kApp, kText);
        checker.parsedTree =
            ParsedTree({TextPart(named(pid, "field"), kText, std::nullopt, 0, 0, std::nullopt, TextPartType::block, {})},
                       {});
        setSentences({{0, 10}, {11, 11}, {23, 10}});
        AXMonitor::Focus focus;
        focus.app.appInfo = AppInfo(kApp);
        focus.element = named(pid, "field");
        AXMonitor::shared().focus.set(focus);
        controller().checkText = [this](std::optional<std::string> app, bool sendToServer,
                                        std::function<void()> completion) {
            checks.push_back({std::move(app), sendToServer});
            pendingCompletion = std::move(completion);
        };
    }

    void apply(const std::string& paraphrase, const std::string& replaced, SentenceRangeRef sentence) {
        ParaphrasingProposal proposal;
        proposal.mode = ParaphrasingController::generalMode();
        proposal.proposal = paraphrase;
        proposal.text = replaced;
        auto applying = controller().apply(proposal, std::move(sentence));
        loop.advance(2s);
        EXPECT_TRUE(applying.isCompleted());
    }
    std::u16string editorText() const { return simulated.text(node(pid, "field")); }

    struct Check {
        std::optional<std::string> app;
        bool sendToServer;
    };
    ProcessId pid = 0;
    std::vector<Check> checks;
    std::function<void()> pendingCompletion;
};

TEST_F(ParaphraseApplyTest, ParaphraseReplacesItsSentenceThenTheRecheckMovesOn) {
    controller().navigateTo(1);
    apply("A second, longer one.", "Second one.", controller().sentenceRange(1));
    EXPECT_EQ(editorText(), u"First one. A second, longer one. Third one.");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].app, kApp);
    EXPECT_TRUE(checks[0].sendToServer);
    EXPECT_EQ(controller().selectedSentenceIndex.get(), 1) << "nothing moves before the re-check ends";

    // The re-check publishes the new text's sentences, then completes.
    setSentences({{0, 10}, {11, 21}, {33, 10}});
    pendingCompletion();
    loop.runUntilIdle();
    EXPECT_EQ(controller().selectedSentenceIndex.get(), 2);
    EXPECT_EQ(cardSentence(), (NSRange{33, 10}));
}

TEST_F(ParaphraseApplyTest, AfterTheLastSentenceTheSelectionStaysAndTheCardStaysClosed) {
    controller().navigateTo(2);
    apply("The end.", "Third one.", controller().sentenceRange(2));
    EXPECT_EQ(editorText(), u"First one. Second one. The end.");
    setSentences({{0, 10}, {11, 11}, {23, 8}});
    pendingCompletion();
    loop.runUntilIdle();
    EXPECT_EQ(controller().selectedSentenceIndex.get(), 2);
    EXPECT_EQ(cardSentence(), std::nullopt) << "the write closed the card and no next sentence reopens it";
    EXPECT_EQ(logLines("index 3 is out of bounds 0...2"), 1u);
}

TEST_F(ParaphraseApplyTest, AFailedWriteChangesNothingAndStartsNoRecheck) {
    struct Case {
        const char* name;
        std::string replaced;
        NSRange range;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"the sentence changed meanwhile", "Second two.", {11, 11}, "The selected text did not match the expected text"},
        {"a range the parse does not hold", "Second one.", {60, 11}, "The parsed range could not be mapped to the element"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller().navigateTo(1);
        apply("Something else.", c.replaced, SentenceRange::make(c.range));
        EXPECT_EQ(editorText(), kText);
        EXPECT_TRUE(checks.empty());
        EXPECT_EQ(logLines("❌ Failed to apply paraphrasing proposal:\n - Proposal: <private>\n - Range: Text range: " +
                           std::to_string(c.range.location) + " <-> " + std::to_string(c.range.end()) + "\n - Text replacement failed: " + c.error),
                  1u);
        EXPECT_EQ(controller().selectedSentenceIndex.get(), 1);
    }
}

TEST_F(ParaphraseApplyTest, WithoutASentenceOrAFocusNothingIsWritten) {
    int writes = 0;
    controller().replaceParsedRange = [&writes](std::u16string, std::u16string, NSRange) {
        ++writes;
        return platform::runtime::spawn([]() -> platform::runtime::Task<std::optional<std::string>> { co_return std::nullopt; });
    };
    apply("Other.", "First one.", nullptr);
    AXMonitor::shared().focus.set(std::nullopt);
    apply("Other.", "First one.", controller().sentenceRange(0));
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(checks.empty());
    EXPECT_EQ(editorText(), kText);
}

// ---- modes -------------------------------------------------------------------------------

TEST_F(ParaphrasingControllerTest, ModesFollowTheDetectedLanguage) {
    struct Case {
        const char* name;
        DetectionResult detected;
        std::vector<std::string> modes;
    };
    const auto variant = [](const char* code) {
        return DetectionResult::variant(*SupportedLanguageVariant::fromVariantCode(code));
    };
    const std::vector<Case> cases = {
        {"English", variant("en-GB"),
         {"general", "paraphrase", "natural", "formality", "shortened", "simplicity", "creative", "expanded", "academic"}},
        {"German", variant("de-CH"),
         {"general", "formality", "shortened", "simplicity", "creative", "expanded", "academic"}},
        {"Polish", variant("pl-PL"), {"general"}},
        {"a variant without paraphrasing", variant("ja-JP"), {}},
        {"an unsupported language", DetectionResult::unsupported("nb"), {}},
        {"a failed detection", DetectionResult::failure(LanguageDetector::LanguageDetectionError()), {}},
    };
    auto& paraphrasing = controller();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        detector.sourceLanguage = c.detected;
        const auto reportsBefore = notSupportedReports();
        auto initializing = paraphrasing.initializeModes();
        loop.runUntilIdle();
        EXPECT_THAT(ids(paraphrasing.availableModes.get()), ElementsAreArray(c.modes));
        EXPECT_EQ(notSupportedReports() - reportsBefore, c.modes.empty() ? 1u : 0u);
        EXPECT_EQ(paraphrasing.filterByMode->id, "general");
    }
    const auto reports = tracker->errorReports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().summary, "Language failure(LanguageDetectionError) is not supported");
    EXPECT_EQ(reports.back().location.function, "initializeModes()");
}

TEST_F(ParaphrasingControllerTest, UsedModesComeFirstInTheirStoredOrder) {
    SettingsStore::shared().defaults().set(SettingsKey::lastUsedParaphrasingModes,
                                           platform::foundation::PropertyValue(std::vector<platform::foundation::PropertyValue>{
                                               platform::foundation::PropertyValue("academic"),
                                               platform::foundation::PropertyValue("no-such-mode"),
                                               platform::foundation::PropertyValue("general"),
                                               platform::foundation::PropertyValue("formality")}));
    setLanguage("en-US");
    EXPECT_THAT(ids(controller().availableModes.get()),
                ElementsAre("academic", "general", "formality", "paraphrase", "natural", "shortened", "simplicity",
                            "creative", "expanded"));

    // A later duplicate takes the later place.
    auto sorted = modes({"expanded", "creative", "general", "natural"});
    ParaphrasingController::sortModesByLastUse(sorted, {{*ParaphrasingMode::withID("creative"), 0},
                                                        {*ParaphrasingMode::withID("natural"), 3},
                                                        {*ParaphrasingMode::withID("expanded"), 2}});
    EXPECT_THAT(ids(sorted), ElementsAre("creative", "expanded", "natural", "general"));
    ParaphrasingController::sortModesByLastUse(sorted, {});
    EXPECT_THAT(ids(sorted), ElementsAre("general", "natural", "creative", "expanded"));
}

TEST_F(ParaphrasingControllerTest, RestoringTheLastFilterCountsAsAChoice) {
    struct Case {
        const char* name;
        const char* language;
        const char* stored;
        const char* filter;
        bool reported;
    };
    const std::vector<Case> cases = {
        {"offered", "en-US", "formality", "formality", true},
        {"not offered for the language", "pl-PL", "natural", "general", false},
        {"no mode of that name", "en-US", "no-such-mode", "general", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsStore::shared().defaults().set(SettingsKey::lastSelectedParaphrasingMode,
                                               platform::foundation::PropertyValue(c.stored));
        setLanguage(c.language);
        ParaphrasingController paraphrasing(checker, AXMonitor::shared(), detector, cardState, correctionHelper);
        const auto eventsBefore = modeEvents().size();
        loop.runUntilIdle();
        EXPECT_EQ(paraphrasing.filterByMode->id, c.filter);
        EXPECT_EQ(modeEvents().size() - eventsBefore, c.reported ? 1u : 0u);
        SettingsStore::shared().defaults().removeObject(SettingsKey::lastUsedParaphrasingModes);
    }
}

TEST_F(ParaphrasingControllerTest, ANewFilterIsStoredPromotedAndReported) {
    AXMonitor::Focus focus;
    focus.app.appInfo = AppInfo("com.apple.Notes");
    AXMonitor::shared().focus.set(focus);
    setLanguage("en-US");
    auto& paraphrasing = controller();

    paraphrasing.filterByMode = *ParaphrasingMode::withID("creative");
    EXPECT_EQ(storedLastSelected(), "creative");
    EXPECT_THAT(ids(paraphrasing.availableModes.get()),
                ElementsAre("general", "paraphrase", "creative", "natural", "formality", "shortened", "simplicity",
                            "expanded", "academic"));
    EXPECT_EQ(storedLastUsed(), ids(paraphrasing.availableModes.get()));
    const auto events = modeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].context, TrackerEventContext::toolbox);
    EXPECT_EQ(events[0].type, TrackerEventType::user);
    EXPECT_EQ(events[0].appID, "com.apple.Notes");
    EXPECT_EQ(*events[0].properties, (Tracker::Properties{{"action", "opened-new-mode"},
                                                          {"actionSource", "clicked-pphr-mode"},
                                                          {"mode", "CREATIVE"},
                                                          {"strength", 6},
                                                          {"previousMode", "STANDARD"}}));

    // The same mode again, even as another value of it, is no change.
    paraphrasing.filterByMode = ParaphrasingMode{"creative", {}};
    EXPECT_EQ(modeEvents().size(), 1u);
}

TEST_F(ParaphrasingControllerTest, PromotionMovesALaterModeToThirdPlace) {
    auto& paraphrasing = controller();
    const std::vector<std::string> five{"general", "formality", "paraphrase", "shortened", "simplicity"};
    paraphrasing.availableModes = modes(five);

    paraphrasing.promoteMode(*ParaphrasingMode::withID("formality"));
    EXPECT_EQ(storedLastUsed(), std::nullopt) << "the second stays and nothing is stored";
    EXPECT_EQ(ids(paraphrasing.availableModes.get()), five);

    paraphrasing.promoteMode(*ParaphrasingMode::withID("shortened"));
    EXPECT_THAT(ids(paraphrasing.availableModes.get()),
                ElementsAre("general", "formality", "shortened", "paraphrase", "simplicity"));
    EXPECT_EQ(storedLastUsed(), ids(paraphrasing.availableModes.get()));

    // A mode not offered moves nothing but records the order.
    SettingsStore::shared().defaults().removeObject(SettingsKey::lastUsedParaphrasingModes);
    paraphrasing.promoteMode(*ParaphrasingMode::withID("academic"));
    EXPECT_THAT(*storedLastUsed(), ElementsAre("general", "formality", "shortened", "paraphrase", "simplicity"));

    // With fewer than three modes there is nothing to promote.
    SettingsStore::shared().defaults().removeObject(SettingsKey::lastUsedParaphrasingModes);
    paraphrasing.availableModes = modes({"general", "formality"});
    paraphrasing.promoteMode(*ParaphrasingMode::withID("academic"));
    EXPECT_EQ(storedLastUsed(), std::nullopt);
}

}  // namespace
}  // namespace Scribora::testing
