/*
 * Checks where the card's panel is placed, when it opens and closes, and what is reported on the
 * way. The placement tests drive a bare window with given rectangles; the controller tests publish
 * an active proposal or call the controller, then read the panel's frame, the card state and the
 * recorded events. Text bounds count from the top of the screen, while window frames count from
 * the bottom, which is why expected frames subtract from 784 or 900. Corrections are placed at
 * once; a new paraphrasing sentence waits for a later pass of the loop.
 */
#include "Scribora/proposal-cards/tests/CardTestSupport.hpp"
#include "Scribora/widget/WidgetGeometryState.hpp"
#include "Scribora/widget/WidgetState.hpp"
#include "platform/appkit/HostingView.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace Scribora {
namespace {

using namespace std::chrono_literals;
using ActiveProposal = ProposalCardState::ActiveProposal;
using WindowState = ProposalCardWindow::WindowState;
using UIRect = platform::ui::Rect;
using TextRect = ProposalCardWindow::TextRect;

// ---- placement --------------------------------------------------------------

class CardPlacementTest : public ::testing::Test {
protected:
    // Placement needs a content view; a window without one refuses and stays closed, as a test
    // below checks.
    CardPlacementTest() { window.setContentView(std::make_shared<platform::appkit::View>()); }

    platform::runtime::TestLoop loop;
    ProposalCardWindow window;
};

TEST_F(CardPlacementTest, NextToTextUnderWhenItFitsElseOverWhenThatFits) {
    const UIRect visible{0, 100, 1000, 700};  // bottom 100, top 800, right 1000
    const std::vector<TextRect> oneLine{TextRect(80, 400, 200, 16)};
    const std::vector<TextRect> twoLines{TextRect(80, 400, 200, 16), TextRect(80, 416, 120, 16)};
    struct Case {
        const char* name;
        bool wide;
        std::vector<TextRect> text;
        // The anchor counts from the bottom; at y 400 the text's lower edge lies 300 above the
        // visible bottom of 100.
        platform::ui::Point anchor;
        UIRect visible;
        WindowState state;
        UIRect frame;
    };
    // The narrow card is 240 by 240 and keeps a gap of 8, so it needs 248 below the text. With 300
    // it opens under, at 400 - 248 = 152. With 100 it goes over the line, at 200 + 16 + 8 = 224;
    // its top of 464 fits below 800 but not below 450, where it falls back to under, at -48. A
    // second line adds another 16. On the left the card is held at 0, on the right at 1000 - 240 -
    // 8 = 752.
    const Case cases[] = {
        {"300 above the bottom: under", false, oneLine, {80, 400}, visible, WindowState::openUnder, {80, 152, 240, 240}},
        {"100 above the bottom: over", false, oneLine, {80, 200}, visible, WindowState::openOver, {80, 224, 240, 240}},
        {"100 above, no room over: under", false, oneLine, {80, 200}, {0, 100, 1000, 350}, WindowState::openUnder,
         {80, -48, 240, 240}},
        {"over two lines: 8 above the upper", false, twoLines, {80, 200}, visible, WindowState::openOver,
         {80, 240, 240, 240}},
        {"left of the visible frame", false, oneLine, {-50, 400}, visible, WindowState::openUnder, {0, 152, 240, 240}},
        {"past the right edge: 8 inside", false, oneLine, {900, 400}, visible, WindowState::openUnder,
         {752, 152, 240, 240}},
        {"wide, under", true, oneLine, {80, 400}, visible, WindowState::openUnder, {80, 112, 440, 280}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(window.position(c.wide, c.text, c.anchor, c.visible), c.state);
        EXPECT_EQ(window.frame(), c.frame);
        EXPECT_EQ(window.windowState, c.state);
        EXPECT_EQ(window.displayBounds, c.visible);
        EXPECT_EQ(window.matchFrames, c.text);
    }
}

TEST_F(CardPlacementTest, AWideCardAfterANarrowOneEndsInsideTheRightEdge) {
    const UIRect visible{0, 100, 1000, 700};
    const std::vector<TextRect> text{TextRect(700, 400, 100, 16)};
    window.position(false, text, {700, 400}, visible);
    // Makes sure that the second placement starts from the narrow width.
    ASSERT_EQ(window.frame().width, 240);
    // With the narrow width the test passes (940 < 1000) and the wide card
    // would end at 1140.
    window.position(true, text, {700, 400}, visible);
    // The new width decides: 1140 passes 1000, so the card is moved left to end at 1000 - 8.
    EXPECT_EQ(window.frame().maxX(), 992);
}

TEST_F(CardPlacementTest, WithoutContentNothingIsPlaced) {
    ProposalCardWindow bare;
    // A known frame, so that an untouched one can be told from one that was placed.
    bare.setFrame({5, 5, 10, 10});
    EXPECT_EQ(bare.position(false, {TextRect(0, 0, 10, 10)}, {0, 500}, {0, 0, 1000, 800}), WindowState::closed);
    EXPECT_EQ(bare.positionNextToWidget(true, {}, {0, 500}, {0, 0, 1000, 800}), WindowState::closed);
    EXPECT_EQ(bare.frame(), (UIRect{5, 5, 10, 10}));
    EXPECT_TRUE(bare.matchFrames.empty());
    EXPECT_EQ(bare.displayBounds, UIRect{});
}

TEST_F(CardPlacementTest, WindowCloseForgetsThePlacement) {
    window.position(false, {TextRect(80, 400, 200, 16)}, {80, 400}, {0, 100, 1000, 700});
    window.orderFront();
    // Closing clears the matched text and the screen bounds too, or old placement data would stay
    // with a window that is gone.
    window.close();
    EXPECT_EQ(window.windowState, WindowState::closed);
    EXPECT_TRUE(window.matchFrames.empty());
    EXPECT_EQ(window.displayBounds, UIRect{});
}

// ---- the controller ------------------------------------------------------------

class ProposalCardControllerTest : public testing::CardTest {
protected:
    int activeProposalPublications() const { return publications; }

    ProposalCardControllerTest() {
        // Subscribing delivers the current value at once, which is why the count is set to 0 after
        // it.
        subscription = cardState.activeProposal.publisher().sink([this](const ActiveProposal&) { ++publications; });
        publications = 0;
    }
    ~ProposalCardControllerTest() override {
        // Widget state is shared, so the corner and the frame that tests changed are put back.
        WidgetState::shared().snapTargetIndex = WidgetState::kBottomRight;
        WidgetGeometryState::shared().widgetFrame = UIRect{};
    }

    int publications = 0;
    platform::reactive::Cancellable subscription;
};

TEST_F(ProposalCardControllerTest, ThePanelFloatsAboveWithoutEverTakingTheFocus) {
    auto& window = controller.window;
    EXPECT_EQ(window.styleMask().rawValue, 0x8080u);
    EXPECT_EQ(window.level().rawValue, platform::appkit::WindowLevel::floating + 1);
    // The panel must not become key, or typing would go to the card instead of the text being
    // corrected.
    EXPECT_FALSE(window.canBecomeKeyWindow());
    EXPECT_FALSE(window.canBecomeMainWindow());
    // The application is not the active one while its user writes elsewhere, so hiding on
    // deactivation would hide the card.
    EXPECT_FALSE(window.hidesOnDeactivate);
    EXPECT_TRUE(window.isFloatingPanel());
    // Lets the panel appear next to another application's full screen window.
    EXPECT_TRUE(window.collectionBehavior().contains(platform::appkit::WindowCollectionBehavior::fullScreenAuxiliary));
    EXPECT_EQ(window.windowActionDelegate(), &controller);
    ASSERT_NE(window.contentView(), nullptr);
    EXPECT_EQ(window.contentView()->accessibility().identifier, "ProposalCard");
    EXPECT_EQ(window.contentView()->accessibility().title, "ProposalCard");
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ProposalCardControllerTest, ACorrectionShownTwicePublishesOnceAndReportsEachOpening) {
    // Gives the events their application and editor identifiers; the next test goes without and
    // gets none.
    focusOn("com.example.Writer");
    const auto proposal = spellingCorrection();
    controller.showCorrectionCard(proposal);
    controller.showCorrectionCard(proposal);

    // The second call brings the same proposal, so nothing new is published, but each call still
    // counts as an opening.
    EXPECT_EQ(publications, 1);
    EXPECT_TRUE(controller.window.isVisible());
    // The text's lower edge is 116 top-down, 784 bottom-up: the card fits under it.
    EXPECT_EQ(controller.window.frame(), (UIRect{100, 784 - 248, 240, 240}));
    EXPECT_TRUE(cardState.alignTop.get());
    const auto opened = events(TrackerEvent::card_interaction);
    ASSERT_EQ(opened.size(), 2u);
    const Properties expected{{"action", "opened"},         {"actionSource", "underline_hover"},
                              {"cardType", "inline-card"},  {"gcLanguage", "en-US"},
                              {"errorCategory", "Spelling mistake"}, {"suggestionId", "E1"},
                              {"editorId", "editor-1"}};
    EXPECT_EQ(opened[1].properties, expected);
    EXPECT_EQ(opened[1].context, TrackerEventContext::suggestion_card);
    EXPECT_EQ(opened[1].appID, "com.example.Writer");
    EXPECT_FALSE(opened[1].onlyOnce);
}

TEST_F(ProposalCardControllerTest, ACorrectionWithoutEngineErrorOrFocusSendsAbsentValues) {
    auto proposal = spellingCorrection();
    proposal.coreProposal.reset();
    controller.showCorrectionCard(proposal);
    const auto opened = events(TrackerEvent::card_interaction);
    ASSERT_EQ(opened.size(), 1u);
    const auto& properties = *opened[0].properties;
    // The keys are still there with null values; at() would throw for a missing key.
    for (const char* key : {"gcLanguage", "errorCategory", "editorId"}) EXPECT_TRUE(properties.at(key).is_null()) << key;
    EXPECT_EQ(opened[0].appID, std::nullopt);
}

TEST_F(ProposalCardControllerTest, ARePublishedCorrectionIsPlacedAgainWhereItsTextNowIs) {
    auto proposal = spellingCorrection();
    controller.showCorrectionCard(proposal);
    // The lower edge moves to 200 + 16 = 216 from the top, so the card's origin is 900 - 216 - 248
    // = 436.
    proposal.bounds = {Rect(300, 200, 40, 16)};
    cardState.setActiveCorrection(proposal);
    EXPECT_EQ(controller.window.frame(), (UIRect{300, 900 - 216 - 248, 240, 240}));
}

TEST_F(ProposalCardControllerTest, ANewParaphrasingSentenceIsPlacedAndShownOnALaterPass) {
    check();
    auto sentence = SentenceRange::make({0, 10});
    cardState.setActiveParaphrasing(sentence);
    EXPECT_FALSE(controller.window.isVisible());
    loop.runUntilIdle();
    EXPECT_TRUE(controller.window.isVisible());
    // The first sentence lies at 100, 100, one line of 16 points; the
    // paraphrasing card, a third of the screen, is wider than the wide panel.
    EXPECT_EQ(controller.window.frame(), (UIRect{100, 784 - 288, 480, 280}));

    // The same sentence re-published is placed at once.
    scrollBy(40);
    auto moved = SentenceRange::make({0, 10});
    cardState.activeProposal = ActiveProposal::paraphrasing(moved);
    // Scrolling by 40 takes the lower edge from 784 to 744, and 288 is the height of 280 with the
    // gap of 8.
    EXPECT_EQ(controller.window.frame().y, 744 - 288);
}

TEST_F(ProposalCardControllerTest, NothingIsPlacedWithoutAScreenUnderThePointerOrAnyText) {
    controller.showCorrectionCard(spellingCorrection());
    const auto frame = controller.window.frame();
    auto elsewhere = spellingCorrection("E2");
    // A width of 0 leaves no text to sit next to.
    elsewhere.bounds = {Rect(500, 300, 0, 16)};
    controller.showCorrectionCard(elsewhere);
    EXPECT_EQ(controller.window.frame(), frame);
    // Outside any screen, so there are no bounds to place the card in.
    platform::appkit::Event::setMouseLocation({5000, 5000});
    controller.updateCardPosition({Rect(600, 300, 40, 16)}, false);
    EXPECT_EQ(controller.window.frame(), frame);
    // The panel keeps its old place and stays visible rather than being hidden.
    EXPECT_TRUE(controller.window.isVisible());
}

TEST_F(ProposalCardControllerTest, CloseCardDependsOnWhatIsShownAndWhetherThePanelIsVisible) {
    check();
    const auto correction = ActiveProposal::correction(spellingCorrection());
    const auto paraphrasing = ActiveProposal::paraphrasing(SentenceRange::make({0, 10}));
    const auto menu = ActiveProposal::coreToolsMenu({SentenceRange::make({0, 10})});
    const auto mail = ActiveProposal::mailSmartReply();
    const auto none = ActiveProposal::none();
    struct Case {
        const char* name;
        // A reference to one of the values above, which have to outlive the table.
        const ActiveProposal& active;
        bool visible;
        bool staysOpen;
    };
    // A visible card ends whatever it shows. With the panel hidden, corrections and paraphrasing
    // stay active, while the menu and the smart reply end all the same. With nothing active the
    // comparison holds before and after, hence true.
    const Case cases[] = {
        {"visible correction", correction, true, false},
        {"visible paraphrasing", paraphrasing, true, false},
        {"visible menu", menu, true, false},
        {"visible smart reply", mail, true, false},
        {"hidden correction", correction, false, true},
        {"hidden paraphrasing", paraphrasing, false, true},
        {"hidden menu", menu, false, false},
        // A smart reply that could not be placed is over too.
        {"hidden smart reply", mail, false, false},
        {"nothing", none, false, true},
    };
    for (bool byCloseButton : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (byCloseButton ? ", close button" : ", elsewhere"));
            // What the last case's close set going (the toolbox ending) settles first.
            loop.runUntilIdle();
            cardState.activeProposal = c.active;
            loop.runUntilIdle();
            // Set by hand after the loop has run, because activating a proposal may itself bring
            // up the panel.
            if (c.visible) controller.window.orderFront(); else controller.window.orderOut();
            // Counted after the settling above, so that only events of closeCard() are compared.
            const auto before = tracker->events().size();

            controller.closeCard(byCloseButton);
            EXPECT_EQ(cardState.activeProposal.get() == c.active, c.staysOpen);
            EXPECT_FALSE(controller.window.isVisible());
            const auto sent = tracker->events();
            // Only the smart reply reports its closing, and the source tells the close button from
            // a click elsewhere.
            if (std::holds_alternative<ActiveProposal::MailSmartReply>(c.active.value())) {
                ASSERT_EQ(sent.size(), before + 1);
                EXPECT_EQ(sent.back().event, TrackerEvent::smart_reply_interaction);
                EXPECT_EQ(sent.back().context, TrackerEventContext::smart_reply_card);
                const Properties expected{
                    {"action", "closed-smart-reply"},
                    {"actionSource", byCloseButton ? "clicked-close-smart-reply" : "clicked-outside-smart-reply"}};
                EXPECT_EQ(sent.back().properties, expected);
            } else {
                EXPECT_EQ(sent.size(), before);
            }
        }
    }
}

