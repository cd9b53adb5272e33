#include "Scribora/mail-reply/SmartReplyAnswerOptionsView.hpp"

#include "platform/runtime/Task.hpp"
#include "platform/ui/List.hpp"
#include "platform/ui/Picker.hpp"

namespace Scribora {

using namespace platform::ui;

namespace {

// The picker's write waits for a task of its own, out of the view update.
Binding<std::optional<std::string>> answerBinding(const Binding<SmartReplyAnswerOptionsView::SelectedAnswers>& answers,
                                                  const platform::foundation::Uuid& question) {
    return Binding<std::optional<std::string>>(
        [answers, question]() -> std::optional<std::string> {
            const auto all = answers.get();
            const auto found = all.find(question);
            if (found == all.end()) return std::nullopt;
            return found->second;
        },
        [answers, question](std::optional<std::string> chosen) {
            (void)platform::runtime::spawn(platform::runtime::Executor::main(),
                                           [answers, question, chosen]() -> platform::runtime::Task<void> {
                                               auto all = answers.get();
                                               if (chosen) all[question] = *chosen;
                                               else all.erase(question);
                                               answers.set(std::move(all));
                                               co_return;
                                           });
        });
}

}  // namespace

View SmartReplyAnswerOptionsView::body() const {
    std::vector<ListRow> rows;
    for (std::size_t index = 0; index < answerOptions.size(); ++index) {
        const auto& option = answerOptions[index];
        const std::string prefix = "MailSmartReplyAnswer" + std::to_string(index);
        const View picker = labelsHidden(Picker<std::string>(LocalizedText("MailSmartReplyPickerPrompt"),
                                                             answerBinding(selectedAnswers, option.id),
                                                             {
                                                                 {LocalizedText("MailSmartReplyPickerDefaultSelection"),
                                                                  std::nullopt, prefix + "None"},
                                                                 {Text(option.optionA), option.optionA, prefix + "A"},
                                                                 {Text(option.optionB), option.optionB, prefix + "B"},
                                                             }));
        rows.push_back(ListRow{option.id.uuidString(),
                               VStack(HorizontalAlignment::leading, 8,
                                      {Text(option.question).font(Font::headline()).padding(Edges::bottom, 4), picker})
                                   .padding(Edges::vertical, 4)
                                   .padding(Edges::bottom, 4)});
    }
    return List(std::move(rows));
}

}  // namespace Scribora
