#include "platform/appkit/Alert.hpp"

namespace platform::appkit {

namespace {

struct AlertState {
    Alert::Responder responder;
    std::deque<Alert::Answer> scripted;
    std::vector<Alert::Record> history;
    int running = 0;
};

AlertState& state() {
    static AlertState instance;
    return instance;
}

}  // namespace

ModalResponse Alert::runModal() {
    auto& s = state();
    Answer answer;
    ++s.running;
    if (!s.scripted.empty()) {
        answer = s.scripted.front();
        s.scripted.pop_front();
    } else if (s.responder) {
        answer = s.responder(*this);
    }
    --s.running;
    // An alert without buttons has the platform's single OK button.
    const long buttons = buttonTitles_.empty() ? 1 : static_cast<long>(buttonTitles_.size());
    const long index = answer.response.rawValue - ModalResponse::alertFirstButtonReturn;
    if (index < 0 || index >= buttons) answer.response = ModalResponse::alertFirstButtonReturn;
    suppressionChecked_ = showsSuppressionButton && answer.suppressionChecked;
    s.history.push_back(Record{messageText, informativeText, alertStyle, buttonTitles_, showsSuppressionButton,
                               answer.response, suppressionChecked_});
    return answer.response;
}

void Alert::setResponder(Responder responder) { state().responder = std::move(responder); }

void Alert::scriptAnswer(Answer answer) { state().scripted.push_back(answer); }

const std::vector<Alert::Record>& Alert::history() { return state().history; }

bool Alert::isRunning() { return state().running > 0; }

void Alert::resetForTesting() {
    auto& s = state();
    s.responder = nullptr;
    s.scripted.clear();
    s.history.clear();
}

}  // namespace platform::appkit
