#include "platform/ui/List.hpp"

#include "platform/ui/GeometryReader.hpp"

namespace platform::ui {

View List(std::vector<ListRow> rows) {
    ViewList views;
    views.reserve(rows.size());
    for (auto& row : rows) {
        views.push_back(std::move(row.content)
                            .padding(EdgeInsets{0, 8, 0, 8})
                            .frame(FrameOptions{.maxWidth = kInfinity, .alignment = Alignment::leading()})
                            .id(row.id));
    }
    // The list takes the frame its parent gives and scrolls inside it; rows
    // fewer than its height stand at its top.
    const View rowsView = VStack(HorizontalAlignment::leading, 0, std::move(views));
    return GeometryReader([rowsView](const GeometryProxy& proxy) {
        return ScrollView(Axes::vertical,
                          rowsView.frame(FrameOptions{.maxWidth = kInfinity,
                                                      .minHeight = proxy.size.height,
                                                      .alignment = Alignment::topLeading()}));
    });
}

}  // namespace platform::ui
