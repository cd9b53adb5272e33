/*
 * Runs AI tools on sentences of a checked editor and follows each run from the request to its
 * status, and on to applying or copying the result. A test checks the text, opens the toolbox on a
 * range, scripts the server's or the on-device model's answer, loads a tool and waits until the
 * status is no longer loading. Requests, log lines and tracker events are compared as well as the
 * status, so a run refused before sending can be told from one that failed afterwards.
 */
#include "ToolCardFixture.hpp"

#include "Scribora/selection-tools/AIToolCardState.hpp"
#include "backend/toolbox/AppleFoundationAITool.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/Text.hpp"

#include <future>

namespace Scribora::testing {
namespace ai_tool_card_state_tests {

namespace json = platform::foundation::json;
using DetectionResult = LanguageDetector::DetectionResult;
using test_support::ScriptedResponse;

// The sentences start at 0, 28 and 51. The second one's text fills 28 to 49, and 50 is the space
// after its full stop.
constexpr const char16_t* kThreeSentences = u"The first sentence is here. Second one follows it. A third one ends.";

class AIToolCardStateTest : public ToolCardTest {
protected:
    // The editor checked and the toolbox open on its second sentence.
    void openOnSecondSentence() {
        checkEditor(kThreeSentences);
        // A failed ASSERT leaves only this helper, not the calling test, which would then go on
        // without an open card.
        ASSERT_EQ(Checker::shared().sentenceRanges->size(), 3u);
        openMenu(1, 1);
    }
    void answerTool(const std::string& result, int status = 200) {
        server.respond("POST", kAIToolPath,
                       ScriptedResponse::json(nlohmann::json{{"data", result}, {"message", "ok"}}.dump(), status));
    }
    // Loads the tool and lets its request end.
    void run(const ToolDefinition& definition) {
        state->load(definition);
        // A run that is refused without a request also leaves the loading status, so this wait
        // serves both kinds. The idle pass after it lets remaining work, such as queued callbacks,
        // finish before a test looks.
        EXPECT_TRUE(loop.runUntil([this] { return !state->status->is<CoreToolStatus::Loading>(); }));
        loop.runUntilIdle();
    }
    // This is a running total, so tests that run several tools compare it with a count taken
    // beforehand.
    std::size_t toolRequests() const { return server.requests("POST", kAIToolPath).size(); }
    // An on-device twin on the scripted model.
    static ToolDefinition onDevice(ToolDefinition definition) {
        // Only the tool that answers is replaced. The definition came in by value, so the caller's
        // copy keeps its own tool, and the prompt and id stay the same in both.
        definition.aiTool = std::make_shared<SRToolBox::AppleFoundationAITool>(
            std::nullopt, ToolDefinition::toolSystemPrompt(), std::vector<platform::services::LanguageModelTool>{});
        return definition;
    }

