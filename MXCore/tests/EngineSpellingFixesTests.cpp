// No fix the engine offers is a word its own spelling layer would flag: every
// fix of every match on the whole quality corpus, put in its place and checked.
#include "EngineFixture.hpp"

#include "platform/foundation/Text.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace MXCore {
namespace engine_spelling_fixes_tests {

using namespace MXCore::testing;
using platform::foundation::toUtf16;
using platform::foundation::toUtf8;
using platform::runtime::Task;

// The corpus's texts (second column), its notes and headers left out.
std::vector<std::u16string> corpusTexts() {
    // A file that cannot be opened gives no lines, so the result is simply empty; the size check
    // in the test turns that into a failure.
    std::ifstream file(MXCORE_QUALITY_CORPUS);
    std::vector<std::u16string> texts;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto first = line.find('\t');
        // Without a first tab, first + 1 wraps round to 0 and this search finds nothing either;
        // the next line then skips the row.
        const auto second = line.find('\t', first + 1);
        if (first == std::string::npos) continue;
        // Takes what lies between the two tabs, or the rest of the line if there is no second one.
        // For "a", tab, "b", tab, "c" the tabs are at 1 and 3, so this is substr(2, 1), which is
        // "b".
        texts.push_back(toUtf16(line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1)));
    }
    return texts;
}

TEST(EngineSpellingFixes, NoFixOnTheCorpusIsFlaggedByTheSpellingLayer) {
    platform::runtime::TestLoop loop;
    const auto environment = makeEnvironment(builtEngineScripts(), true);
    const auto field = TextField::create(fieldConfig("fixes"), adapterConfig(), environment);
    const auto check = [&](const std::u16string& text) {
        return runOnEngine(loop, [field, text]() -> Task<AllErrorsInterface> {
            field->setText(text);
            co_return co_await field->check();
        }).result();
    };

    const auto texts = corpusTexts();
    ASSERT_GT(texts.size(), 300u);
    std::size_t fixesTried = 0;
    for (const auto& text : texts) {
        // A copy of the result, since the same field is given new texts further down while these
        // lists are still being walked.
        const auto found = check(text);
        for (const auto* list : {&found.errors, &found.pickyErrors}) {
            for (const auto& error : *list) {
                for (const auto& fix : error.fixes) {
                    const std::u16string value = toUtf16(fix.value.value_or(""));
                    // A fix that only deletes puts no word in, so there is nothing to check.
                    if (value.empty()) continue;
                    std::u16string fixed = text;
                    fixed.replace(static_cast<std::size_t>(error.start), static_cast<std::size_t>(error.length), value);
                    ++fixesTried;
                    const long long from = error.start;
                    // The replacement covers from up to but not including to. Put in at 5 with six
                    // units it spans 5 to 11, so a match that starts at 10 overlaps it and one at
                    // 11 does not. Mistakes elsewhere in the text are thereby ignored.
                    const long long to = error.start + static_cast<long long>(value.size());
                    for (const auto& after : check(fixed).errors) {
                        EXPECT_FALSE(after.rule.id == "SPELLING_RULE" && after.start < to && after.start + after.length > from)
                            << "'" << toUtf8(value) << "' for '" << error.originalPhrase << "' in: " << toUtf8(text)
                            << " is flagged as '" << after.originalPhrase << "'";
                    }
                }
            }
        }
    }
    // Keeps the test from passing just because hardly any fixes were offered.
    EXPECT_GT(fixesTried, 200u);
}

}  // namespace engine_spelling_fixes_tests
}  // namespace MXCore
