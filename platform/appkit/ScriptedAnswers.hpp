#pragma once

#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace platform::appkit {

// The user's side of a modal run (alerts, file panels): answers queued by a
// test win over the installed responder; without either nobody is there to
// answer and the run gets `unanswered`. Each run is recorded, in order.
template <class Subject, class Answer, class Record>
class ScriptedAnswers {
public:
    using Responder = std::function<Answer(const Subject&)>;

    Answer next(const Subject& subject, Answer unanswered = Answer{}) {
        if (!scripted_.empty()) {
            Answer answer = std::move(scripted_.front());
            scripted_.pop_front();
            return answer;
        }
        if (responder_) return responder_(subject);
        return unanswered;
    }

    void setResponder(Responder responder) { responder_ = std::move(responder); }
    void script(Answer answer) { scripted_.push_back(std::move(answer)); }
    void record(Record record) { history_.push_back(std::move(record)); }
    const std::vector<Record>& history() const { return history_; }

    void reset() {
        responder_ = nullptr;
        scripted_.clear();
        history_.clear();
    }

private:
    Responder responder_;
    std::deque<Answer> scripted_;
    std::vector<Record> history_;
};

}  // namespace platform::appkit