    std::shared_ptr<AIToolCardState> state = std::make_shared<AIToolCardState>();
};

TEST_F(AIToolCardStateTest, FixGrammarSendsTheSystemPromptLanguageToolPromptAndSentenceAndShowsTheResult) {
    openOnSecondSentence();
    answerTool("The second one follows it.");
    run(ToolDefinition::fixGrammar());

    // A proposal pairs the source sentence with the answer, and the source comes without the space
    // that follows it in the editor.
    EXPECT_EQ(state->status.get(), CoreToolStatus::proposal("Second one follows it.", "The second one follows it."))
        << state->status->description();
    const auto requests = server.requests("POST", kAIToolPath);
    ASSERT_EQ(requests.size(), 1u);
    const auto body = json::parse(requests[0].body);
    // The whole prompt is compared, so the order is fixed too: system prompt, language line, tool
    // prompt, then the sentence. The language line has to agree with the detected language checked
    // at the end.
    EXPECT_EQ(body["prompt"], ToolDefinition::toolSystemPrompt() + "\nYou MUST respond in English.\n\n" +
                                  ToolDefinition::fixGrammar().prompt + "\n\nSecond one follows it.");
    EXPECT_EQ(body["variables"]["modelName"], "gpt-4.1");
    EXPECT_EQ(body["variables"]["temperature"], 0.4);
    ASSERT_TRUE(state->selectedSentenceRange.get());
    EXPECT_EQ(state->selectedSentenceRange.get()->range, Checker::shared().sentenceRanges->at(1)->range);
    EXPECT_EQ(state->sourceLanguage, DetectionResult::variant(SupportedLanguageVariant::en_us));
}

TEST_F(AIToolCardStateTest, LimitsLanguagesFailuresAndEmptyAnswersEndInTheirStatus) {
    // The sentence is 24 units long, so the loop stops at exactly 50 copies, or 1200 units. Ranges
    // of 1000 and 1001 units therefore both fit, while one starting at 1500 lies past the end.
    std::u16string longText;
    while (longText.size() < 1200) longText += u"The cat sat on the mat. ";
    checkEditor(longText);
    // Counts UTF-16 units and may cut a word: 10 units give "The cat sa", and that fragment is
    // what the proposal must hold as its source.
    const auto firstUnits = [&](std::size_t count) { return platform::foundation::toUtf8(longText.substr(0, count)); };
    // The rows fill these fields by position, so inserting or moving a field shifts the values in
    // each row. `requests` is the number of server calls the row may add, and a null `logLine`
    // means that no log line is checked.
    struct Case {
        const char* what;
        std::optional<SentenceRange::NSRange> range;  // none: no card open
        std::optional<DetectionResult> detection;      // none: the detectors' English
        ScriptedResponse answer;
        bool onDeviceKnowingEnglish = false;
        CoreToolStatus status;
        std::size_t requests;
        const char* logLine = nullptr;
    };
    const auto ok = ScriptedResponse::json(R"({"data":"Done.","message":"ok"})");
    // The first two rows pin the limit from both sides: 1000 units are sent, 1001 are refused with
    // no request. Rows that expect 0 must stop before the server or run on the device; those that
    // expect 1 fail or succeed on its answer.
    const Case cases[] = {
        {"1000 units", SentenceRange::NSRange{0, 1000}, std::nullopt, ok, false,
         CoreToolStatus::proposal(firstUnits(1000), "Done."), 1},
        {"1001 units", SentenceRange::NSRange{0, 1001}, std::nullopt, ok, false,
         CoreToolStatus::aiToolsCharactersLimitReached(), 0},
        {"no sentence", std::nullopt, std::nullopt, ok, false, CoreToolStatus::error(), 0,
         "> Did NOT send request: selected sentence is nil"},
        {"no text for the range", SentenceRange::NSRange{1500, 10}, std::nullopt, ok, false, CoreToolStatus::error(),
         0, "> Did NOT send request: selected sentence has no text"},
        {"unsupported xx", SentenceRange::NSRange{0, 10}, DetectionResult::unsupported("xx"), ok, false,
         CoreToolStatus::unsupportedLanguage("xx"), 0,
         "> Did NOT send request: Language <private> is not supported"},
        {"detection failed", SentenceRange::NSRange{0, 10},
         DetectionResult::failure(LanguageDetector::LanguageDetectionError()), ok, false, CoreToolStatus::error(), 0,
         "> Did NOT send request: Language detection failed"},
        {"a 500", SentenceRange::NSRange{0, 10}, std::nullopt, ScriptedResponse::json("{}", 500), false,
         CoreToolStatus::error(), 1},
        {"an empty answer", SentenceRange::NSRange{0, 10}, std::nullopt,
         ScriptedResponse::json(R"({"data":"","message":"ok"})"), false, CoreToolStatus::error(), 1,
         "> Result is empty"},
        {"white space", SentenceRange::NSRange{0, 10}, std::nullopt,
         ScriptedResponse::json(R"({"data":" \n\t ","message":"ok"})"), false, CoreToolStatus::error(), 1},
        {"on the device, German", SentenceRange::NSRange{0, 10},
         DetectionResult::variant(SupportedLanguageVariant::de_de), ok, true, CoreToolStatus::unsupportedLanguage("de"),
         0},
        {"on the device, English", SentenceRange::NSRange{0, 10}, std::nullopt, ok, true,
         CoreToolStatus::proposal(firstUnits(10), "On the device."), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each row, so a line logged by an earlier one cannot satisfy the check below.
        logs.clear();
        // Rows that expect no request still get an answer scripted, so a request sent by mistake
        // would be served and show up in the count.
        server.respond("POST", kAIToolPath, c.answer);
        const auto before = toolRequests();
        if (c.range) {
            openMenu({SentenceRange::make(*c.range)});
        } else {
            // With no card open there is no selected sentence, which is the case this row needs;
            // the card of the row before would otherwise still supply one.
            ProposalCardState::shared().activeProposal = ProposalCardState::ActiveProposal::none();
            loop.runUntilIdle();
        }
        setDetection(c.detection.value_or(DetectionResult::variant(SupportedLanguageVariant::en_us)));
        auto definition = ToolDefinition::shorten();
        if (c.onDeviceKnowingEnglish) {
            // The model is available but knows only English. German must therefore end as
            // unsupported and English as a proposal, both without a server call.
            auto& model = selectionToolsLanguageModel();
            model.setAvailability(platform::services::SystemLanguageModelAvailability::available());
            model.setSupportedLanguages({{"en"}, {std::nullopt}});
            model.answer({std::string("On the device.")});
            definition = onDevice(definition);
        }
        run(definition);
        EXPECT_EQ(state->status.get(), c.status) << state->status->description();
        EXPECT_EQ(toolRequests() - before, c.requests);
        if (c.logLine) {
            EXPECT_TRUE(logs.contains(c.logLine)) << c.logLine;
        }
        // The model is shared, so its availability and answer must not carry over into the next
        // row. The checks above use EXPECT, so a failed one still reaches this line.
        resetSelectionToolsLanguageModel();
    }
}

TEST_F(AIToolCardStateTest, ASecondToolPickedBeforeTheFirstAnswersEndsOnItsOwnResultInEitherOrder) {
    openOnSecondSentence();
    for (const bool firstAnswersFirst : {true, false}) {
        SCOPED_TRACE(firstAnswersFirst ? "the first answers first" : "the second answers first");
        std::promise<void> releaseShorten, releaseExpand;
        // Shared futures can be copied, which the handler's by-value capture needs; a plain
        // std::future could not be captured that way.
        auto shortenReleased = releaseShorten.get_future().share();
        auto expandReleased = releaseExpand.get_future().share();
        server.respond("POST", kAIToolPath, [=](const test_support::RecordedRequest& request) {
            // Both tools post to the same path, so a phrase in the shorten prompt tells the two
            // requests apart, and each then waits for its own release.
            const bool isShorten = request.body.find("significantly shorter") != std::string::npos;
            (isShorten ? shortenReleased : expandReleased).wait();
            return ScriptedResponse::json(isShorten ? R"({"data":"Short.","message":"ok"})" : R"({"data":"Much longer.","message":"ok"})");
        });
        const auto before = toolRequests();
        state->load(ToolDefinition::shorten());
        state->load(ToolDefinition::expand());
        // Both requests must have arrived before either is released; otherwise the first could
        // finish before the second run had begun, and nothing would overlap.
        EXPECT_TRUE(loop.runUntil([&] { return toolRequests() == before + 2; }));
        const auto dropped = [this] { return logs.contains("> dropped the outcome of an earlier run"); };
        // The second round would otherwise find the line that the first round logged and stop
        // waiting too early.
        logs.clear();
        if (firstAnswersFirst) {
            releaseShorten.set_value();
            releaseExpand.set_value();
            // Both conditions are needed: the earlier outcome has been dropped, and the later run
            // has reached its own status.
            EXPECT_TRUE(loop.runUntil([&] { return dropped() && !state->status->is<CoreToolStatus::Loading>(); }));
        } else {
            releaseExpand.set_value();
            // Shorten is held back until expand's result is showing, so the late answer meets a
            // finished status that it must not overwrite.
            EXPECT_TRUE(loop.runUntil([&] { return !state->status->is<CoreToolStatus::Loading>(); }));
            releaseShorten.set_value();
            EXPECT_TRUE(loop.runUntil(dropped));
        }
        loop.runUntilIdle();
        EXPECT_EQ(state->status.get(), CoreToolStatus::proposal("Second one follows it.", "Much longer."));
        EXPECT_EQ(state->toolDefinition.get()->id, "expand");
    }
}

TEST_F(AIToolCardStateTest, ApplyWritesOverTheSentenceAndClosesTheCardUnlessTheTextChanged) {
    openOnSecondSentence();
    answerTool("The second one follows.");
    run(ToolDefinition::fixGrammar());
    state->applySuggestion();
    // The write to the editor and the closing of the card need time on the virtual clock, so
    // nothing is checked before it has run.
    loop.advance(3s);
    loop.runUntilIdle();
    // Only the sentence's text is replaced; the space before "A third" is still there.
    EXPECT_EQ(editorText(), u"The first sentence is here. The second one follows. A third one ends.");
    EXPECT_TRUE(ProposalCardState::shared().activeProposal->isNone());
    const auto applied = eventsNamed(TrackerEvent::ai_tool_interaction);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].context, TrackerEventContext::toolbox);
    EXPECT_EQ(applied[0].type, TrackerEventType::user);
    EXPECT_EQ(applied[0].appID, kEditorApp);
    const auto& properties = *applied[0].properties;
    EXPECT_EQ(properties.at("action"), "selected-ai-tool-result");
    EXPECT_EQ(properties.at("actionSource"), "clicked-apply");
    EXPECT_EQ(properties.at("aiToolId"), "fix-grammar");
    EXPECT_EQ(properties.at("modelId"), 0);
    EXPECT_EQ(properties.at("sourceLanguage"), "en");
    // These are positions in the text before the replacement, where the second sentence starts at
    // 28.
    EXPECT_EQ(properties.at("sentenceStartIndex"), 28);
    EXPECT_EQ(properties.at("sentenceEndIndex"), 50);
    EXPECT_EQ(properties.at("selectedSentenceCount"), 1);
    EXPECT_EQ(properties.at("submissionId"), state->submissionId.uuidString());
    EXPECT_TRUE(logs.contains("> applied translation replacements successfully"));

