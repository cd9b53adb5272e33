#include "platform/ui/List.hpp"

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
    return ScrollView(Axes::vertical, VStack(HorizontalAlignment::leading, 0, std::move(views)));
}

}  // namespace platform::ui
