// The Languages tab as a user meets it: the preferred-languages menu picked
// through its entries, the variant and mother-tongue pickers, what the store
// holds afterwards, and what real engine text fields are told.

#include "JavascriptRuntime/JSActor.hpp"
#include "JavascriptRuntime/JSContext.hpp"
#include "JavascriptRuntime/JSValue.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/LanguagesSettingsView.hpp"
#include "Scribora/settings-window/tests/SettingsTabsTest.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
namespace runtime = platform::runtime;
using ::testing::ElementsAre;

// The tests tap entries of LanguagesSettingsView and follow each pick to three places: the stored
// text, the label or picker value on screen, and the engine text fields behind MXCoreTextFields.
// Engine objects are touched inside JSActor tasks, and the helpers run the loop until it is idle
// before they return, so their results are complete. For the push tests the fields are made and
// wrapped first, then the view is used, then the log is taken. The tracker's count of user
// property updates shows how many changes were reported.
class LanguagesTabTest : public SettingsTabsTest {
protected:
    // MXCoreTextFields is shared by the whole process, so fields left by an earlier test would
    // still be told about languages here. The reset is a task and needs the loop to run it to its
    // end before the test body starts.
    LanguagesTabTest() {
        auto resetting = MXCoreTextFields::shared().resetTextFields();
        loop.runUntilIdle();
    }

    // Both menu entries of a language, popular first when it is popular.
    std::vector<ui::Element> entries(ui::ViewHost& host, const std::string& code) {
        // The code is the last part of the identifier, so "de" finds
        // PreferredLanguagesDropdown.de. Callers index the result: 0 is the popular section's
        // entry and 1 the full list's.
        return host.findAll(ui::Query::byIdentifier("PreferredLanguagesDropdown." + code));
    }
    std::string menuLabel(ui::ViewHost& host) { return host.find("PreferredLanguagesDropdownLabel")->text; }
    // Reads the raw text under the key, past the store's own getters, so an absent key (nullopt)
    // can be told from a value the view merely shows.
    std::optional<std::string> storedText(const char* key) { return SettingsStore::shared().defaults().string(key); }

    // Ten engine fields whose two language commands are logged, in call
    // order, to the engine's global `languagePushes` before they run.
    void makeLoggedEngineFields() {
        auto& fields = MXCoreTextFields::shared();
        for (int i = 0; i < 10; ++i) {
            // Making a field is asynchronous, so the loop runs until this one is complete before
            // the next is begun. That fixes the order in which the fields are created.
            auto making = fields.textField("field-" + std::to_string(i));
            loop.runUntil([&] { return making.isCompleted(); });
            // A fatal failure leaves just this helper, so the caller wraps the call in
            // ASSERT_NO_FATAL_FAILURE to stop the test as well.
            ASSERT_TRUE(making.result());
        }
        // The closure refers to locals of this function, so the loop must be idle before the
        // function returns.
        auto wrapping = JavascriptRuntime::JSActor::shared().run([&]() -> runtime::Task<void> {
            for (const auto& field : fields.textFields()->items()) {
                auto object = field->field().jsObject();
                // The script evaluates to a function that takes the engine object and its key. It
                // keeps both original commands before replacing them and calls them with the same
                // receiver, so the engine still does its work after the entry is logged. A push of
                // de and fr to field-3 is logged as "textField_field-3 de,fr".
                auto wrap = object.context().evaluateScript(R"((function (o, id) {
                    globalThis.languagePushes = globalThis.languagePushes || [];
                    const languages = o.setPreferredLanguages, force = o.setForcePreferredLanguages;
                    o.setPreferredLanguages = function (l) {
                        globalThis.languagePushes.push(id + " " + Array.from(l).join(","));
                        return languages.call(this, l);
                    };
                    o.setForcePreferredLanguages = function (f) {
                        globalThis.languagePushes.push(id + " force " + f);
                        return force.call(this, f);
                    };
                }))");
                wrap.call({object, object.context().makeString(field->field().instanceKey())});
            }
            co_return;
        });
        loop.runUntilIdle();
    }
    // The log, and what the engine objects hold now.
    std::vector<std::string> takeLanguagePushes() {
        std::vector<std::string> pushes;
        auto reading = JavascriptRuntime::JSActor::shared().run([&]() -> runtime::Task<void> {
            const auto fields = MXCoreTextFields::shared().textFields()->items();
            // The log is reached through a field's context, so without fields there is nothing to
            // read and the result stays empty.
            if (fields.empty()) co_return;
            auto& context = fields.front()->field().jsObject().context();
            // splice(0) removes all entries and returns them, so a later call gives just what was
            // pushed since. The first field's context is enough, because all ten fields log to the
            // same global.
            auto log = context.evaluateScript("(globalThis.languagePushes || []).splice(0)");
            const auto count = static_cast<unsigned>(log.property("length").toNumber());
            for (unsigned i = 0; i < count; ++i) pushes.push_back(log.property(i).toString());
            co_return;
        });
        loop.runUntilIdle();
        return pushes;
    }
    // Reads both properties from the engine object itself and joins them with a space, for example
    // ["de","fr"] true. This shows that the wrapped commands still took effect, which the log
    // alone would not.
    std::string engineLanguagesOf(const std::shared_ptr<EngineTextField>& field) {
        std::string held;
        auto reading = JavascriptRuntime::JSActor::shared().run([&]() -> runtime::Task<void> {
            held = field->field().jsObject().property("preferredLanguages").toJSONText().value_or("") + " " +
                   field->field().jsObject().property("forcePreferredLanguages").toString();
            co_return;
        });
        loop.runUntilIdle();
        return held;
    }
};

