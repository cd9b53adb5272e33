#include "MailReplyFixture.hpp"

#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"

#include <algorithm>

namespace Scribora::testing {
namespace {

class MailSmartReplyWriteTest : public MailReplyTest {
protected:
    MailSmartReplyWriteTest() {
        answerAnalysis(R"([{"question":"Lunch?","optionA":"Yes","optionB":"No"},{"question":"Table?","optionA":"Yes","optionB":"No"}])");
        openComposer("mail-smart-reply-blank.json");
        awaitRequests(1);
        quoted = composerText();
    }
    static std::int64_t appliedSuggestions() {
        return SettingsStore::shared().defaults().integer(SettingsKey::appliedSuggestions).value_or(0);
    }
    void apply(const std::u16string& text, std::optional<int> optionIndex = std::nullopt) {
        auto applying = controller().applySmartReply(text, "clicked-submit-single-follow-up", optionIndex);
        EXPECT_TRUE(loop.runUntil([&] { return applying.isCompleted(); }));
        settleReplies();
    }

    std::u16string quoted;
};

TEST_F(MailSmartReplyWriteTest, ShortRepliesAreTypedLongOnesPastedAboveTheQuote) {
    struct Case {
        const char* name;
        std::size_t length;
        bool pasted;
    };
    for (const Case& c : std::vector<Case>{{"140 characters", 140, false}, {"141 characters", 141, true}}) {
        openComposer("mail-smart-reply-blank.json");
        platform::appkit::Pasteboard::general().clearContents();
        platform::appkit::Pasteboard::general().setString("the user's clipboard");
        ProposalCardState::shared().activeProposal = ProposalCardState::ActiveProposal::mailSmartReply();
        loop.runUntilIdle();
        const auto before = appliedSuggestions();
        const std::size_t events = smartReplyEvents("inserted-smart-reply").size();
        const std::u16string reply(c.length, u'a');

        apply(reply, 2);
        EXPECT_EQ(composerText(), reply + quoted) << c.name;
        EXPECT_EQ(appliedSuggestions(), before + 1) << c.name;
        EXPECT_TRUE(ProposalCardState::shared().activeProposal->isNone()) << c.name;
        const auto inserted = smartReplyEvents("inserted-smart-reply");
        ASSERT_EQ(inserted.size(), events + 1) << c.name;
        EXPECT_EQ(inserted.back().properties->at("optionIndex"), 2);
        EXPECT_EQ(inserted.back().properties->at("actionSource"), "clicked-submit-single-follow-up");
        const auto posted = platform::desktop::EventPosting::posted();
        const bool pressedPaste = std::any_of(posted.begin(), posted.end(), [](const auto& event) {
            return event.keyCode == 9 && (event.flags & platform::desktop::kCGEventFlagMaskCommand) != 0;
        });
        EXPECT_EQ(pressedPaste, c.pasted) << c.name;
        // The user's clipboard comes back a second after the paste.
        loop.advance(1100ms);
        loop.runUntilIdle();
        EXPECT_EQ(platform::appkit::Pasteboard::general().string(), "the user's clipboard") << c.name;
        platform::desktop::EventPosting::resetForTesting();
    }
}

TEST_F(MailSmartReplyWriteTest, NothingIsWrittenWithoutFocusRoleOrSelection) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        const char* report;
    };
    for (const Case& c : std::vector<Case>{
             {"no focus", [] { AXMonitor::shared().focus.set(std::nullopt); }, nullptr},
             {"no role",
              [] {
                  // An element that is gone answers no role.
                  auto focus = *AXMonitor::shared().focus.get();
                  focus.element = AXUIElement::forNode(0);
                  AXMonitor::shared().focus.set(focus);
              },
              "Failed to apply email reply"},
             {"no readable selection",
              [&] {
                  simulated.injectFault(mailNode("body"), "AXSelectedTextMarkerRange", {platform::desktop::FaultKind::noValue, std::nullopt});
              },
              "Failed to apply email reply"},
         }) {
        openComposer("mail-smart-reply-blank.json");
        const auto before = appliedSuggestions();
        const std::size_t reports = tracker->errorReports().size();
        c.breakIt();
        apply(u"Yes, gladly.");
        simulated.clearFaults();
        EXPECT_EQ(composerText(), quoted) << c.name;
        EXPECT_EQ(appliedSuggestions(), before) << c.name;
        EXPECT_TRUE(smartReplyEvents("inserted-smart-reply").empty()) << c.name;
        EXPECT_EQ(tracker->errorReports().size(), reports + (c.report ? 1 : 0)) << c.name;
        if (c.report) {
            EXPECT_EQ(tracker->errorReports().back().message, c.report) << c.name;
        }
    }
    EXPECT_TRUE(logs.contains("<private> > no focus element"));
}

}  // namespace
}  // namespace Scribora::testing
