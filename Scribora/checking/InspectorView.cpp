/*
 * Builds the inspector as a column of text rows from a snapshot of the shared checker and the
 * shared focus monitor, read each time the body is evaluated. The status row comes first; the
 * collapse flag then decides whether the focus, parsed text and proposal rows are built at all. It
 * changes nothing in the checker or the monitor.
 */
#include "Scribora/checking/InspectorView.hpp"

#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/ui/Preview.hpp"

namespace Scribora {

namespace ui = platform::ui;

namespace {

// The accessibility identifier names the kind of row, not a single row: all proposal rows share
// one.
ui::View label(std::string text, const char* identifier) {
    return ui::Text(std::move(text)).font(ui::Font::custom("OpenSans-Regular", 11)).accessibilityIdentifier(identifier);
}

ui::View heading(std::string text) { return ui::Text(std::move(text)).font(ui::Font::custom("OpenSans-SemiBold", 12)); }

// The parsed text is UTF-16 while the text views here take UTF-8 strings, hence the conversion.
std::string visibleText(const std::u16string& text) { return platform::foundation::toUtf8(text); }

}  // namespace

ui::View InspectorView::body() const {
    const Checker& checker = Checker::shared();
    const auto& focus = AXMonitor::shared().focus.get();
    ui::ViewList rows{ui::Text("Inspector: " + checker.status->description())
                          .font(ui::Font::custom("OpenSans-SemiBold", 13))
                          .accessibilityIdentifier("inspector-status")};
    // Returning here skips the conversion of the parsed text and the loop over the proposals, so a
    // collapsed inspector costs little however long the text is.
    if (state.collapseInspector().get()) {
        return ui::VStack(ui::HorizontalAlignment::leading, 6, std::move(rows)).padding(10);
    }
    rows.push_back(heading("Focus"));
    rows.push_back(label(focus ? focus->description() : "no focus", "inspector-focus"));
    // Tells two absences apart: "-" means nothing has focus, while the longer message means there
    // is a focus whose element has no identifier.
    rows.push_back(label(focus ? focus->textFieldIdentifier.value_or("no text field identifier") : "-",
                         "inspector-text-field"));
    rows.push_back(heading("Parsed text"));
    rows.push_back(label(checker.parsedTree ? visibleText(checker.parsedTree->parsedText()) : "nothing parsed",
                         "inspector-parsed-text"));
    rows.push_back(heading("Proposals (" + std::to_string(checker.correctionProposals->size()) + ")"));
    ui::ViewList proposals;
    for (const CorrectionProposal& proposal : checker.correctionProposals.get()) {
        // Shows type, text, location with length, then title. A proposal at location 12 with
        // length 5 reads "(12, 5)" in the middle of its row.
        proposals.push_back(label(std::string(proposal.type.caseName()) + "  " + proposal.text + "  (" +
                                      std::to_string(proposal.absoluteElementLocation) + ", " +
                                      std::to_string(proposal.totalElementLength) + ")  " + proposal.title,
                                  "inspector-proposal"));
    }
    // Only the proposals scroll; the rows above stay in place when the list is long.
    rows.push_back(ui::ScrollView(ui::VStack(ui::HorizontalAlignment::leading, 2, std::move(proposals))));
    return ui::VStack(ui::HorizontalAlignment::leading, 6, std::move(rows)).padding(10);
}

namespace {

// The inspector of whatever the checker holds, expanded.
const ui::PreviewRegistration preview{{"checking.inspector",
                                       [] {
                                           // The view keeps a reference to its state, so the state
                                           // must outlive every view made here. A static pointer
                                           // that is never deleted ensures that, and later calls
                                           // reuse the same state.
                                           static InspectorState* const state = new InspectorState();
                                           return ui::View(InspectorView{*state});
                                       },
                                       {360, 320}}};

}  // namespace

}  // namespace Scribora