    // The user edits the sentence before applying: it stays, and so does the card.
    checkEditor(kThreeSentences);
    openMenu(1, 1);
    run(ToolDefinition::fixGrammar());
    // One letter changes and the length does not, so offsets alone still fit. Only comparing the
    // text itself can show that the sentence is no longer the one the tool was given.
    simulated.setValue(node("editor"), u"The first sentence is here. Xecond one follows it. A third one ends.");
    state->applySuggestion();
    loop.advance(3s);
    loop.runUntilIdle();
    EXPECT_EQ(editorText(), u"The first sentence is here. Xecond one follows it. A third one ends.");
    // The refused write leaves the card open, in contrast to the successful one above.
    EXPECT_FALSE(ProposalCardState::shared().activeProposal->isNone());
    EXPECT_TRUE(logs.contains("> failed to apply translation replacements: "));
}

TEST_F(AIToolCardStateTest, CopyFillsThePasteboardAndClosesTheCardOnlyWithAResult) {
    openOnSecondSentence();
    answerTool("Copied text.");
    // No tool has run yet, so there is nothing to copy. The single event expected further down
    // also shows that this call records none.
    state->copySuggestionToClipboard();
    EXPECT_TRUE(logs.contains("> suggestion text is nil"));
    EXPECT_EQ(pasteboardText(), std::nullopt);

    run(ToolDefinition::expand());
    state->copySuggestionToClipboard();
    EXPECT_EQ(pasteboardText(), "Copied text.");
    EXPECT_TRUE(ProposalCardState::shared().activeProposal->isNone());
    const auto copied = eventsNamed(TrackerEvent::ai_tool_interaction);
    ASSERT_EQ(copied.size(), 1u);
    // The whole map is compared, so an added property fails here, unlike the lookups by key in the
    // apply test.
    EXPECT_EQ(*copied[0].properties, (Tracker::Properties{{"action", "copy-ai-tool-result"},
                                                          {"actionSource", "clicked-copy"},
                                                          {"aiToolId", "expand"},
                                                          {"submissionId", state->submissionId.uuidString()}}));

    // Apply outside a toolbox or paraphrasing card writes nothing and tells nobody.
    CorrectionProposal correction;
    correction.id = "E1";
    // A correction is now the active proposal, so apply has to refuse because of the kind of card
    // that is open.
    ProposalCardState::shared().setActiveCorrection(correction);
    state->applySuggestion();
    loop.runUntilIdle();
    EXPECT_TRUE(logs.contains("> no text to apply"));
    // The one event is still that of the copy above, so the refused apply added none.
    EXPECT_EQ(eventsNamed(TrackerEvent::ai_tool_interaction).size(), 1u);
    EXPECT_EQ(editorText(), kThreeSentences);
}

}  // namespace ai_tool_card_state_tests
}  // namespace Scribora::testing
