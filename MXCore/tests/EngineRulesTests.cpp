// The engine's own rules, spelling layer and sentence boundaries, against the
// scripts this build bundled: what each must flag, with its first fix, and
// near-identical sentences it must leave alone.
#include "EngineFixture.hpp"

#include <gtest/gtest.h>

#include <set>

namespace MXCore {
namespace {

using namespace MXCore::testing;
using platform::runtime::Task;

// GoogleTest builds a new fixture object for each TEST_F, so the loop and the field start afresh
// in every test, while the environment from engine() is one for the whole process. A test
// therefore sees nothing of another test's field, but whatever the environment itself keeps lives
// on from test to test.
class EngineRules : public ::testing::Test {
protected:
    // The static local is built on the first call and reused afterwards, so the engine scripts are
    // set up once and not again for every test.
    static const std::shared_ptr<MXCoreEnvironment>& engine() {
        static const auto environment = makeEnvironment(builtEngineScripts(), true);
        return environment;
    }

    // Puts the text into the test's single field and runs the check to its end on the loop. The
    // field is made on the first call and takes its id from that call; on later calls the id
    // argument has no effect, and setText replaces the text of the call before.
    std::vector<TextError> check(const std::u16string& text, const std::string& id = "rules") {
        if (!field_) field_ = TextField::create(fieldConfig(id), adapterConfig(), engine());
        // The lambda captures this local copy of the shared pointer, and the text by value, so the
        // coroutine works on its own copies and not on the fixture's members.
        auto field = field_;
        auto task = runOnEngine(loop_, [field, text]() -> Task<AllErrorsInterface> {
            field->setText(text);
            co_return co_await field->check();
        });
        // Only the errors list is handed on. Picky matches sit in a separate list of the result,
        // so a sentence whose only matches are picky counts as clean in these tests.
        return task.result().errors;
    }

    // Finds the first error whose flagged text equals the phrase exactly, in case and spacing too.
    // The pointer leads into the caller's vector and must not outlive it: callers that read the
    // error keep the vector in a local, and those that pass a temporary only ask whether the
    // result is null.
    static const TextError* at(const std::vector<TextError>& errors, const std::string& phrase) {
        for (const auto& error : errors) {
            if (error.originalPhrase == phrase) return &error;
        }
        return nullptr;
    }

    // Lists each match by rule id and phrase for failure messages. Every entry begins with a
    // space, so the text can be appended straight after a sentence, and with no errors it is
    // empty.
    static std::string describe(const std::vector<TextError>& errors) {
        std::string text;
        for (const auto& error : errors) text += " [" + error.rule.id + " '" + error.originalPhrase + "']";
        return text;
    }

    // Each case either flags `phrase` with `fix` first, or (phrase empty) leaves
    // the sentence clean. Where harper flags the same words its rule keeps the
    // match; `ours` marks cases that only our rule catches.
    struct Case {
        std::u16string sentence;
        std::string phrase;
        std::string fix;
        bool ours = false;
    };

    // Runs the cases one after another through the same field. The rule name is compared with the
    // match's rule id only for cases marked `ours`; for the others it is just a label in the
    // messages.
    void expectCases(const std::string& rule, const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            const auto errors = check(c.sentence);
            const std::string sentence = platform::foundation::toUtf8(c.sentence);
            // A clean case fails on a match of any rule, not just the one under test, so a near
            // miss must be written without other mistakes. "Yes, we will come." has to pass the
            // spelling and agreement rules as well as the punctuation rule.
            if (c.phrase.empty()) {
                EXPECT_TRUE(errors.empty()) << rule << ": " << sentence << describe(errors);
                continue;
            }
            // A flagged case is looser than a clean one: other errors in the sentence are
            // tolerated as long as one match covers exactly the phrase.
            const TextError* match = at(errors, c.phrase);
            if (!match) {
                // Records the failure and goes on, so one missed phrase does not hide the results
                // of the cases after it, and the null match is never read below.
                ADD_FAILURE() << rule << " missed '" << c.phrase << "' in: " << sentence << describe(errors);
                continue;
            }
            // Guards the fixes[0] below. A failed ASSERT returns from expectCases at once, so the
            // cases after this one are not run, though the test that called it carries on.
            ASSERT_FALSE(match->fixes.empty()) << sentence;
            // Only the first fix counts here, so the order in which fixes are ranked is part of
            // what each case pins down. The comparison is exact: ". " with its trailing space
            // differs from ".".
            EXPECT_EQ(match->fixes[0].value, c.fix) << sentence;
            EXPECT_FALSE(match->isPicky) << sentence;
            if (c.ours) {
                EXPECT_EQ(match->rule.id, rule) << sentence;
            }
        }
    }

