/*
 * Registers named previews of the shared components. Builder functions compose the views, and the
 * array at the end pairs them with names as it is constructed at program start. Hovered previews
 * add a step that receives the host, finds an element by identifier or by text, hovers it and
 * updates the host. The identifiers are put together in buttonGrid() and ratingButtons() and must
 * match the strings used in the array.
 */
#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/ui-components/BackgroundBlurView.hpp"
#include "Scribora/ui-components/Badge.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"
#include "Scribora/ui-components/CheckListItemView.hpp"
#include "Scribora/ui-components/CircularProgressView.hpp"
#include "Scribora/ui-components/ContentWithHeaderFooterLayout.hpp"
#include "Scribora/ui-components/CustomRoundedRectangle.hpp"
#include "Scribora/ui-components/Line.hpp"
#include "Scribora/ui-components/MenuWithDetailViews.hpp"
#include "Scribora/ui-components/RatingButton.hpp"
#include "Scribora/ui-components/RatingPromptView.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/Preview.hpp"

// The shared components as the windows and cards use them, one preview per
// view, hovered looks included.

namespace Scribora {
namespace {

namespace ui = platform::ui;

// Gives the text shown on a grid button, which is also the second half of its accessibility
// identifier, so renaming brand here would break the lookup of Primary-brand.
const char* themeName(ButtonTheme theme) {
    switch (theme) {
    case ButtonTheme::brand: return "brand";
    case ButtonTheme::text: return "text";
    case ButtonTheme::inversed: return "inversed";
    case ButtonTheme::highlight: return "highlight";
    case ButtonTheme::destructive: return "destructive";
    case ButtonTheme::warning: return "warning";
    case ButtonTheme::error: return "error";
    }
    // Falls back to real text and not null because the result is appended to a std::string.
    return "?";
}

// Sets the grid's theme columns and their order. A new theme gets a column only when it is added
// here.
constexpr ButtonTheme kThemes[] = {ButtonTheme::brand,       ButtonTheme::text,    ButtonTheme::inversed, ButtonTheme::highlight,
                                   ButtonTheme::destructive, ButtonTheme::warning, ButtonTheme::error};

// One row per style, one column per theme; the last column is disabled.
ui::View buttonGrid(ButtonSize size) {
    ui::ViewList rows;
    // Generic in makeStyle because each call below passes a lambda of its own type. It appends to
    // rows by reference, so the order of the calls is the order of the rows.
    auto row = [&](const char* name, auto makeStyle) {
        // The fixed label width of 76 lines up the first button column across the rows.
        ui::ViewList cells{ui::Text(name).font(ui::Font::custom("OpenSans-Regular", 11)).frame(76, std::nullopt, ui::Alignment::leading())};
        for (ButtonTheme theme : kThemes) {
            // The identifier joins row and theme, as in Secondary-warning; the disabled button
            // below gets none.
            cells.push_back(ui::Button(ui::Text(themeName(theme)), [] {})
                                .buttonStyle(makeStyle(theme, false))
                                .accessibilityIdentifier(std::string(name) + "-" + themeName(theme)));
        }
        // One theme is enough here, since ButtonModifier halves the opacity whatever the colours.
        // A row thus has nine cells: the label, seven themes and this one.
        cells.push_back(ui::Button(ui::Text("disabled"), [] {}).buttonStyle(makeStyle(ButtonTheme::brand, true)));
        rows.push_back(ui::HStack(ui::VerticalAlignment::center, 8, std::move(cells)));
    };
    // The conversion to ui::ButtonStyle is written out so that the lambdas for four different
    // structs return the same type.
    row("Primary", [size](ButtonTheme t, bool d) { return ui::ButtonStyle(PrimaryButton{size, t, d}); });
    row("Secondary", [size](ButtonTheme t, bool d) { return ui::ButtonStyle(SecondaryButton{size, t, d}); });
    row("Plain", [size](ButtonTheme t, bool d) { return ui::ButtonStyle(PlainButton{size, t, d}); });
    row("Loading", [size](ButtonTheme t, bool d) { return ui::ButtonStyle(LoadingButton{size, t, d}); });
    // The inversed theme is made for dark fills.
    return ui::VStack(ui::HorizontalAlignment::leading, 10, std::move(rows))
        .padding(12)
        .background(ColorResource::colorBgndNeutralDefault().color());
}

// Hovers one element. An unknown identifier is passed over silently, and the preview then shows
// the resting look.
void hover(ui::ViewHost& host, const std::string& identifier) {
    if (auto element = host.find(identifier)) element->hover();
    // The update comes after the hover so that the new state can reach the view; it runs even when
    // nothing was found.
    host.update();
}

// Two rows, normal and inverse, each with three sizes of five types: 15 badges a row, 30 in all.
ui::View badges() {
    ui::ViewList rows;
    for (bool inverse : {false, true}) {
        ui::ViewList cells;
        for (BadgeSize size : {BadgeSize::mini, BadgeSize::small, BadgeSize::regular}) {
            for (const auto& type : {BadgeType::beta(), BadgeType::internalBeta(), BadgeType::basic(),
                                     BadgeType::premium(), BadgeType::custom("NEW")}) {
                cells.push_back(Badge{size, type, inverse}.body());
            }
        }
        // Inverse badges sit on the brand colour because their own fill is the default background
        // colour and would not show against it.
        rows.push_back(ui::HStack(ui::VerticalAlignment::center, 6, std::move(cells))
                           .padding(8)
                           .background(inverse ? ColorResource::colorBgndBrandDefault().color()
                                               : ColorResource::colorBgndDefault().color()));
    }
    return ui::VStack(ui::HorizontalAlignment::leading, 0, std::move(rows));
}

ui::View roundedRectangles() {
    // Goes from unset values through partly set and mixed ones to 40 everywhere, which is more
    // than half the height of the 60 by 40 frame and so shows how oversized radii are drawn.
    const CustomRoundedRectangle shapes[] = {{}, {12, std::nullopt, std::nullopt, 12}, {4, 16, 24, 8}, {40, 40, 40, 40}};
    ui::ViewList cells;
    for (const auto& shape : shapes) {
        cells.push_back(ui::Fill(shape.shape(), ColorResource::colorBgndBrandDefault().color()).frame(60, 40));
    }
    return ui::HStack(ui::VerticalAlignment::center, 12, std::move(cells)).padding(12).background(ui::Color::whiteColor());
}

// Covers three uses of the layout in equal columns of 120: content alone, content with header and
// footer, and a header without footer plus a colour of its own.
ui::View headerFooterLayouts() {
    auto bar = [](const char* text) {
        // An infinite maximum width lets the bar fill its column, so its colour spans the layout.
        return ui::Text(text).font(ui::Font::custom("OpenSans-SemiBold", 12)).frame({.maxWidth = ui::kInfinity}).padding(6)
            .background(ColorResource::colorBrandSubtle().color());
    };
    auto content = ui::Text("Content").padding(20);
    return ui::HStack(ui::VerticalAlignment::top, 12,
                      {ContentWithHeaderFooterLayout{content}.body().frame(120, std::nullopt),
                       ContentWithHeaderFooterLayout{content, bar("Header"), bar("Footer")}.body().frame(120, std::nullopt),
                       ContentWithHeaderFooterLayout{content, bar("Header"), std::nullopt,
                                                     ColorResource::colorBgndNeutralDefault().color()}
                           .body()
                           .frame(120, std::nullopt)})
        .padding(12)
        .background(ui::Color::whiteColor());
}

ui::View checkList() {
    // One short text and one that must wrap, to show the icon beside a tall row. The width is set
    // before the padding, so the texts get 260 less the icon's 20 and the spacing of 8, which is
    // 232.
    return ui::VStack(ui::HorizontalAlignment::leading, 10,
                      {CheckListItemView{"Fix spelling and grammar as you type"}.body(),
                       CheckListItemView{"Rewrite a whole paragraph in a clearer, friendlier or more formal tone without "
                                         "leaving the application you are writing in"}
                           .body()})
        .frame(260, std::nullopt)
        .padding(12)
        .background(ColorResource::colorBgndDefault().color());
}

ui::View lines() {
    // The stroke is 2 wide while the frames are only 1 across: the frame gives a line its length,
    // 40 or 60, and the stroke style its thickness.
    ui::StrokeStyle stroke;
    stroke.lineWidth = 2;
    return ui::HStack(ui::VerticalAlignment::center, 16,
                      {ui::Stroke(Line{Line::Direction::vertical}.shape(), ColorResource::colorBorderBold().color(), stroke)
                           .frame(1, 40),
                       ui::Stroke(Line{Line::Direction::horizontal}.shape(), ColorResource::colorBorderBold().color(), stroke)
                           .frame(60, 1)})
        .padding(12)
        .background(ui::Color::whiteColor());
}

std::vector<MenuWithDetailViews::Item> menuItems() {
    auto detail = [](const char* text) {
        // Returns a builder that runs later. It keeps only the pointer, which stays valid because
        // the calls below pass string literals.
        return [text] {
            return ui::Text(text).font(ui::Font::custom("OpenSans-Regular", 14)).padding(12).frame(220, 120)
                .background(ColorResource::colorBgndNeutralDefault().color());
        };
    };
    return {
        {"improve", ImageResource::iconCheckCircle(), "FeedbackRatingProvideDetails",
         [] { return ui::Text("⌘I").font(ui::Font::custom("OpenSans-Regular", 12)); }, false, detail("Improve the text")},
        {"feedback", ImageResource::iconFeedback(), "FeedbackRatingTitle", [] { return ui::EmptyView(); }, true,
         detail("Tell us how we are doing")},
    };
}

// Draws the menu for a given selection: nullopt in the plain and hovered previews, 0 in the detail
// preview. The constant binding ties the menu to the value passed in.
ui::View menu(std::optional<int> selection) {
    return MenuWithDetailViews{menuItems(), ui::Binding<std::optional<int>>::constant(selection), 240.0, 200.0}
        .body()
        .padding(8)
        .background(ColorResource::colorBgndDefault().color());
}

ui::View ratingPrompt(RatingPromptView::FeedbackState state, bool inPopover) {
    std::string plain = Strings::FeedbackRatingDescription();
    // Works on a local copy and drops each asterisk, so "a *good* day" becomes "a good day" before
    // the prompt gets it.
    std::erase(plain, '*');
    // The feedback state is passed in directly, so a later step can be shown without going through
    // the ones before it.
    ui::View prompt = RatingPromptView{AXMonitor::shared(), inPopover, state, plain}.body().frame(320, std::nullopt);
    // In the popover the card around it gives the padding and fill.
    if (inPopover) return prompt.padding(12).background(ui::Color::material(ui::Material::popover));
    // Here nothing is added around the prompt, so any padding or fill in the picture is its own.
    return prompt;
}

ui::View ratingButtons(bool menuBarStyle) {
    ui::ViewList buttons;
    for (auto rating : RatingPromptView::allRatings()) {
        // The rating's numeric value goes into the identifier, so the hover previews depend on the
        // enum's numbers: rating-4 is the button whose rating converts to 4.
        buttons.push_back(RatingButton{menuBarStyle, rating, [] {}, 6, 4, 4}.body().accessibilityIdentifier(
            "rating-" + std::to_string(int(rating))));
    }
    // Fixed vertically but not horizontally: the row keeps its natural height while its width
    // follows the 320 frame.
    return ui::HStack(ui::VerticalAlignment::center, 4, std::move(buttons)).fixedSize(false, true).frame(320, std::nullopt)
        .padding(12)
        .background(ColorResource::colorBgndNeutralDefault().color());
}

using State = RatingPromptView::FeedbackState;

// Entries are constructed in array order. Each passes a function and not a finished view, so
// writing an entry builds no view by itself. Those with a host step spell out the two fields
// before it, the empty braces and the colour scheme, because the fields are filled by position.
ui::PreviewRegistration previews[] = {
    ui::PreviewRegistration{{"components.buttons", [] { return buttonGrid(ButtonSize::standard); }}},
    ui::PreviewRegistration{{"components.buttons-small", [] { return buttonGrid(ButtonSize::small); }}},
    ui::PreviewRegistration{{"components.buttons-hovered", [] { return buttonGrid(ButtonSize::standard); }, {}, ui::ColorScheme::light,
                             [](ui::ViewHost& host) { hover(host, "Primary-brand"); }}},
    ui::PreviewRegistration{{"components.badges", badges}},
    ui::PreviewRegistration{{"components.custom-rounded-rectangle", roundedRectangles}},
    ui::PreviewRegistration{{"components.header-footer-layout", headerFooterLayouts}},
    ui::PreviewRegistration{{"components.check-list", checkList}},
    ui::PreviewRegistration{{"components.circular-progress", [] {
                                 // Uses the default arc and period; the text beside it shows how
                                 // the 16 wide indicator sits in a line.
                                 return ui::HStack(ui::VerticalAlignment::center, 8,
                                                   {CircularProgressView{}.body(), ui::Text("Checking…")})
                                     .padding(12)
                                     .background(ColorResource::colorBgndDefault().color());
                             }}},
    ui::PreviewRegistration{{"components.line", lines}},
    ui::PreviewRegistration{{"components.menu", [] { return menu(std::nullopt); }}},
    ui::PreviewRegistration{{"components.menu-hovered", [] { return menu(std::nullopt); }, {}, ui::ColorScheme::light,
                             [](ui::ViewHost& host) {
                                 // Searches by visible text, so the row's wording and this string
                                 // must agree, or the row stays unhovered.
                                 if (auto row = host.find(ui::Query::byText("Share details"))) row->hover();
                                 host.update();
                             }}},
    ui::PreviewRegistration{{"components.menu-detail", [] { return menu(0); }}},
    ui::PreviewRegistration{{"components.background-blur", [] {
                                 // The coloured layer gives the blur something to work on, since
                                 // its default mode blends within the window. At 120 by 60 inside
                                 // 160 by 100, a margin of 20 on each side stays uncovered for
                                 // comparison.
                                 return ui::ZStack({ui::Color(ColorResource::colorBgndBrandDefault().color()),
                                                    BackgroundBlurView{}.body().frame(120, 60)})
                                     .frame(160, 100);
                             }}},
    ui::PreviewRegistration{{"components.rating-buttons", [] { return ratingButtons(false); }}},
    ui::PreviewRegistration{{"components.rating-buttons-popover", [] { return ratingButtons(true); }}},
    ui::PreviewRegistration{{"components.rating-buttons-hovered", [] { return ratingButtons(false); }, {}, ui::ColorScheme::light,
                             [](ui::ViewHost& host) { hover(host, "rating-4"); }}},
    ui::PreviewRegistration{{"components.rating-buttons-popover-hovered", [] { return ratingButtons(true); }, {},
                             ui::ColorScheme::light, [](ui::ViewHost& host) { hover(host, "rating-4"); }}},
    ui::PreviewRegistration{{"components.rating-prompt", [] { return ratingPrompt(State::prompt, false); }}},
    ui::PreviewRegistration{{"components.rating-prompt-popover", [] { return ratingPrompt(State::prompt, true); }}},
    ui::PreviewRegistration{{"components.rating-details", [] { return ratingPrompt(State::askForDetails, false); }}},
    ui::PreviewRegistration{{"components.rating-details-popover", [] { return ratingPrompt(State::askForDetails, true); }}},
    ui::PreviewRegistration{{"components.rating-sent", [] { return ratingPrompt(State::sent, false); }}},
    ui::PreviewRegistration{{"components.rating-sent-popover", [] { return ratingPrompt(State::sent, true); }}},
};

}  // namespace
}  // namespace Scribora