TEST_F(ProposalCardControllerTest, TypingClosesAnyCard) {
    for (const auto& active : {ActiveProposal::correction(spellingCorrection()), ActiveProposal::mailSmartReply()}) {
        cardState.activeProposal = active;
        controller.window.orderFront();
        // Stands for typing in the watched text; the close happens within the send, without a loop
        // run.
        AXMonitor::shared().textChanged.send({});
        EXPECT_TRUE(cardState.activeProposal->isNone());
        EXPECT_FALSE(controller.window.isVisible());
    }
    // The correction closed silently, the smart reply with one event.
    EXPECT_EQ(events(TrackerEvent::smart_reply_interaction).size(), 1u);
}

TEST_F(ProposalCardControllerTest, TheShortcutClosesAnOpenCorrectionElseOpensTheNearestOne) {
    std::vector<std::int64_t> asked;
    std::optional<CorrectionProposal> nearest = spellingCorrection("NEAR");
    // Reads nearest by reference, so resetting it later makes the search find nothing.
    CorrectionActions::shared().closestProposal = [&](std::int64_t location) {
        asked.push_back(location);
        return nearest;
    };
    controller.showCorrectionCard(spellingCorrection());
    controller.toggleCorrectionCardFromShortcut(3);
    EXPECT_TRUE(cardState.activeProposal->isNone());
    EXPECT_FALSE(controller.window.isVisible());
    // An open correction is closed without a search.
    EXPECT_TRUE(asked.empty());

    controller.toggleCorrectionCardFromShortcut(3);
    loop.runUntilIdle();
    EXPECT_EQ(asked, std::vector<std::int64_t>{3});
    ASSERT_NE(cardState.activeProposal->correctionProposal(), nullptr);
    EXPECT_EQ(cardState.activeProposal->correctionProposal()->id, "NEAR");
    EXPECT_TRUE(controller.window.isVisible());

    // A paraphrasing card open and no correction near: the card closes.
    nearest.reset();
    check();
    cardState.activeProposal = ActiveProposal::paraphrasing(SentenceRange::make({0, 10}));
    loop.runUntilIdle();
    controller.toggleCorrectionCardFromShortcut(3);
    EXPECT_TRUE(cardState.activeProposal->isNone());
}

