#pragma once

// One row per question of the thread: the question and a segmented picker
// of "no answer" and its two answers, written into the chosen answers.

#include "backend/services/MailSmartReplyRecords.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

#include <map>
#include <string>
#include <vector>

namespace Scribora {

struct SmartReplyAnswerOptionsView {
    using SelectedAnswers = std::map<platform::foundation::Uuid, std::string>;

    std::vector<SRServices::MailSmartReplyAnswerOptions> answerOptions;
    platform::ui::Binding<SelectedAnswers> selectedAnswers;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
