/*
 * Draws the two tab buttons and switches the sidebar between them. Both buttons and the owner
 * share one binding: a press writes the tab to it, and each button compares it with its own tab to
 * decide whether it looks selected, so no button stores a state of its own.
 */
#include "Scribora/web-editor/EditorAssistantTabSwitcher.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/web-editor/EditorAssistantEvents.hpp"

namespace Scribora {

using namespace platform::ui;

void EditorAssistantTabSwitcher::TabButton::press() const {
    selectedTab.set(tab);
    trackSidebarInteraction(tab == EditorAssistantTab::aiChat ? "opened-chat" : "opened-gc", "clicked-tab",
                            focusedApplicationID());
}

View EditorAssistantTabSwitcher::TabButton::body() const {
    const bool selected = selectedTab.get() == tab;
    const bool writing = tab == EditorAssistantTab::writing;
    // The 2-high bar under the label is drawn in a clear colour when the tab is not selected, so
    // both buttons keep the same height.
    const View label =
        VStack(HorizontalAlignment::center, 0,
               {HStack(VerticalAlignment::center, 8,
                       {Image(writing ? "icon_writing_assistant" : "icon_ai_chat")
                            .renderingMode(ImageRenderingMode::templated)
                            .resizable()
                            .scaledToFit()
                            .frame(16, std::nullopt)
                            .foregroundColor(Color::asset(selected ? "color-icon-selected" : "color-icon-default")),
                        Text(localizedText(writing ? "EditorAssistantTabWriting" : "EditorAssistantTabAIChat"))
                            .font(Font::custom("OpenSans-SemiBold", 14))
                            .foregroundColor(Color::asset(selected ? "color-text-selected" : "color-text-default"))})
                    .padding(EdgeInsets{8, 12, 8, 12}),
                Fill(Shape::rectangle(), selected ? Color::asset("color-border-selected") : Color::clear())
                    .frame(std::nullopt, 2)})
            .contentShape(Shape::rectangle());
    // The action needs a copy, since the switcher builds its buttons as temporaries that are gone
    // before a press.
    const TabButton button = *this;
    return Button(label, [button] { button.press(); })
        .buttonStyle(ButtonStyles::plain())
        .accessibilityIdentifier("EditorAssistantTab_" + rawValue(tab))
        .accessibilityValue(selected ? "selected" : "");
}

View EditorAssistantTabSwitcher::body() const {
    // The bottom padding of 1 makes room for the 1-high dividing line, which therefore runs below
    // the selection bar and does not cover it.
    return HStack(VerticalAlignment::center, 0,
                  {TabButton{EditorAssistantTab::aiChat, selectedTab}.body(),
                   TabButton{EditorAssistantTab::writing, selectedTab}.body(), Spacer()})
        .padding(Edges::bottom, 1)
        .overlay(Fill(Shape::rectangle(), Color::asset("color-border-default")).frame(std::nullopt, 1).allowsHitTesting(false),
                 Alignment::bottom());
}

}  // namespace Scribora