TEST_F(ProposalCardControllerTest, InWordTheSpellingPopUpIsClosedAtOnceAndTwiceMore) {
    // Each attempt fails here and logs this message, so counting messages counts attempts.
    const auto attempts = [this] {
        int count = 0;
        for (const auto& message : logs.messages())
            if (message.find("SplitGroup not found") != std::string::npos) ++count;
        return count;
    };
    auto proposal = spellingCorrection();
    // The attempts need the element of the text part; a correction without one, as at the end of
    // the test, starts none.
    proposal.textPart.emplace(element("first"), std::u16string(u"Short"), std::nullopt, 0, 0, "AXTextArea",
                              ContentParser::TextPartType::inline_, ContentParser::TextPartSeparators());
    focusOn("com.microsoft.Word");
    controller.showCorrectionCard(proposal);
    loop.runUntilIdle();
    // The first attempt comes with the loop pass, the second exactly 200 ms later and the third
    // within the next 500 ms.
    EXPECT_EQ(attempts(), 1);
    loop.advance(199ms);
    EXPECT_EQ(attempts(), 1);
    loop.advance(1ms);
    EXPECT_EQ(attempts(), 2);
    loop.advance(500ms);
    EXPECT_EQ(attempts(), 3);

    // Cancelled between attempts, the rest are skipped.
    controller.showCorrectionCard(spellingCorrection("OTHER"));
    cardState.activeProposal = ActiveProposal::none();
    // The monitor, made by this test, may have re-read the focus on its own meanwhile.
    focusOn("com.microsoft.Word");
    proposal.id = "AGAIN";
    controller.showCorrectionCard(proposal);
    loop.runUntilIdle();
    // Only the first attempt has run by now, 3 + 1 = 4; advancing a full second shows that no
    // later one follows.
    controller.wordPopupTask()->cancel();
    loop.advance(1s);
    EXPECT_EQ(attempts(), 4);

    // Another application, or no element: nothing.
    focusOn("com.example.Writer");
    proposal.id = "WRITER";
    controller.showCorrectionCard(proposal);
    focusOn("com.microsoft.Word");
    controller.showCorrectionCard(spellingCorrection("NO-ELEMENT"));
    loop.advance(1s);
    EXPECT_EQ(attempts(), 4);
}