    // Declared before field_, so it is destroyed after it: members go in reverse order, and the
    // fixture lets go of the field while the loop still exists.
    platform::runtime::TestLoop loop_;
    // Null until the first call of check(). A test that uses the field directly has to run a check
    // before that.
    std::shared_ptr<TextField> field_;
};

// The match is the punctuation mark alone and the fix is the mark with a space after it; the word
// that follows stays out of both. The clean cases hold dots that have no space after them for good
// reason: in a domain, a file name, a decimal number and an abbreviation.
TEST_F(EngineRules, MissingSpaceAfterPunctuation) {
    expectCases("MISSING_SPACE_AFTER_PUNCTUATION", {
                                                       {u"We were done.Next we left.", ".", ". ", true},
                                                       {u"We were done. Next we left.", "", ""},
                                                       {u"Yes,we will come.", ",", ", "},
                                                       {u"Yes, we will come.", "", ""},
                                                       {u"Are you there?We are here.", "?", "? "},
                                                       {u"Visit example.com for details.", "", ""},
                                                       {u"Open report.pdf before the call.", "", ""},
                                                       {u"Prices rose by 3.5 percent.", "", ""},
                                                       {u"Bring fruit, e.g. apples.", "", ""},
                                                   });
    const auto errors = check(u"It rained.Nobody came.");
    // Stops the test when there is no match, since the next two lines read through the pointer.
    ASSERT_TRUE(at(errors, "."));
    EXPECT_TRUE(at(errors, ".")->isPunctuationError);
    // "It rained" fills offsets 0 to 8, so the mark stands at 9. This also tells it from the full
    // stop that ends the text, which has the same phrase but stands at 21.
    EXPECT_EQ(at(errors, ".")->start, 9);
}

// A small letter is a mistake only where a sentence really begins, so the clean cases put one
// after "p.m." and "e.g.", whose dots end nothing. A full stop inside quotation marks does end the
// sentence, unlike "!" or "?" there: in the last case "then" is flagged after "hi."
TEST_F(EngineRules, SentenceStartsOnOurOwnBoundaries) {
    expectCases("UPPERCASE_SENTENCE_START", {
                                                {u"We ate early. then we went out.", "then", "Then"},
                                                {u"We ate early. Then we went out.", "", ""},
                                                {u"Yesterday i went out.", "i", "I"},
                                                {u"We met Dr. Smith at noon.", "", ""},
                                                {u"The talk ends at 5 p.m. so we can leave.", "", ""},
                                                {u"We met Mr. and Mrs. Patel.", "", ""},
                                                {u"Bring snacks, e.g. nuts or fruit.", "", ""},
                                                // A quotation ending in "!" or "?" does not end the sentence.
                                                {u"He shouted \"Stop!\" and ran to the door.", "", ""},
                                                {u"She asked \u201cWhy?\u201d and waited.", "", ""},
                                                {u"They said 'Wow!' when they saw it.", "", ""},
                                                {u"She said \"hi.\" then left.", "then", "Then"},
                                            });
    // Without the quotation marks a small letter after "!" still starts a sentence.
    const auto errors = check(u"Stop! then we ran.");
    const TextError* match = at(errors, "then");
    ASSERT_TRUE(match) << describe(errors);
    EXPECT_EQ(match->fixes[0].value, "Then");
}

// The serial comma is a style choice: picky, not among the errors of the default levels.
TEST_F(EngineRules, ThePlainListOfNamesIsNoMistake) {
    // Both lists leave out the comma before "and". A picky match on them would not show, because
    // check() returns the errors list alone.
    for (const std::u16string sentence : {u"I invited Anna, Ben and Carl to the party.",
                                          u"I visited Paris, Rome and Berlin last year."}) {
        const auto errors = check(sentence);
        EXPECT_TRUE(errors.empty()) << platform::foundation::toUtf8(sentence) << describe(errors);
    }
}

// harper's readings that take a name or a label for something else.
TEST_F(EngineRules, NamesAndLabelsAreNotMisread) {
    // "harper" is a label and not a rule id. That works because no case here is marked `ours`, so
    // it is never compared with a match. In the last case only the unit is flagged, so the fix
    // brings its own space: "512" followed by " megabytes" gives "512 megabytes".
    expectCases("harper", {
                              {u"We stayed at the Hôtel de Ville in Paris.", "", ""},
                              {u"The Ville in the north is old.", "", ""},
                              {u"Casa Blanca sells good bread.", "", ""},
                              {u"We walked with out a map.", "with out", "without"},
                              {u"His office is in Room 4B.", "", ""},
                              {u"It costs 4B dollars.", "", ""},
                              {u"The disk holds 512MB of data.", "MB", " megabytes"},
                          });
}

TEST_F(EngineRules, ArticlesFollowTheSound) {
    // The match is the article alone, never the noun. The near misses are words whose first letter
    // misleads: "university", "unicorn" and "one-way" are written with a vowel but start with a
    // consonant sound, while "hour" does the reverse and takes "an".
    expectCases("A_VS_AN", {
                               {u"He ate a apple.", "a", "an"},
                               {u"He ate an apple.", "", ""},
                               {u"She wore a orange coat.", "a", "an"},
                               {u"She studies at a university.", "", ""},
                               {u"We waited an hour.", "", ""},
                               {u"I need a one-way ticket.", "", ""},
                               // Letters read one by one: harper's article rule does not judge them either.
                               {u"He read an FAQ.", "", ""},
                               {u"A unicorn appeared.", "", ""},
                           });
}

TEST_F(EngineRules, RepeatedWords) {
    // The match spans both words and the space between them, and the fix is the word once, so "on
    // on" becomes "on". "had had" and "that that" are doublings that grammar allows and have to
    // stay clean, as does "More and more", where the equal words are not neighbours.
    expectCases("REPEATED_WORDS", {
                                      {u"He gave me a a book.", "a a", "a"},
                                      {u"The cat sat on on the mat.", "on on", "on"},
                                      {u"The cat sat on the mat.", "", ""},
                                      {u"I think we had had enough by then.", "", ""},
                                      {u"He said that that answer was wrong.", "", ""},
                                      {u"Give it more more thought.", "more more", "more"},
                                      {u"More and more people came.", "", ""},
                                  });
}

TEST_F(EngineRules, PronounCase) {
    expectCases("PRONOUN_CASE", {
                                    {u"Him and me left early.", "Him and me", "He and I", true},
                                    {u"He and I left early.", "", ""},
                                    {u"Me and Paul went fishing.", "Me and Paul", "Paul and I"},
                                    {u"Paul and I went fishing.", "", ""},
                                    {u"Her and her mother moved away.", "Her and her mother", "She and her mother"},
                                    {u"This is for you and I.", "I", "me", true},
                                    {u"This is for you and me.", "", ""},
                                    {u"She invited Tom and I to dinner.", "I", "me"},
                                    {u"Tom and I were invited to dinner.", "", ""},
                                    {u"You and I should talk.", "", ""},
                                    {u"Mom drove Sam and I home.", "I", "me", true},
                                    {u"She saw Ben and I running.", "I", "me", true},
                                    {u"She saw Tom and I knew him at once.", "", ""},
                                    {u"We took the train and I slept.", "", ""},
                                });
}

TEST_F(EngineRules, SubjectVerbAgreement) {
    // The match is the verb and the fix its other form. The verb goes with the head of the subject
    // and not with the nearest noun: "box" in "The box of books" takes "is", whereas "A number of
    // people" takes the plural. "If he were here" is a subjunctive and must not be turned into
    // "was".
    expectCases("SUBJECT_VERB_AGREEMENT", {
                                              {u"Nobody have seen it.", "have", "has", true},
                                              {u"Nobody has seen it.", "", ""},
                                              {u"The box of books are heavy.", "are", "is", true},
                                              {u"The box of books is heavy.", "", ""},
                                              {u"A number of people were waiting.", "", ""},
                                              {u"They was late.", "was", "were"},
                                              {u"They were late.", "", ""},
                                              {u"She don't like tea.", "don't", "doesn't"},
                                              {u"If he were here, he would help.", "", ""},
                                              {u"There is many reasons to stay.", "is", "are"},
                                              {u"There is a reason to stay.", "", ""},
                                              {u"Neither of them want to go.", "want", "wants"},
                                          });
}

TEST_F(EngineRules, SingularNounsAfterANumber) {
    // Numbers in words and in digits both count. The clean cases are those where the word after
    // the number is not a noun to be counted: "of" in "The two of us", an adjective before a
    // plural as in "two blue cars", the label "page 2", and "six foot" or "five percent", which
    // keep the singular.
    expectCases("NOUN_AFTER_NUMBER", {
                                         {u"I bought three apple at the market.", "apple", "apples", true},
                                         {u"We need two more chair for the guests.", "chair", "chairs", true},
                                         {u"She ate 3 cookie.", "cookie", "cookies", true},
                                         {u"I have two cats.", "", ""},
                                         {u"She has two blue cars.", "", ""},
                                         {u"He is six foot tall.", "", ""},
                                         {u"The two of us went home.", "", ""},
                                         {u"Read page 2 of the book.", "", ""},
                                         {u"Five percent of people agree.", "", ""},
                                         {u"We bought two lamp yesterday.", "lamp", "lamps", true},
                                         {u"The two last chapters were short.", "", ""},
                                     });
}

TEST_F(EngineRules, CompoundSubjectsTakeThePlural) {
    // Checks the same rule id as SubjectVerbAgreement, here for subjects joined by "and". Two near
    // misses limit it: "Bread and butter" names one dish and keeps "is", and in "He came and is
    // staying" the "and" joins two verbs, so the subject is still "He".
    expectCases("SUBJECT_VERB_AGREEMENT", {
                                              {u"My brother and I is going home.", "is", "are"},
                                              {u"Tom and she was late.", "was", "were", true},
                                              {u"The cat and the dog is asleep.", "is", "are", true},
                                              {u"My brother and I are going home.", "", ""},
                                              {u"Bread and butter is a simple breakfast.", "", ""},
                                              {u"He came and is staying.", "", ""},
                                          });
}

TEST_F(EngineRules, ConfusedWords) {
    // The flagged words are real words, so a spelling check alone would pass them and only the
    // words around them tell right from wrong. "Your" is wrong before "late" but right before
    // "coat", and "then" is wrong after "faster" but right after "and".
    expectCases("CONFUSED_WORDS", {
                                      {u"Your late again.", "Your", "You're", true},
                                      {u"Your coat is here.", "", ""},
                                      {u"Breath deeply and relax.", "Breath", "Breathe", true},
                                      {u"Take a deep breath and relax.", "", ""},
                                      {u"This car is faster then mine.", "then", "than"},
                                      {u"We ate and then we left.", "", ""},
                                      {u"You should of told me.", "of", "have"},
                                      {u"I don't want to loose my keys.", "loose", "lose"},
                                      {u"The screw is loose.", "", ""},
                                      {u"We need to discus it.", "discus", "discuss"},
                                  });
}

// Contraction for possessive, "lets", accept/except, "there" for "their", "were"
// for "where", lose/loose, "to" for "too" and plurals of nouns English does not
// count, each beside a near miss.
TEST_F(EngineRules, ConfusedWordsOfEverydayWriting) {
    // "there" is the tightest group: it is flagged before a noun phrase, as in "there old car",
    // but stays clean before words of time or frequency such as "last night", "only once" and
    // "yesterday". "except" and "accept" are each tested in both directions, so a change that
    // favours one of them fails on the other.
    expectCases("CONFUSED_WORDS", {
                                      {u"They're car is parked outside.", "They're", "Their", true},
                                      {u"They're late again.", "", ""},
                                      {u"You're bag is on the chair.", "You're", "Your", true},
                                      {u"You're welcome to stay.", "", ""},
                                      {u"Lets go to the park.", "Lets", "Let's", true},
                                      {u"So lets start.", "lets", "let's", true},
                                      {u"He lets the dog out.", "", ""},
                                      {u"I except your apology.", "except", "accept", true},
                                      {u"Everyone except Tom came.", "", ""},
                                      {u"Everyone accept Tom came to the party.", "accept", "except", true},
                                      {u"We cannot accept this.", "", ""},
                                      {u"They must except new members.", "except", "accept", true},
                                      {u"We can go anywhere except home.", "", ""},
                                      {u"They sold there old car.", "there", "their", true},
                                      {u"She forgot there keys at home.", "there", "their"},
                                      {u"She went there last night.", "", ""},
                                      {u"We moved there last summer.", "", ""},
                                      {u"I went there only once.", "", ""},
                                      {u"I parked there yesterday.", "", ""},
                                      {u"The kids left their bikes there.", "", ""},
                                      {u"Were did you park?", "Were", "Where", true},
                                      {u"I wonder were they went.", "were", "where"},
                                      {u"Were they happy with it?", "", ""},
                                      {u"The screw is lose.", "lose", "loose", true},
                                      {u"I don't want to lose.", "", ""},
                                      {u"The soup is to hot to eat.", "to", "too", true},
                                      {u"The plan is to finish early.", "", ""},
                                      {u"She gave me some good advices.", "advices", "advice"},
                                      {u"She gave me some good advice.", "", ""},
                                  });
}

TEST_F(EngineRules, TheSpellingLayerAcceptsNamesAndLoanwordsAndRanksFixes) {
    // These sentences must be free of every kind of match, not only of spelling errors.
    for (const std::u16string clean : {u"Köln is a city on the Rhine.", u"I had a feeling of déjà vu.",
                                       u"Québec is a large province.", u"We met in a small café.",
                                       u"We flew from São Paulo to Zürich.", u"Ms. Kowalski is our manager."}) {
        const auto errors = check(clean);
        EXPECT_TRUE(errors.empty()) << platform::foundation::toUtf8(clean) << describe(errors);
    }
    // Each entry holds the sentence, then the misspelt word and the fix that must come first.
    // Further fixes may follow it, so only a change at the top of the ranking breaks the test.
    const std::pair<std::u16string, std::pair<std::string, std::string>> misspelt[] = {
        {u"Tell me wich one you like.", {"wich", "which"}},
        {u"Are you comming tonight?", {"comming", "coming"}},
        {u"Send it to my new adress.", {"adress", "address"}},
        {u"I can't rember her name.", {"rember", "remember"}},
        {u"Her writting is neat.", {"writting", "writing"}},
        {u"The Febuary issue is out.", {"Febuary", "February"}},
        // A spelling of the sound, and a fix harper finds that takes three slips.
        {u"I will definatly be there.", {"definatly", "definitely"}},
        {u"The keys dissapeard overnight.", {"dissapeard", "disappeared"}},
        // After a determiner comes no function word: "then" is as close and more frequent.
        {u"The tehn rooms are small.", {"tehn", "ten"}},
    };
    for (const auto& [sentence, expected] : misspelt) {
        const auto errors = check(sentence);
        const TextError* match = at(errors, expected.first);
        // This stands in the test body itself, so a word that is not flagged ends the whole test
        // and the entries after it are not tried.
        ASSERT_TRUE(match) << platform::foundation::toUtf8(sentence) << describe(errors);
        // Unlike the table cases, the rule id is compared for every word here, so the match must
        // be reported under the spelling rule whichever source supplied the fix.
        EXPECT_EQ(match->rule.id, "SPELLING_RULE");
        EXPECT_TRUE(match->isSpellingError);
        ASSERT_FALSE(match->fixes.empty());
        EXPECT_EQ(match->fixes[0].value, expected.second);
    }
}

TEST_F(EngineRules, TheUsersDictionaryStillWins) {
    const std::u16string sentence = u"Her writting is neat.";
    // Shows that the word is flagged before it is added; without this the last expectation could
    // pass for another reason. The call also creates field_, which the next line needs.
    ASSERT_TRUE(at(check(sentence, "own-dictionary"), "writting"));
    field_->addToDictionary("writting");
    // The default id does not lead to another field: field_ already exists, so the same field that
    // got the word is asked again.
    EXPECT_FALSE(at(check(sentence), "writting"));
}

TEST_F(EngineRules, FixesAreCleaned) {
    // harper offers "the" for "to" here (taking "discus" for the noun).
    const auto discus = check(u"we need to discus it");
    // "to" must not be flagged at all here, whatever is said about "discus".
    EXPECT_FALSE(at(discus, "to")) << describe(discus);

    for (const std::u16string sentence : {u"I think the the plan is good.", u"We recieve many leters every day.",
                                          u"This is an test of the the checker.", u"Their is a problem here."}) {
        for (const auto& error : check(sentence)) {
            // A new set for each error, because two different errors may well offer the same fix;
            // only a repeat within one error is wrong.
            std::set<std::string> seen;
            for (const auto& fix : error.fixes) {
                // A fix without a value is treated as the empty string, so two such fixes on one
                // error count as a repeat.
                const auto value = fix.value.value_or("");
                EXPECT_TRUE(seen.insert(value).second) << "fix offered twice: " << value;
                EXPECT_NE(value, error.originalPhrase) << "a fix that changes nothing";
            }
        }
    }
}

TEST_F(EngineRules, SentenceRangesKeepAbbreviationsInside) {
    // Sentence ranges are read straight from the field after setText, with no check run on the
    // loop, so this test makes its own field and does not go through check().
    auto field = TextField::create(fieldConfig("ranges"), adapterConfig(), engine());
    field->setText(u"Dr. Smith came at 5 p.m. today. He left early. then we ate.");
    // Each entry is start, end and length, with the end exclusive and the space between sentences
    // in no range: the first sentence covers 0 to 31, the space is at 31 and the next starts at
    // 32. "then" opens the third range although it is written small, so the capital is not needed
    // for a boundary.
    EXPECT_EQ(field->getSentenceRanges(), (std::vector<TextOffset>{{0, 31, 31}, {32, 46, 14}, {47, 59, 12}}));
    field->setText(u"They moved to the U.S. in 2015. Prices fell by 3.5 percent.");
    // The new text replaces the old ranges completely. Neither "U.S." nor the dot in "3.5" splits
    // a sentence, which leaves two ranges.
    EXPECT_EQ(field->getSentenceRanges(), (std::vector<TextOffset>{{0, 31, 31}, {32, 59, 27}}));
}

}  // namespace
}  // namespace MXCore
