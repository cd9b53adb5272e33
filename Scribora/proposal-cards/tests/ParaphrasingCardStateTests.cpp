/*
 * Checks how a card's status, premium footer and premium teaser follow from the controller's
 * proposals and mode filter, the account and the detected language. Tests write to these sources
 * before or after make() builds a state, and the state follows them. Status and footer change at
 * once, while the teaser needs a run of the loop, which decides where the tests call
 * runUntilIdle().
 */
#include "Scribora/proposal-cards/ParaphrasingCardState.hpp"
#include "Scribora/proposal-cards/tests/ScriptedParaphrasingController.hpp"
#include "Scribora/settings-store/SupportedLanguageVariant.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

namespace Scribora {
namespace {

using Status = ParaphrasingCardState::Status;
using Proposals = ParaphrasingCardController::Proposals;
using testing::ScriptedParaphrasingController;
using Detection = LanguageDetector::DetectionResult;

class ParaphrasingCardStateTest : public ::testing::Test {
protected:
    ParaphrasingCardStateTest() { detector.sourceLanguage = english(); }
    // The detector is shared by the process, so a language set in one test would otherwise still
    // stand in whatever runs next.
    ~ParaphrasingCardStateTest() override { detector.sourceLanguage = Detection::unsupported(""); }

    // The lookup is dereferenced unchecked, which holds only as long as "en-US" is a known
    // variant.
    static Detection english() { return Detection::variant(*SupportedLanguageVariant::fromRawValue("en-US")); }
    // The caller holds the state it gets: nothing else keeps it alive, so it ends with the last
    // returned pointer.
    std::shared_ptr<ParaphrasingCardState> make() {
        return ParaphrasingCardState::make(SentenceRange::make({10, 25}), controller, account, detector);
    }
    // A status without a list gives an empty result, so loading and the two empty statuses look
    // alike here and are told apart by their descriptions.
    static std::vector<std::string> shown(const Status& status) {
        std::vector<std::string> texts;
        if (const auto* list = status.proposalList())
            for (const auto& p : *list) texts.push_back(p.proposal);
        return texts;
    }