TEST_F(ProposalCardControllerTest, TheSmartReplySitsBesideTheWidgetOnItsSide) {
    WidgetGeometryState::shared().widgetFrame = UIRect{600, 300, 120, 32};
    // The upper corners open the card under the widget and the lower ones over it; on the right
    // the card ends 8 short of the widget's edge, at 720 - 8 = 712.
    struct Case {
        std::int64_t snapIndex;
        UIRect frame;
        bool alignTop;
    };
    // Widget top 332, bottom 300: under it the card's top is 8 below the
    // widget's bottom; over it its bottom 8 above the widget's top.
    const Case cases[] = {
        {WidgetState::kTopLeft, {656, 300 - 280 - 8, 440, 280}, true},
        {WidgetState::kTopRight, {720 - 440 - 8, 300 - 280 - 8, 440, 280}, true},
        {WidgetState::kBottomLeft, {656, 340, 440, 280}, false},
        {WidgetState::kBottomRight, {720 - 440 - 8, 340, 440, 280}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.snapIndex);
        WidgetState::shared().snapTargetIndex = c.snapIndex;
        controller.showMailSmartReplyCard();
        EXPECT_EQ(controller.window.frame(), c.frame);
        EXPECT_EQ(cardState.alignTop.get(), c.alignTop);
        EXPECT_TRUE(controller.window.isVisible());
    }
    // On a top corner with no room below, the card goes over the widget.
    WidgetState::shared().snapTargetIndex = WidgetState::kTopLeft;
    // At most 100 points lie below the widget, less than the 288 needed, so the card starts at 132
    // + 8 = 140.
    WidgetGeometryState::shared().widgetFrame = UIRect{600, 100, 120, 32};
    controller.showMailSmartReplyCard();
    EXPECT_EQ(controller.window.frame(), (UIRect{656, 140, 440, 280}));
    EXPECT_FALSE(cardState.alignTop.get());
}

TEST_F(ProposalCardControllerTest, TheSmartReplyStaysActiveButHiddenWithoutScreenOrWidget) {
    controller.showMailSmartReplyCard();  // the widget frame is empty
    EXPECT_FALSE(controller.window.isVisible());
    // With a widget in place, the pointer outside any screen is the only reason left not to show
    // the card.
    WidgetGeometryState::shared().widgetFrame = UIRect{600, 300, 120, 32};
    platform::appkit::Event::setMouseLocation({5000, 5000});
    controller.showMailSmartReplyCard();
    EXPECT_FALSE(controller.window.isVisible());
    EXPECT_EQ(publications, 2);  // assigned each time
    EXPECT_TRUE(std::holds_alternative<ActiveProposal::MailSmartReply>(cardState.activeProposal->value()));
}

}  // namespace
}  // namespace Scribora
