#include "Scribora/focus-tracking/tests/TextInsertionTest.hpp"

#include "platform/appkit/Notifications.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/Text.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

using namespace std::chrono_literals;
using platform::appkit::Pasteboard;
using platform::appkit::PasteboardItem;
using platform::appkit::PasteboardType;
using platform::foundation::toUtf8;
using ::testing::ElementsAre;

class KeyInputManagerTest : public TextInsertionTest {
protected:
    KeyInputManagerTest() : editor(loadEditor("com.apple.TextEdit", u"")) {}
    std::u16string fieldText() const { return simulated.text(node(editor, "field")); }

    // The user's clipboard: one item in two types.
    static void copyUserContent() {
        PasteboardItem item;
        item.setString(PasteboardType::string, "user text");
        item.setData(PasteboardType::html, "<b>user text</b>");
        Pasteboard::general().clearContents();
        Pasteboard::general().writeObjects({item});
    }
    static void expectUserContent() {
        const auto& items = Pasteboard::general().items();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].data(PasteboardType::string), "user text");
        EXPECT_EQ(items[0].data(PasteboardType::html), "<b>user text</b>");
    }

    ProcessId editor;
    KeyInputManager& keys = KeyInputManager::shared();
};

TEST_F(KeyInputManagerTest, TypesInChunksOfTwentyUnitsWithOneBlockingWaitEach) {
    const std::u16string text(45, u'x');
    keys.insertWithKeyEvent(text);
    const auto chunks = typedChunks();
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].size(), 20u);
    EXPECT_EQ(chunks[1].size(), 20u);
    EXPECT_EQ(chunks[2].size(), 5u);
    EXPECT_THAT(loop.blockingSleeps(), ElementsAre(4ms, 4ms, 4ms));
    EXPECT_EQ(keyDowns(49), 3u);  // no modifier flags
    EXPECT_EQ(fieldText(), text);
}

TEST_F(KeyInputManagerTest, ChunksNeverSplitAUserPerceivedCharacter) {
    const std::u16string a19(19, u'a');
    // Eight people joined by zero-width joiners: one character of 23 units.
    const std::u16string longZWJ = u"👨‍👩‍👧‍👦‍👨‍👩‍👧‍👦";
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<std::size_t> chunkSizes;
    };
    const std::vector<Case> cases = {
        {"skin tone", a19 + u"👍🏽b", {19, 5}},
        {"flag", a19 + u"🇩🇪b", {19, 5}},
        {"ZWJ family", std::u16string(17, u'a') + u"👨‍👩‍👧" + u"b", {17, 9}},
        {"keycap", a19 + u"1️⃣", {19, 3}},
        {"ZWJ sequence over 20 units", u"ab" + longZWJ + u"c", {2, 23, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(longZWJ.size(), 23u);
        reset();
        simulated.setValue(node(editor, "field"), u"");
        keys.insertWithKeyEvent(c.text);
        std::vector<std::size_t> sizes;
        for (const auto& chunk : typedChunks()) sizes.push_back(chunk.size());
        EXPECT_EQ(sizes, c.chunkSizes);
        EXPECT_EQ(toUtf8(fieldText()), toUtf8(c.text));
    }
}

TEST_F(KeyInputManagerTest, TypingEventThatCannotBeCreatedTypesNothing) {
    desktop::EventPosting::setEventCreationFails(true);
    keys.insertWithKeyEvent(u"lost");
    EXPECT_TRUE(desktop::EventPosting::posted().empty());
    EXPECT_EQ(logLines("failed to create keyEvent"), 1u);
}

TEST_F(KeyInputManagerTest, PasteGivesTheUserPasteboardBackOneSecondLater) {
    copyUserContent();
    keys.insertWithPasteboard(u"pasted", PasteboardType::string);
    EXPECT_EQ(fieldText(), u"pasted");
    EXPECT_EQ(keyDowns(9, desktop::kCGEventFlagMaskCommand), 1u);
    EXPECT_EQ(Pasteboard::general().string(), "pasted");
    loop.advance(999ms);
    EXPECT_EQ(Pasteboard::general().string(), "pasted");
    loop.advance(1ms);
    expectUserContent();
    EXPECT_EQ(logLines("Pasteboard restored"), 1u);
}

TEST_F(KeyInputManagerTest, BurstOfPastesRestoresOnceAfterTheLast) {
    copyUserContent();
    keys.insertWithPasteboard(u"one ", PasteboardType::string);
    loop.advance(500ms);
    keys.insertWithPasteboard(u"two", PasteboardType::string);
    EXPECT_EQ(fieldText(), u"one two");
    loop.advance(999ms);
    EXPECT_EQ(logLines("Restore Cancelled"), 1u);
    EXPECT_EQ(Pasteboard::general().string(), "two");
    loop.advance(1ms);
    expectUserContent();
    EXPECT_EQ(logLines("Pasteboard restored"), 1u);
}

TEST_F(KeyInputManagerTest, ACopyMadeAfterThePasteIsKept) {
    copyUserContent();
    keys.insertWithPasteboard(u"pasted", PasteboardType::string);
    Pasteboard::general().clearContents();
    Pasteboard::general().setString("copied since");
    loop.advance(1s);
    EXPECT_EQ(Pasteboard::general().string(), "copied since");

    // The next paste saves that newer content and gives it back.
    keys.insertWithPasteboard(u"again", PasteboardType::string);
    loop.advance(1s);
    EXPECT_EQ(Pasteboard::general().string(), "copied since");
}

TEST_F(KeyInputManagerTest, QuittingWithinTheSecondRestoresAtOnce) {
    copyUserContent();
    keys.insertWithPasteboard(u"pasted", PasteboardType::string);
    platform::foundation::NotificationCenter::defaultCenter().post(
        platform::appkit::notifications::kApplicationWillTerminate);
    expectUserContent();
    loop.advance(1s);
    expectUserContent();
    EXPECT_EQ(logLines("Pasteboard restored"), 1u);
}

TEST_F(KeyInputManagerTest, CaretAndSelectionMovesPressArrowsThenSettle) {
    simulated.setValue(node(editor, "field"), u"abcdef");
    simulated.setSelectedRange(node(editor, "field"), {4, 0});
    auto moving = keys.moveCursor(-2);
    loop.runUntilIdle();
    EXPECT_FALSE(moving.isCompleted());
    loop.advance(10ms);
    EXPECT_TRUE(moving.isCompleted());
    auto extending = keys.extendSelection(3);
    loop.advance(10ms);
    EXPECT_TRUE(extending.isCompleted());
    EXPECT_EQ(simulated.selectedRange(node(editor, "field")), (desktop::TextRange{2, 3}));
    EXPECT_EQ(keyDowns(123), 2u);
    EXPECT_EQ(keyDowns(124, desktop::kCGEventFlagMaskShift), 3u);

    desktop::EventPosting::resetForTesting();
    auto none = keys.extendSelection(0);
    loop.runUntilIdle();
    EXPECT_TRUE(none.isCompleted());
    auto pageUp = keys.pressPageUp();
    loop.advance(99ms);
    EXPECT_FALSE(pageUp.isCompleted());
    loop.advance(1ms);
    EXPECT_TRUE(pageUp.isCompleted());
    EXPECT_EQ(keyDowns(116), 1u);
    EXPECT_EQ(desktop::EventPosting::posted().size(), 2u);
}

}  // namespace
}  // namespace Scribora::testing
