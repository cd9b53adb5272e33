#include "platform/appkit/FilePanel.hpp"

#include "platform/runtime/Executor.hpp"

#include <deque>
#include <memory>

namespace platform::appkit {

namespace {

struct PanelState {
    FilePanel::Responder responder;
    std::deque<FilePanel::Answer> scripted;
    std::vector<FilePanel::Record> history;
};

PanelState& state() {
    static PanelState instance;
    return instance;
}

}  // namespace

ModalResponse FilePanel::runModal() {
    auto& s = state();
    Answer answer;
    if (!s.scripted.empty()) {
        answer = s.scripted.front();
        s.scripted.pop_front();
    } else if (s.responder) {
        answer = s.responder(*this);
    }
    // An ok without a location is no choice.
    if (answer.response == ModalResponse::ok && answer.urls.empty()) answer.response = ModalResponse::cancel;
    if (answer.response != ModalResponse::ok) answer.urls.clear();
    urls_ = answer.urls;
    s.history.push_back(Record{isSavePanel(), title, recordedName(), answer.response, urls_});
    return answer.response;
}

void FilePanel::begin(std::function<void(ModalResponse)> completion) {
    const auto response = runModal();
    runtime::Executor::main().post([completion = std::move(completion), response] {
        if (completion) completion(response);
    });
}

std::optional<foundation::URL> FilePanel::url() const {
    if (urls_.empty()) return std::nullopt;
    return urls_.front();
}

void FilePanel::setResponder(Responder responder) { state().responder = std::move(responder); }

void FilePanel::scriptAnswer(Answer answer) { state().scripted.push_back(std::move(answer)); }

const std::vector<FilePanel::Record>& FilePanel::history() { return state().history; }

void FilePanel::resetForTesting() {
    auto& s = state();
    s.responder = nullptr;
    s.scripted.clear();
    s.history.clear();
}

}  // namespace platform::appkit
