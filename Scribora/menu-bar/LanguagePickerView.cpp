/*
 * Builds the flag label and the menu behind it from two bindings, the language and whether it is
 * forced. The menu lists the variants of the user's own languages first, then the fixed groups,
 * each after a divider. Choosing an entry writes the language and then the forced flag, and the
 * next build reads both again to set the checkmark and to show or drop the auto-detected hint.
 */
#include "Scribora/menu-bar/LanguagePickerView.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/menu-bar/SystemLayout.hpp"
#include "Scribora/settings-store/AppKitExtensions.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"

namespace Scribora {

namespace ui = platform::ui;
using V = SupportedLanguageVariant;

const std::vector<std::vector<V>>& LanguagePickerView::variantGroups() {
    static const std::vector<std::vector<V>> groups = {
        {V::nl}, {V::en_au, V::en_ca, V::en_gb, V::en_us}, {V::fr}, {V::de_de, V::de_ch}, {V::pt_br, V::es},
    };
    return groups;
}

std::vector<V> LanguagePickerView::preferredVariants() {
    auto& store = SettingsStore::shared();
    const auto stored = store.languageVariants();
    std::vector<V> variants;
    for (const auto& language : store.preferredLanguages()) {
        const std::string code(language.rawValue());
        // A variant stored for the language wins; without one, the code itself has to parse as a
        // variant code. With "en" stored as en_gb, the entry is en_gb. A language that passes
        // neither test gets no entry.
        if (const auto found = stored.find(code); found != stored.end()) {
            variants.push_back(found->second);
        } else if (const auto parsed = V::fromVariantCode(code)) {
            variants.push_back(*parsed);
        }
    }
    return variants;
}

ui::View LanguagePickerView::label() const {
    const V language = selectedLanguage.get();
    ui::ViewList items = {clippedToCircle(language.flagImage())
                              .view()
                              .resizable()
                              .frame(20, 20)
                              .accessibilityIdentifier("LanguagePickerFlag")};
    if (showLabels) {
        const ui::Font font = ui::Font::custom("OpenSans-Regular", 14);
        items.push_back(ui::Text(language.languageName()).font(font).foregroundColor(ui::Color::asset("color-text-default")));
        // The hint goes away once the user chooses an entry, because every choice sets the forced
        // flag.
        if (!isLanguageForced.get()) {
            items.push_back(ui::LocalizedText(Strings::MenuBarPopoverSectionLanguageAutoDetected.key())
                                .font(font)
                                .foregroundColor(ui::Color::asset("color-text-subtle"))
                                .frame(ui::FrameOptions{.alignment = ui::Alignment::leading()})
                                .lineLimit(1)
                                .truncationMode(ui::TruncationMode::tail)
                                .padding(ui::Edges::trailing)
                                .accessibilityIdentifier("LanguagePickerAutoDetected"));
        }
    }
    return ui::HStack(ui::VerticalAlignment::center, std::nullopt, items);
}

ui::View LanguagePickerView::body() const {
    const V selected = selectedLanguage.get();
    // Copies for the toggles' closures, which run after this call has returned and so must not
    // refer to its locals or to the view.
    const auto selectedBinding = selectedLanguage;
    const auto forcedBinding = isLanguageForced;
    const auto item = [&](V variant) {
        const bool isOn = variant == selected;
        // The toggle's own new value is not used: every choice selects and forces.
        ui::Binding<bool> choose([isOn] { return isOn; }, [selectedBinding, forcedBinding, variant](bool) {
            // Choosing the entry that is already checked runs this as well, so a language that was
            // only detected can be kept as a forced one.
            selectedBinding.set(variant);
            forcedBinding.set(true);
        });
        return ui::Toggle(variant.displayName(), choose).accessibilityIdentifier(std::string(variant.variantCode()));
    };
    ui::ViewList items;
    for (const V variant : preferredVariants()) items.push_back(item(variant));
    // Nothing is taken out of the groups for being listed above: a preferred en_us shows twice,
    // checked in both places when selected.
    for (const auto& group : variantGroups()) {
        items.push_back(ui::Divider());
        for (const V variant : group) items.push_back(item(variant));
    }
    if (menusShowTheirLabel()) {
        return ui::HStack({ui::Menu(label(), std::move(items))
                               .menuStyle(ui::MenuStyle::borderlessButton)
                               .menuIndicator(ui::Visibility::hidden)
                               .controlSize(ui::ControlSize::large)
                               .contentShape(ui::Shape::rectangle())
                               .accessibilityIdentifier("LanguagePickerMenu"),
                           ui::Spacer()})
            .frame(ui::FrameOptions{.maxWidth = ui::kInfinity});
    }
    // Here the label is drawn on its own, with a menu laid over it that has only a spacer as its
    // label. The full width and the rectangular content shape let a click beside the flag or the
    // name open the menu too.
    return ui::ZStack(ui::Alignment::leading(),
                      {label(), ui::Menu(ui::Spacer().fixedSize(), std::move(items))
                                    .menuStyle(ui::MenuStyle::borderlessButton)
                                    .controlSize(ui::ControlSize::large)
                                    .frame(ui::FrameOptions{.maxWidth = ui::kInfinity})
                                    .contentShape(ui::Shape::rectangle())
                                    .accessibilityIdentifier("LanguagePickerMenu")});
}

}  // namespace Scribora
