/*
 * Answers save and open panels from one shared script store instead of a user. runModal takes the
 * next answer, normalises it, keeps the locations and records the run. begin goes through runModal
 * too, so the answer and the record exist before it returns, and just the completion waits for the
 * main executor.
 */
#include "platform/appkit/FilePanel.hpp"

#include "platform/appkit/ScriptedAnswers.hpp"
#include "platform/runtime/Executor.hpp"

namespace platform::appkit {

namespace {

using PanelAnswers = ScriptedAnswers<FilePanel, FilePanel::Answer, FilePanel::Record>;

PanelAnswers& answers() {
    static PanelAnswers instance;
    return instance;
}

}  // namespace

ModalResponse FilePanel::runModal() {
    Answer answer = answers().next(*this);
    // An ok without a location is no choice.
    if (answer.response == ModalResponse::ok && answer.urls.empty()) answer.response = ModalResponse::cancel;
    // Leaves urls_ empty after a cancel, so url() does not return a location from an earlier run
    // of the same panel.
    if (answer.response != ModalResponse::ok) answer.urls.clear();
    urls_ = answer.urls;
    answers().record(Record{isSavePanel(), title, recordedName(), answer.response, urls_});
    return answer.response;
}

void FilePanel::begin(std::function<void(ModalResponse)> completion) {
    const auto response = runModal();
    // The task holds the response and not the panel, so the panel need not outlive it.
    runtime::Executor::main().post([completion = std::move(completion), response] {
        if (completion) completion(response);
    });
}

std::optional<foundation::URL> FilePanel::url() const {
    if (urls_.empty()) return std::nullopt;
    return urls_.front();
}

void FilePanel::setResponder(Responder responder) { answers().setResponder(std::move(responder)); }

void FilePanel::scriptAnswer(Answer answer) { answers().script(std::move(answer)); }

const std::vector<FilePanel::Record>& FilePanel::history() { return answers().history(); }

void FilePanel::resetForTesting() { answers().reset(); }

}  // namespace platform::appkit
