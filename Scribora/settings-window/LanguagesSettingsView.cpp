/*
 * Shows the language settings and carries each change to the places that need it. Values are
 * loaded from the settings store into observable slots, and the rows read those slots. A change
 * updates the slot or setting, is written to the store and refreshes the user properties; the
 * preferred languages and the force switch are also pushed to the open text fields of the checking
 * engine. Those pushes are coroutines that switch between the main executor and the JavaScript
 * actor, because slots are read on the first and fields are changed on the second.
 */
#include "Scribora/settings-window/LanguagesSettingsView.hpp"

#include "JavascriptRuntime/JSActor.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/settings-store/AppFonts.hpp"
#include "Scribora/settings-store/AppSetting.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-store/StoreProperty.hpp"
#include "Scribora/settings-store/SupportedLanguage.hpp"
#include "Scribora/settings-store/SupportedLanguageVariant.hpp"
#include "Scribora/settings-window/SettingsBuildingBlocks.hpp"
#include "Scribora/settings-window/SettingsViewState.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/ui/Picker.hpp"

#include <algorithm>

namespace Scribora {

namespace ui = platform::ui;
namespace runtime = platform::runtime;
using JavascriptRuntime::JSActor;

namespace {

// A shared pointer, so copying it shares the slot instead of duplicating the value. Closures and
// running tasks can hold one and still see later changes.
template <class T>
using LanguagesSlot = std::shared_ptr<ui::StateSlot<T>>;

// Callers that pass a literal name the type: without it, "en" would give a slot of const char* and
// not of std::string.
template <class T>
LanguagesSlot<T> languagesSlot(T value) {
    return std::make_shared<ui::StateSlot<T>>(std::move(value));
}

// The tab's view copies; loaded again each time the tab appears.
struct LanguagesSettingsState {
    // The values given to the slots here only hold until loadLanguageSettings replaces them, and
    // they match the fallbacks used there.
    AppSetting<bool> forcePreferredLanguage{StoreProperties::forcePreferredLanguages};
    LanguagesSlot<std::string> stateMotherTongue = languagesSlot<std::string>("en");
    LanguagesSlot<SupportedLanguageVariant> languageVariantEnglish =
        languagesSlot<SupportedLanguageVariant>(SupportedLanguageVariant::en_us);
    LanguagesSlot<SupportedLanguageVariant> languageVariantGerman =
        languagesSlot<SupportedLanguageVariant>(SupportedLanguageVariant::de_de);
    LanguagesSlot<std::vector<PreferredUserLanguage>> statePreferredLanguages =
        languagesSlot<std::vector<PreferredUserLanguage>>({});