TEST_F(LanguagesTabTest, PickingEnDeAndEnAgainLeavesOnlyDeAndTheLastRemovalWritesNothingButAnEmptyText) {
    ui::ViewHost host([] { return ui::View(LanguagesSettingsView{}); }, {480, 600});
    EXPECT_EQ(menuLabel(host), "Choose languages");
    struct Step {
        const char* code;
        int entry;  // 0: the popular section's, 1: the full list's
        const char* stored;
        const char* label;
    };
    // Each row is one tap and the state after it. A language is stored as code&Name, with commas
    // between languages, and the label lists the names in the order picked. Each language is
    // picked through one of its entries and removed through the other, so both entries must act on
    // the same choice: en goes in by entry 0 and out by entry 1, de the other way round.
    const std::vector<Step> steps = {
        {"en", 0, "en&English", "English"},
        {"de", 1, "en&English,de&Deutsch", "English, Deutsch"},
        {"en", 1, "de&Deutsch", "Deutsch"},
        {"de", 0, "", "Choose languages"},
    };
    for (const auto& step : steps) {
        auto both = entries(host, step.code);
        // Fatal, because the step then uses its entry number as an index into this list.
        ASSERT_EQ(both.size(), 2u) << step.code << " is popular";
        ASSERT_TRUE(both[step.entry].tap()) << step.code;
        EXPECT_EQ(storedText(SettingsKey::preferredLanguages), step.stored) << step.code;
        EXPECT_EQ(menuLabel(host), step.label);
        // Both entries of every popular language show the same state.
        for (const char* code : {"en", "de"}) {
            const auto now = entries(host, code);
            EXPECT_EQ(now[0].value, now[1].value) << code;
        }
    }
    // One update for each of the four taps, removals included.
    EXPECT_EQ(tracker->userPropertyUpdates(), 4);
}

