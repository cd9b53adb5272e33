#include "expandable-panel/PillMenuView.hpp"

#include "platform/ui/GeometryReader.hpp"

#include <algorithm>

namespace ExpandablePanel {

namespace ui = platform::ui;
using platform::foundation::Uuid;

namespace {

// The natural size of the measuring copy of the pill.
const ui::PreferenceKey<ui::Size> pillNaturalSizePrefKey{"PillNaturalSizePrefKey", ui::Size{}};

constexpr double kOpenCornerRadius = 14;

ui::View row(const PillMenuItem& item, bool isHovered, ui::Binding<std::optional<Uuid>> hoveredID,
             std::function<void()> choose) {
    const Uuid id = item.id;
    auto label = ui::HStack(ui::VerticalAlignment::center, 10, {
                                ui::SystemImage(item.icon)
                                    .font(ui::Font::system(13))
                                    .foregroundColor(item.tint)
                                    .frame(18, std::nullopt),
                                ui::Text(item.title)
                                    .font(ui::Font::system(13))
                                    .foregroundStyle(ui::Color::primary())
                                    .fixedSize(true, false),
                                ui::Spacer(),
                            })
                     .padding(ui::Edges::horizontal, 14)
                     .frame(std::nullopt, PillMenuView::rowHeight)
                     .background(ui::View(ui::Fill(ui::Shape::roundedRectangle(8, ui::RoundedCornerStyle::continuous),
                                                   isHovered ? ui::Color::primary().opacity(0.07) : ui::Color::clear()))
                                     .padding(ui::Edges::horizontal, 4)
                                     .animation(ui::Animation::easeInOut(0.12), isHovered))
                     .contentShape(ui::Shape::rectangle())
                     .onHover([hoveredID, id](bool inside) {
                         if (inside) hoveredID.set(id);
                         else hoveredID.set(std::nullopt);
                     });
    return ui::Button(label, std::move(choose))
        .buttonStyle(ui::ButtonStyles::plain())
        .accessibilityIdentifier("pill-menu.row." + item.title)
        .id(id.uuidString());
}

}  // namespace

PillMenuItem::PillMenuItem(std::string icon, std::string title, ui::Color tint)
    : id(Uuid::random()), icon(std::move(icon)), title(std::move(title)), tint(std::move(tint)) {}

PillMenuView::PillMenuView(std::vector<PillMenuItem> items, double menuWidth,
                           std::function<void(const PillMenuItem&)> onSelect, PillContentBuilder pillContentBuilder)
    : items(std::move(items)),
      menuWidth(menuWidth),
      onSelect(std::move(onSelect)),
      pillContentBuilder(std::move(pillContentBuilder)) {}

ui::Animation PillMenuView::morphAnimation() { return ui::Animation::spring(0.42, 0.86, 0); }

double PillMenuView::openHeight(std::size_t count) {
    const double n = double(count);
    return rowHeight * n + std::max(0.0, n - 1) * 1 + 2 * menuVertPad;
}

ui::View PillMenuView::body() const {
    const auto menu = *this;
    return ui::WithState<bool>(false, [menu](ui::Binding<bool> isOpen) {
        return ui::WithState<std::optional<Uuid>>(std::nullopt, [menu, isOpen](ui::Binding<std::optional<Uuid>> hoveredID) {
            return ui::WithState<ui::Size>(ui::Size{0, pillHeight}, [menu, isOpen, hoveredID](ui::Binding<ui::Size> pillSize) {
                return ui::ReadEnvironment([menu, isOpen, hoveredID, pillSize](const ui::EnvironmentValues& env) {
                    const auto& style = env.get(expandablePanelStyleKey());
                    const bool open = isOpen.get();
                    const ui::Size pill = pillSize.get();
                    const bool measured = pill.width > 0;
                    const double openWidth = std::max(pill.width, menu.menuWidth);
                    const double cornerRadius = open ? kOpenCornerRadius : pill.height / 2;

                    ui::ViewList rows;
                    for (std::size_t i = 0; i < menu.items.size(); ++i) {
                        const auto& item = menu.items[i];
                        auto onSelect = menu.onSelect;
                        rows.push_back(row(item, hoveredID.get() == item.id, hoveredID, [isOpen, onSelect, item] {
                            isOpen.set(false);
                            if (onSelect) onSelect(item);
                        }));
                        if (i + 1 < menu.items.size())
                            rows.push_back(ui::Divider().padding(ui::Edges::horizontal, 10).id("divider-" + item.id.uuidString()));
                    }

                    // Opening: the pill fades out quickly, the rows in once the
                    // container has mostly grown; closing the other way round.
                    auto pillFade = open ? ui::Animation::easeOut(0.12) : ui::Animation::easeIn(0.18).delay(0.22);
                    auto rowsFade = open ? ui::Animation::easeIn(0.18).delay(0.22) : ui::Animation::easeOut(0.12);
                    auto pillLayer = menu.pillContentBuilder([isOpen] { isOpen.set(true); })
                                         .frame(std::nullopt, pillHeight)
                                         .opacity(open ? 0 : 1)
                                         .animation(pillFade, open)
                                         .accessibilityIdentifier("pill-menu.pill");
                    ui::FrameOptions rowsFrame;
                    rowsFrame.width = openWidth;
                    rowsFrame.alignment = ui::Alignment::leading();
                    auto menuLayer = ui::VStack(ui::HorizontalAlignment::leading, 0, std::move(rows))
                                         .padding(ui::Edges::vertical, menuVertPad)
                                         .frame(rowsFrame)
                                         .opacity(open ? 1 : 0)
                                         .animation(rowsFade, open)
                                         .accessibilityIdentifier("pill-menu.rows");

                    ui::FrameOptions morph;
                    if (measured) {
                        morph.width = open ? openWidth : pill.width;
                        morph.height = open ? openHeight(menu.items.size()) : pill.height;
                    }
                    ui::FrameOptions fullWidth;
                    fullWidth.maxWidth = ui::kInfinity;
                    fullWidth.alignment = ui::Alignment::trailing();

                    // The pill content again, at its ideal size, only to be measured.
                    auto measuringCopy = menu.pillContentBuilder([] {})
                                             .fixedSize()
                                             .background(ui::GeometryReader([](const ui::GeometryProxy& proxy) {
                                                 return ui::View(ui::Color::clear()).preference(pillNaturalSizePrefKey, proxy.size);
                                             }))
                                             .hidden()
                                             .allowsHitTesting(false);

                    return ui::ZStack(ui::Alignment::center(), {pillLayer, menuLayer})
                        .frame(morph)
                        .background(style.background)
                        .clipShape(ui::Shape::roundedRectangle(cornerRadius, ui::RoundedCornerStyle::continuous))
                        .shadow(style.shadow.color, style.shadow.radius, style.shadow.x, style.shadow.y)
                        .animation(morphAnimation(), open)
                        .opacity(measured ? 1 : 0)
                        .accessibilityIdentifier("pill-menu")
                        .frame(fullWidth)
                        .background(measuringCopy, ui::Alignment::trailing())
                        .onPreferenceChange(pillNaturalSizePrefKey, [pillSize](const ui::Size& size) {
                            if (size.width > 0) pillSize.set(size);
                        });
                });
            });
        });
    });
}

}  // namespace ExpandablePanel