    // The same callback is registered with all five values. A new slot needs a line here as well,
    // or changing it will not update the tab.
    void onChange(const std::function<void()>& changed) {
        forcePreferredLanguage._value->onChange(changed);
        stateMotherTongue->onChange(changed);
        languageVariantEnglish->onChange(changed);
        languageVariantGerman->onChange(changed);
        statePreferredLanguages->onChange(changed);
    }
};

// The fallback covers two cases: nothing stored under the key, and a stored text that is not a
// known variant code. Neither case writes the fallback back to the store.
SupportedLanguageVariant storedLanguageVariant(const char* key, SupportedLanguageVariant fallback) {
    const auto stored = SettingsStore::shared().defaults().string(key);
    if (!stored) return fallback;
    return SupportedLanguageVariant::fromVariantCode(*stored).value_or(fallback);
}

// Copies from the store into the slots and never the other way. It runs once when the state is
// made and again whenever the tab appears, which picks up values changed elsewhere in between.
void loadLanguageSettings(LanguagesSettingsState& state) {
    auto& store = SettingsStore::shared();
    state.stateMotherTongue->set(store.defaults().string(SettingsKey::motherTongue).value_or("en"));
    state.languageVariantEnglish->set(storedLanguageVariant(SettingsKey::languageVariantEnglish, SupportedLanguageVariant::en_us));
    state.languageVariantGerman->set(storedLanguageVariant(SettingsKey::languageVariantGerman, SupportedLanguageVariant::de_de));
    state.statePreferredLanguages->set(store.preferredLanguages());
}

// Reads the list when it runs, so two quick changes may both push the latest.
runtime::Task<void> pushPreferredLanguagesToEngine(LanguagesSlot<std::vector<PreferredUserLanguage>> languages) {
    // The text field controller is obtained on the JavaScript actor; only the reference is carried
    // over to the main executor.
    co_await runtime::hopTo(JSActor::shared().executor());
    auto& controller = MXCoreTextFields::shared();
    co_await runtime::hopTo(runtime::Executor::main());
    // The codes are copied into plain strings on the main executor, where the slot is also
    // written. After the next hop only these strings are used, so the actor never touches the
    // slot.
    std::vector<std::string> codes;
    for (const auto& language : languages->get()) codes.emplace_back(language.rawValue());
    co_await runtime::hopTo(JSActor::shared().executor());
    // Reaches the fields that exist at this moment; with none open, the loop does nothing.
    for (const auto& field : controller.textFields()->items()) field->field().setPreferredLanguages(codes);
    co_await runtime::hopTo(runtime::Executor::main());
}

// Unlike the language list, the value is fixed when the push is started. Switching on and then off
// quickly sends true and then false through two separate tasks.
runtime::Task<void> pushForcePreferredLanguagesToEngine(bool force) {
    co_await runtime::hopTo(JSActor::shared().executor());
    for (const auto& field : MXCoreTextFields::shared().textFields()->items()) field->field().setForcePreferredLanguages(force);
    co_await runtime::hopTo(runtime::Executor::main());
}

// Slot first, then store, then user properties: the picker shows the choice at once, and the
// refresh runs after the write.
void setMotherTongue(LanguagesSettingsState& state, const std::string& rawValue) {
    state.stateMotherTongue->set(rawValue);
    SettingsStore::shared().write(SettingsKey::motherTongue, platform::foundation::PropertyValue(rawValue));
    Tracker::shared().updateUserProperties();
}

// Removes the language if it is chosen and appends it otherwise. From English and German, toggling
// German leaves English; toggling it again puts German back at the end. Order therefore reflects
// when a language was last added. An empty list is stored like any other.
void togglePreferredLanguage(LanguagesSettingsState& state, PreferredUserLanguage language) {
    // A copy to edit, so the slot changes once, through set, and not while the list is half
    // altered.
    auto languages = state.statePreferredLanguages->get();
    const auto found = std::find_if(languages.begin(), languages.end(),
                                    [&](PreferredUserLanguage chosen) { return chosen.rawValue() == language.rawValue(); });
    if (found != languages.end()) languages.erase(found);
    else languages.push_back(language);
    // The slot must be set before the task is spawned, since the task reads its languages from the
    // slot and not from an argument.
    state.statePreferredLanguages->set(languages);
    SettingsStore::shared().setPreferredLanguages(languages);
    (void)runtime::spawn(runtime::Executor::main(), [languages = state.statePreferredLanguages]() -> runtime::Task<void> {
        // The slot pointer is passed by value, so the push keeps the slot alive even if the tab's
        // state goes away while it runs. Holding the task in a local keeps it alive until the
        // await is over.
        auto pushing = pushPreferredLanguagesToEngine(languages);
        co_await pushing;
    });
    // Does not wait for the push, which may still be under way at this point.
    Tracker::shared().updateUserProperties();
}

void setForcePreferredLanguages(LanguagesSettingsState& state, bool force) {
    // The setting is stored first, then the value is sent to the engine in a task of its own that
    // nobody waits for.
    state.forcePreferredLanguage.set(force);
    (void)runtime::spawn(runtime::Executor::main(), [force]() -> runtime::Task<void> {
        auto pushing = pushForcePreferredLanguagesToEngine(force);
        co_await pushing;
    });
    Tracker::shared().updateUserProperties();
}

// Slot and key must belong to the same language, because nothing here checks it. The variant code
// is what storedLanguageVariant later parses, so both have to use the same form.
void setLanguageVariant(const LanguagesSlot<SupportedLanguageVariant>& slot, const char* key,
                        SupportedLanguageVariant variant) {
    slot->set(variant);
    SettingsStore::shared().write(key, platform::foundation::PropertyValue(std::string(variant.variantCode())));
    Tracker::shared().updateUserProperties();
}

// Shared by the English and German pickers. The key pointer is kept in the setter, so it has to
// stay valid for as long as the picker exists.
ui::View languageVariantPicker(const LanguagesSlot<SupportedLanguageVariant>& slot, const char* key,
                               std::vector<SupportedLanguageVariant> variants, const std::string& identifier) {
    std::vector<ui::PickerOption<SupportedLanguageVariant>> options;
    // Each option's identifier is the picker's identifier, a dot and the variant code, which keeps
    // the options of the two pickers apart.
    for (const auto variant : variants)
        options.push_back({ui::Text(variant.displayName()), variant, identifier + "." + std::string(variant.variantCode())});
    const ui::Binding<std::optional<SupportedLanguageVariant>> selection(
        [slot] { return std::optional<SupportedLanguageVariant>(slot->get()); },
        [slot, key](std::optional<SupportedLanguageVariant> variant) {
            // An empty selection is ignored, so the stored variant stays as it is.
            if (variant) setLanguageVariant(slot, key, *variant);
        });
    return ui::Picker(ui::Text(""), selection, std::move(options), ui::PickerStyle::menu).accessibilityIdentifier(identifier);
}

// The closures copy the shared pointer and thereby keep the state alive. The plain reference taken
// below is used only during this call and must not be captured.
ui::View languagesSettingsRows(const std::shared_ptr<LanguagesSettingsState>& shared) {
    auto& state = *shared;
    std::vector<ui::PickerOption<std::string>> tongues;
    for (const auto language : SupportedLanguage::allCases()) {
        // A language without a localized name is shown as "-" so that its entry stays visible and
        // can still be picked.
        const auto name = language.localizedName();
        tongues.push_back({ui::Text(name.empty() ? "-" : name), std::string(language.rawValue()),
                           "LanguageSettingsViewMotherTongue." + std::string(language.rawValue())});
    }
    // The picker works with optional values. The getter always supplies one, and the setter drops
    // an empty one, so no missing mother tongue can be written.
    const ui::Binding<std::optional<std::string>> tongue(
        [shared] { return std::optional<std::string>(shared->stateMotherTongue->get()); },
        [shared](std::optional<std::string> rawValue) {
            if (rawValue) setMotherTongue(*shared, *rawValue);
        });
    // Goes through setForcePreferredLanguages instead of the setting's own binding, which would
    // store the value without telling the engine or the tracker.
    const ui::Binding<bool> force([shared] { return shared->forcePreferredLanguage.value(); },
                                  [shared](bool on) { setForcePreferredLanguages(*shared, on); });
    const auto languages = state.statePreferredLanguages;
    return ui::VStack(
               ui::HorizontalAlignment::leading, 20,
               {
                   PreferencesRowView{localizedText("SettingsTabLanguagesSelectLabelMotherTongue"),
                                      [=] {
                                          return ui::Picker(ui::Text(""), tongue, tongues, ui::PickerStyle::menu)
                                              .padding(ui::EdgeInsets{.leading = -8})
                                              .accessibilityIdentifier("LanguageSettingsViewMotherTongue");
                                      }},
                   PreferencesRowView{localizedText("SettingsTabLanguagesSelectLabelPreferredLanguages"),
                                      [=] {
                                          // The multi-picker's binding is there for reading only,
                                          // so its setter is empty. Changes arrive through the
                                          // select callback as one language at a time, and
                                          // togglePreferredLanguage decides whether to add or
                                          // remove it.
                                          return ui::VStack(
                                              ui::HorizontalAlignment::leading, 8,
                                              {
                                                  ui::View(LanguageMultiPickerView{
                                                               ui::Binding<std::vector<PreferredUserLanguage>>(
                                                                   [languages] { return languages->get(); },
                                                                   [](std::vector<PreferredUserLanguage>) {}),
                                                               [shared](PreferredUserLanguage language) {
                                                                   togglePreferredLanguage(*shared, language);
                                                               }})
                                                      .accessibilityIdentifier("LanguageSettingsViewPreferredLanguages"),
                                                  ui::Toggle(ui::Text(localizedText("SettingsTabLanguagesForcePreferredLanguages"))
                                                                 .font(AppFont::openSansRegular14())
                                                                 .fixedSize(false, true),
                                                             force)
                                                      .accessibilityIdentifier("LanguageSettingsViewForcePreferredLanguages"),
                                              });
                                      }},
                   PreferencesRowView{localizedText("SettingsTabLanguagesSelectLabelLanguageVariants"),
                                      [=] {
                                          // Each picker gets the slot and the store key of the
                                          // same language together with its own list of variants,
                                          // in the order they are offered: four for English, two
                                          // for German.
                                          return ui::VStack(
                                                     ui::HorizontalAlignment::leading, std::nullopt,
                                                     {
                                                         languageVariantPicker(
                                                             shared->languageVariantEnglish, SettingsKey::languageVariantEnglish,
                                                             {SupportedLanguageVariant::en_au, SupportedLanguageVariant::en_ca,
                                                              SupportedLanguageVariant::en_gb, SupportedLanguageVariant::en_us},
                                                             "LanguageSettingsViewEnglishVariant"),
                                                         languageVariantPicker(
                                                             shared->languageVariantGerman, SettingsKey::languageVariantGerman,
                                                             {SupportedLanguageVariant::de_de, SupportedLanguageVariant::de_ch},
                                                             "LanguageSettingsViewGermanVariant"),
                                                     })
                                              .padding(ui::EdgeInsets{.leading = -8});
                                      }},
               })
        .padding(ui::Edges::horizontal)
        .padding(ui::Edges::bottom)
        .onAppear([shared] { loadLanguageSettings(*shared); })
        .accessibilityIdentifier("LanguagesSettingsView");
}

// The tick is fixed when the entry is built. A click ignores the new switch value and only reports
// the language; the tick changes when the menu is built again from the altered selection.
ui::View languageMenuEntry(PreferredUserLanguage language, bool isOn, const std::function<void(PreferredUserLanguage)>& select) {
    const std::string code(language.rawValue());
    return ui::Toggle(std::string(language.name()),
                      ui::Binding<bool>([isOn] { return isOn; }, [select, language](bool) { select(language); }))
        .accessibilityIdentifier("PreferredLanguagesDropdown." + code);
}

}  // namespace

// Built on the first call and kept for the life of the program, so returning a reference is fine.
// The menu shows the twelve languages in exactly this order.
const std::vector<PreferredUserLanguage>& popularPreferredLanguages() {
    using L = PreferredUserLanguage;
    static const std::vector<PreferredUserLanguage> popular = {L::en, L::es, L::fr, L::de, L::hi, L::it,
                                                               L::nl, L::pl, L::pt, L::ru, L::uk, L::zh};
    return popular;
}

ui::View LanguageMultiPickerView::body() const {
    // Copied once so that the label and all the ticks in this build describe the same selection.
    // The helper below captures the copy by reference and is used only inside this function.
    const auto chosen = selection.get();
    const auto isChosen = [&](PreferredUserLanguage language) {
        return std::any_of(chosen.begin(), chosen.end(),
                           [&](PreferredUserLanguage c) { return c.rawValue() == language.rawValue(); });
    };
    std::string label;
    // The separator is added only when the label already has text: one language gives "English",
    // two give "English, German". The names follow the order of the selection, not that of the
    // menu.
    for (const auto language : chosen) label += (label.empty() ? "" : ", ") + std::string(language.name());
    // With nothing chosen, the loop leaves the label empty and the button shows the placeholder
    // text.
    if (chosen.empty()) label = localizedText("SettingsTabLanguagesSelectPlaceholderPreferredLanguages");

    ui::ViewList items = {ui::Text(localizedText("SettingsTabLanguagesSelectLabelPopularLanguages")).bold()};
    for (const auto language : popularPreferredLanguages()) items.push_back(languageMenuEntry(language, isChosen(language), select));
    items.push_back(ui::Divider());
    items.push_back(ui::Text(localizedText("SettingsTabLanguagesSelectLabelAllLanguages")).bold());
    // The full list does not leave out the popular languages. One that is in both sections has two
    // entries, which share the same tick and the same select callback.
    for (const auto language : PreferredUserLanguage::allCases())
        items.push_back(languageMenuEntry(language, isChosen(language), select));
    return ui::Menu(ui::MenuButtonFace(ui::Text(label).accessibilityIdentifier("PreferredLanguagesDropdownLabel")),
                    std::move(items))
        .menuStyle(ui::MenuStyle::borderedButton)
        .accessibilityIdentifier("PreferredLanguagesDropdown");
}

ui::View LanguagesSettingsView::body() const {
    // Loading inside the factory means the first build already shows the stored values. The load
    // on appearing then covers later returns to the tab with the same state.
    return WithSettingsState<LanguagesSettingsState>(
        [] {
            auto state = std::make_shared<LanguagesSettingsState>();
            loadLanguageSettings(*state);
            return state;
        },
        [](const std::shared_ptr<LanguagesSettingsState>& state) { return languagesSettingsRows(state); });
}

}  // namespace Scribora
