#include "platform/appkit/Alert.hpp"

#include "platform/appkit/ScriptedAnswers.hpp"
#include "platform/appkit/Window.hpp"

namespace platform::appkit {

namespace {

struct AlertState {
    ScriptedAnswers<Alert, Alert::Answer, Alert::Record> answers;
    int running = 0;
};

AlertState& state() {
    static AlertState instance;
    return instance;
}

}  // namespace

Window& Alert::window() const {
    if (!window_) {
        window_ = std::make_shared<Window>(Rect{0, 0, 420, 160}, WindowStyleMask::titled);
        window_->setContentView(std::make_shared<View>());
    }
    return *window_;
}

long Alert::buttonCount() const {
    // An alert without buttons has the platform's single OK button.
    return buttonTitles_.empty() ? 1 : static_cast<long>(buttonTitles_.size());
}

ModalResponse Alert::cancelResponse() const {
    const long buttons = buttonCount();
    const long index = cancelButton_ && static_cast<long>(*cancelButton_) < buttons
                           ? static_cast<long>(*cancelButton_)
                           : buttons - 1;
    return ModalResponse::alertFirstButtonReturn + index;
}

ModalResponse Alert::runModal() {
    window();
    auto& s = state();
    ++s.running;
    Answer answer = s.answers.next(*this, Answer{cancelResponse()});
    --s.running;
    const long buttons = buttonCount();
    const long index = answer.response.rawValue - ModalResponse::alertFirstButtonReturn;
    if (index < 0 || index >= buttons) answer.response = ModalResponse::alertFirstButtonReturn;
    suppressionChecked_ = showsSuppressionButton && answer.suppressionChecked;
    s.answers.record(Record{messageText, informativeText, alertStyle, buttonTitles_, showsSuppressionButton,
                            answer.response, suppressionChecked_});
    return answer.response;
}

void Alert::setResponder(Responder responder) { state().answers.setResponder(std::move(responder)); }

void Alert::scriptAnswer(Answer answer) { state().answers.script(answer); }

const std::vector<Alert::Record>& Alert::history() { return state().answers.history(); }

bool Alert::isRunning() { return state().running > 0; }

void Alert::resetForTesting() { state().answers.reset(); }

}  // namespace platform::appkit
