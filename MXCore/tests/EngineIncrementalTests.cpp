// Re-checking after an edit lints only the changed paragraphs; its results
// must be those of a full check of the new text, match for match.
#include "EngineFixture.hpp"

#include <gtest/gtest.h>

#include <random>

namespace MXCore {
namespace {

using namespace MXCore::testing;
using platform::runtime::Task;

// The part of a match that both ways of checking must agree on. It compares rule and fixes too,
// which the equality of TextError does not cover in the same way.
struct Seen {
    std::string rule;
    long long start;
    long long length;
    std::vector<std::string> fixes;
    bool operator==(const Seen&) const = default;
};

// Lets a failed comparison print readable matches, such as AnA@8+2 'a' for a rule AnA at 8 with
// length 2 and one fix.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    out << seen.rule << "@" << seen.start << "+" << seen.length;
    for (const auto& fix : seen.fixes) out << " '" << fix << "'";
    return out;
}

class EngineIncremental : public ::testing::Test {
protected:
    // One environment serves the whole test program, since the static is made on first use.
    // Instance ids must therefore differ between tests, and words added to the engine-wide
    // dictionary stay for those that follow.
    static const std::shared_ptr<MXCoreEnvironment>& engine() {
        static const auto environment = makeEnvironment(builtEngineScripts(), true);
        return environment;
    }

    std::vector<Seen> check(const std::shared_ptr<TextField>& field, const std::u16string& text) {
        // The field and the text are captured by value, so the task does not depend on the
        // caller's variables. Setting the text and checking it happen in the same task, in this
        // order.
        auto task = runOnEngine(loop_, [field, text]() -> Task<AllErrorsInterface> {
            field->setText(text);
            co_return co_await field->check();
        });
        std::vector<Seen> seen;
        for (const auto& error : task.result().errors) {
            Seen entry{error.rule.id, error.start, error.length, {}};
            for (const auto& fix : error.fixes) entry.fixes.push_back(fix.value.value_or("<none>"));
            seen.push_back(std::move(entry));
        }
        return seen;
    }

    std::string evaluate(const std::string& script) { return engine()->context().evaluateScript(script).toString(); }

    platform::runtime::TestLoop loop_;
};

// Paragraphs of everyday sentences with mistakes of every kind.
std::u16string generatedDocument(std::mt19937& random) {
    static const std::u16string sentences[] = {
        u"This is an test of the the checker.", u"We recieve many letters every day.",
        u"Their is a meeting on Monday.",      u"Him and me went to the market.It was closed.",
        u"Nobody have seen the report.",       u"The box of books are heavy.",
        u"Your late again, said Dr. Smith at 5 p.m. today.", u"i think we should go 😀 now.",
        u"She wore a orange dress in Köln.",   u"The results were better then expected.",
    };
    std::u16string text;
    for (int paragraph = 0; paragraph < 24; ++paragraph) {
        // One to three sentences. The plain remainder is used because mt19937 yields the same
        // numbers everywhere, while the standard distributions may differ between libraries.
        const int count = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < count; ++i) {
            text += sentences[random() % std::size(sentences)];
            text += u' ';
        }
        // Turns the blank after the last sentence into the paragraph break: "A. B. " becomes "A.
        // B.\n". The final break is removed below, so 24 paragraphs are parted by 23 breaks.
        text.back() = u'\n';
    }
    text.pop_back();
    return text;
}