    // The home and the loop come before the controller and the account, so they are destroyed
    // after them.
    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    ScriptedParaphrasingController controller;
    ObservableAccountStatus account;
    LanguageDetector& detector = LanguageDetector::shared();
};

// "Empty" means there are no paraphrases at all, "Empty for current filter" that there are some
// but none in the chosen mode: "creative" lets none of the three pass, "general" two, "all" three.
TEST_F(ParaphrasingCardStateTest, TheStatusFollowsTheParaphrasesAndTheFilter) {
    const auto list = std::vector{ScriptedParaphrasingController::paraphrase("general", "one"),
                                  ScriptedParaphrasingController::paraphrase("formality", "two"),
                                  ScriptedParaphrasingController::paraphrase("general", "three")};
    struct Case {
        const char* name;
        Proposals proposals;
        const char* filter;
        std::string status;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"loading", Proposals::loading(), "general", "Loading", {}},
        {"empty", Proposals::empty(), "general", "Empty", {}},
        {"loaded, none", Proposals::loaded({}), "general", "Empty", {}},
        {"filtered", Proposals::loaded(list), "general", "Proposals: 2", {"one", "three"}},
        {"all", Proposals::loaded(list), "all", "Proposals: 3", {"one", "two", "three"}},
        {"none passes", Proposals::loaded(list), "creative", "Empty for current filter", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller.proposals() = c.proposals;
        controller.filterByMode() = ScriptedParaphrasingController::mode(c.filter);
        // Made after the sources are set, so the loop checks the status a new state starts with;
        // the part below it checks one that already exists.
        const auto state = make();
        EXPECT_EQ(state->status->debugDescription(), c.status);
        EXPECT_EQ(shown(state->status), c.shown);
    }
    // A change of the filter alone moves the card.
    controller.proposals() = Proposals::loaded(list);
    const auto state = make();
    controller.filterByMode() = ScriptedParaphrasingController::mode("creative");
    EXPECT_TRUE(state->status->is<Status::EmptyForCurrentFilter>());
    controller.filterByMode() = ScriptedParaphrasingController::mode("formality");
    EXPECT_EQ(shown(state->status), std::vector<std::string>{"two"});
}

TEST_F(ParaphrasingCardStateTest, LoadingIsAnnouncedOnceAndAListEveryTime) {
    controller.proposals() = Proposals::empty();
    const auto state = make();
    int announcements = 0;
    // Drops the first value, the status the state already had, so that only later announcements
    // are counted.
    auto counting = state->status.publisher().dropFirst().sink([&](const Status&) { ++announcements; });
    controller.proposals() = Proposals::loading();
    controller.proposals() = Proposals::loading();
    EXPECT_EQ(announcements, 1);
    const auto list = std::vector{ScriptedParaphrasingController::paraphrase("general", "one")};
    controller.proposals() = Proposals::loaded(list);
    controller.proposals() = Proposals::loaded(list);
    // One for the two loadings and two for the two lists: a repeated loading is swallowed, a list
    // is announced again even when it is equal to the last.
    EXPECT_EQ(announcements, 3);
    EXPECT_FALSE(state->shouldShowPremiumTeaser.get());
}

// The footer depends on the account alone. The teaser also needs a supported language and a mode
// that is premium-only in it, so an unknown language or a failed detection leaves the footer
// without a teaser.
TEST_F(ParaphrasingCardStateTest, TheFlagsFollowThePremiumStatusModeAndLanguage) {
    controller.proposals() = Proposals::loaded({ScriptedParaphrasingController::paraphrase("formality", "one")});
    struct Case {
        const char* name;
        const char* filter;
        bool premium;
        Detection language;
        bool teaser, footer;
    };
    const Case cases[] = {
        {"premium-only mode", "formality", false, english(), true, true},
        {"free in English", "paraphrase", false, english(), false, true},
        {"offered everywhere", "general", false, english(), false, true},
        {"premium account", "formality", true, english(), false, false},
        {"language unknown", "formality", false, Detection::unsupported("xx"), false, true},
        {"detection failed", "formality", false, Detection::failure(LanguageDetector::LanguageDetectionError()), false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        account.isPremium = c.premium;
        detector.sourceLanguage = c.language;
        controller.filterByMode() = ScriptedParaphrasingController::mode(c.filter);
        const auto state = make();
        // Read before the loop runs, since the footer has to be right as soon as the state exists.
        EXPECT_EQ(state->shouldShowPremiumFooter.get(), c.footer);
        loop.runUntilIdle();  // the teaser lags by one turn
        EXPECT_EQ(state->shouldShowPremiumTeaser.get(), c.teaser);
    }
    // Becoming premium: the footer goes at once, the teaser after its update.
    account.isPremium = false;
    detector.sourceLanguage = english();
    controller.filterByMode() = ScriptedParaphrasingController::mode("formality");
    const auto state = make();
    // Lets the teaser reach true first; otherwise its late change to false could not be told from
    // never having been shown.
    loop.runUntilIdle();
    account.isPremium = true;
    EXPECT_FALSE(state->shouldShowPremiumFooter.get());
    EXPECT_TRUE(state->shouldShowPremiumTeaser.get());
    loop.runUntilIdle();
    EXPECT_FALSE(state->shouldShowPremiumTeaser.get());
}

TEST_F(ParaphrasingCardStateTest, EachStateInitialisesTheModesAndIgnoresPublicationsOnceReleased) {
    controller.proposals() = Proposals::loading();
    auto state = make();
    // The returned state is dropped and destroyed at once, yet its set-up of the modes still
    // counts, which makes two after the loop has run.
    make();
    loop.runUntilIdle();
    EXPECT_EQ(controller.modeInitializations, 2);
    std::weak_ptr<ParaphrasingCardState> released = state;
    state.reset();
    // The state subscribes to its sources, so its expiry shows that none of these subscriptions
    // holds a strong reference back to it.
    EXPECT_TRUE(released.expired());
    // Publishes with the state gone, to run the sources through a change that no longer has this
    // receiver.
    controller.proposals() = Proposals::loaded({ScriptedParaphrasingController::paraphrase("general", "one")});
    loop.runUntilIdle();
    EXPECT_TRUE(released.expired());
}

}  // namespace
}  // namespace Scribora
