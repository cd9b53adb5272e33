#include "Scribora/installation/TermsUpdateJune25.hpp"

namespace Scribora {

namespace {

struct Script {
    std::deque<TermsUpdateJune25::Answer> answers;
    int loads = 0;
};

Script& script() {
    static Script made;
    return made;
}

}  // namespace

std::string TermsUpdateConfig::description() const {
    return "TermsUpdateConfig(showNotice: " + std::string(showNotice ? "true" : "false") + ", noticeVersion: \"" +
           noticeVersion + "\")";
}

platform::runtime::Task<void> TermsUpdateJune25::loadConfig() {
    ++script().loads;
    if (script().answers.empty()) co_return;
    Answer answer = std::move(script().answers.front());
    script().answers.pop_front();
    if (auto* failure = std::get_if<std::exception_ptr>(&answer)) std::rethrow_exception(*failure);
    config = std::get<TermsUpdateConfig>(answer);
}

void TermsUpdateJune25::scriptAnswers(std::deque<Answer> answers) { script().answers = std::move(answers); }
int TermsUpdateJune25::loadCount() { return script().loads; }
void TermsUpdateJune25::resetForTesting() { script() = Script{}; }

MBTermsUpdateCardView::operator platform::ui::View() const {
    namespace ui = platform::ui;
    const auto& record = termsUpdate.config.get();
    return ui::Text("Terms update notice" + (record ? ": " + record->noticeVersion : std::string()))
        .observe(termsUpdate)
        .accessibilityIdentifier("MBTermsUpdateCardView");
}

}  // namespace Scribora