// One random edit at a random place: words, deletions, paragraph splits and
// joins, emoji and lone halves of surrogate pairs.
void edit(std::u16string& text, std::mt19937& random) {
    static const std::u16string insertions[] = {u"teh ", u"the ", u" and ", u"😀", u"\U0001F44D ", u"recieve ", u".",
                                                u"Their ", u"\xD83D"};
    // The position counts UTF-16 units and includes the end of the text, so an edit can append and
    // can also land inside a surrogate pair.
    const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
    // Two cases of five insert, the others delete, split or join once each.
    switch (random() % 5) {
    case 0:
    case 1:
        text.insert(at, insertions[random() % std::size(insertions)]);
        break;
    case 2:
        // Removes 0 to 8 units, clipped at the end of the text. It may cut a pair in half or
        // remove nothing.
        text.erase(at, std::min<std::size_t>(random() % 9, text.size() - at));
        break;
    case 3:
        text.insert(at, u"\n");
        break;
    default:
        // Joins at the first break at or after the position; behind the last break the text stays
        // as it is.
        if (const auto line = text.find(u'\n', at); line != std::u16string::npos) text.erase(line, 1);
        break;
    }
}

TEST_F(EngineIncremental, RandomEditsGiveTheResultsOfAFullCheck) {
    // The fixed seed makes a failing edit repeatable.
    std::mt19937 random(20261217);
    auto incremental = TextField::create(fieldConfig("incremental"), adapterConfig(), engine());
    auto full = TextField::create(fieldConfig("full"), adapterConfig(), engine());
    int edits = 0;
    for (int document = 0; document < 3; ++document) {
        std::u16string text = generatedDocument(random);
        // Gives the field a checked text to start from, so that the first edit can already be
        // handled as a partial check.
        check(incremental, text);
        for (int i = 0; i < 100; ++i, ++edits) {
            // Edits pile up on the same text, so results kept from many earlier checks take part
            // in the later ones.
            edit(text, random);
            const auto kept = check(incremental, text);
            // Setting the level forgets what the field kept: a full check.
            full->setCheckLevel(CheckLevel::hiddenPicky);
            const auto expected = check(full, text);
            ASSERT_EQ(kept, expected) << "after edit " << edits << " of:\n" << platform::foundation::toUtf8(text);
        }
    }
    // Without this the test would also pass if the field did a full check each time. Three
    // documents with 100 edits make 300, so more than 225 checks must have been partial.
    EXPECT_GT(std::stoi(evaluate("textField_incremental.partialChecks")), edits * 3 / 4)
        << "most edits re-checked only their paragraphs";
}

TEST_F(EngineIncremental, ChangesThatAffectResultsForgetWhatWasKept) {
    auto field = TextField::create(fieldConfig("forget"), adapterConfig(), engine());
    // The changes run one after another on the same field and add up. Some set what the
    // configuration already had, such as the language list {"en"}, and must still forget the kept
    // result.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"addToDictionary", [&] { field->addToDictionary("recieve"); }},
        {"ignoreWord", [&] { field->ignoreWord("teh"); }},
        {"ignoreRule", [&] { field->ignoreRule({{"id", "AnA"}, {"language", "*"}}); }},
        {"setLanguage", [&] { field->setLanguage("en", ""); }},
        {"setForceLangCheck", [&] { field->setForceLangCheck(false); }},
        {"setPreferredLanguages", [&] { field->setPreferredLanguages({"en"}); }},
        {"setCheckLevel", [&] { field->setCheckLevel(CheckLevel::picky); }},
    };
    for (const auto& [name, change] : changes) {
        check(field, u"We recieve letters.");
        // Makes sure there is something to forget; otherwise the check after the change would
        // prove nothing.
        ASSERT_EQ(evaluate("textField_forget.kept !== null"), "true") << name;
        change();
        EXPECT_EQ(evaluate("textField_forget.kept === null"), "true") << name;
    }
    // The engine-wide dictionary is part of what a kept result was checked with.
    check(field, u"We recieve letters.");
    // The word below is added through the environment and not through the field, so the test looks
    // at the key of the kept result, which has to differ afterwards.
    const std::string before = evaluate("textField_forget.kept.key");
    auto added = runOnEngine(loop_, []() -> Task<void> { co_await engine()->addWordToDictionary("zorblax"); });
    ASSERT_NO_THROW(added.result());
    check(field, u"We recieve letters. Again.");
    EXPECT_NE(evaluate("textField_forget.kept.key"), before);
}

}  // namespace
}  // namespace MXCore