TEST_F(LanguagesTabTest, StoredVariantsAndMotherTongueShowAsTheyReadAndNothingIsWrittenUntilPicked) {
    auto& store = SettingsStore::shared();
    struct Case {
        std::optional<std::string> english, german;
        const char* shownEnglish;
        const char* shownGerman;
    };
    // In the first row en_gb is shown as en-GB, so separator and case are evened out for display,
    // while de-CH shows as it is. Unknown texts such as xx-YY or nonsense, and absent keys, show
    // en-US and de-DE.
    const std::vector<Case> cases = {
        {"en_gb", "de-CH", "en-GB", "de-CH"},
        {"xx-YY", std::nullopt, "en-US", "de-DE"},
        {std::nullopt, "nonsense", "en-US", "de-DE"},
    };
    for (const auto& c : cases) {
        for (auto [key, value] : {std::pair{SettingsKey::languageVariantEnglish, c.english},
                                  std::pair{SettingsKey::languageVariantGerman, c.german}}) {
            // All rows share one store, so an absent value has to be removed explicitly. Otherwise
            // the second row would still find the de-CH written by the first.
            if (value) store.write(key, platform::foundation::PropertyValue(*value));
            else store.defaults().removeObject(key);
        }
        // Made after the keys are set, with a new host for each row, so the pickers start from
        // that row's values.
        ui::ViewHost host([] { return ui::View(LanguagesSettingsView{}); }, {480, 600});
        EXPECT_EQ(host.find("LanguageSettingsViewEnglishVariant")->value,
                  std::string("LanguageSettingsViewEnglishVariant.") + c.shownEnglish);
        EXPECT_EQ(host.find("LanguageSettingsViewGermanVariant")->value,
                  std::string("LanguageSettingsViewGermanVariant.") + c.shownGerman);
        // The store must still hold the text as it was written: en_gb stays en_gb although the
        // picker shows en-GB.
        EXPECT_EQ(storedText(SettingsKey::languageVariantEnglish), c.english) << "kept until picked";
        EXPECT_EQ(host.find("LanguageSettingsViewMotherTongue")->value, "LanguageSettingsViewMotherTongue.en");
        EXPECT_FALSE(storedText(SettingsKey::motherTongue)) << "an absent mother tongue is shown, not written";
    }

    // The store now holds the last row's state, with no English variant, an unknown German one and
    // no mother tongue, so each of the three picks has something to change.
    ui::ViewHost host([] { return ui::View(LanguagesSettingsView{}); }, {480, 600});
    ASSERT_TRUE(host.find("LanguageSettingsViewEnglishVariant.en-CA")->tap());
    ASSERT_TRUE(host.find("LanguageSettingsViewGermanVariant.de-CH")->tap());
    ASSERT_TRUE(host.find("LanguageSettingsViewMotherTongue.fr")->tap());
    EXPECT_EQ(storedText(SettingsKey::languageVariantEnglish), "en-CA");
    EXPECT_EQ(storedText(SettingsKey::languageVariantGerman), "de-CH");
    EXPECT_EQ(storedText(SettingsKey::motherTongue), "fr");
    EXPECT_EQ(host.find("LanguageSettingsViewEnglishVariant")->value, "LanguageSettingsViewEnglishVariant.en-CA");
    // One update for each pick. The hosts shown in the loop above count towards the same tracker
    // and added none.
    EXPECT_EQ(tracker->userPropertyUpdates(), 3);
}

TEST_F(LanguagesTabTest, TenEngineFieldsEachGetTheCodesOncePerChangeNewestFirstAndTheForceFlag) {
    ASSERT_NO_FATAL_FAILURE(makeLoggedEngineFields());
    ui::ViewHost host([] { return ui::View(LanguagesSettingsView{}); }, {480, 600});
    // The loop runs idle after each tap, so the pushes of one change are all logged before the
    // next change begins.
    ASSERT_TRUE(entries(host, "de")[0].tap());
    loop.runUntilIdle();
    ASSERT_TRUE(entries(host, "fr")[1].tap());
    loop.runUntilIdle();
    ASSERT_TRUE(host.find("LanguageSettingsViewForcePreferredLanguages")->tap());
    loop.runUntilIdle();

    // Thirty entries in three groups of ten, each group running from field-9 down to field-0. It
    // begins with "textField_field-9 de", and the eleventh entry is "textField_field-9 de,fr": a
    // push carries the whole list, not just the language that was added.
    std::vector<std::string> expected;
    for (const char* change : {" de", " de,fr", " force true"})
        for (int i = 9; i >= 0; --i) expected.push_back("textField_field-" + std::to_string(i) + change);
    EXPECT_EQ(takeLanguagePushes(), expected);
    for (const auto& field : MXCoreTextFields::shared().textFields()->items())
        EXPECT_EQ(engineLanguagesOf(field), R"(["de","fr"] true)");
    EXPECT_TRUE(SettingsStore::shared().forcePreferredLanguages());
    // Counted by change, not by field: three taps give three updates although thirty commands went
    // out.
    EXPECT_EQ(tracker->userPropertyUpdates(), 3);
}

TEST_F(LanguagesTabTest, WithoutEngineFieldsOnlyTheStoreAndTheUserPropertiesChange) {
    ui::ViewHost host([] { return ui::View(LanguagesSettingsView{}); }, {480, 600});
    ASSERT_TRUE(entries(host, "it")[0].tap());
    ASSERT_TRUE(host.find("LanguageSettingsViewForcePreferredLanguages")->tap());
    loop.runUntilIdle();
    // The fixture emptied the list of fields, and changing languages must not create one.
    EXPECT_EQ(MXCoreTextFields::shared().textFields()->count(), 0u);
    EXPECT_EQ(storedText(SettingsKey::preferredLanguages), "it&Italiano");
    EXPECT_TRUE(SettingsStore::shared().forcePreferredLanguages());
    EXPECT_EQ(tracker->userPropertyUpdates(), 2);
}

}  // namespace
}  // namespace Scribora::testing
