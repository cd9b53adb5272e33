#pragma once

// Modal alerts. There is no one to click here: the answer comes from the
// installed responder (tests script it; the simulated desktop may answer for
// the user). Without a responder nobody is there to agree to anything, so an
// alert answers with its cancel button, as if Escape was pressed. Every alert
// run is recorded, in order, for tests to read.

#include "platform/appkit/ModalResponse.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class View;
}

namespace platform::appkit {

class Window;

enum class AlertStyle { warning = 0, informational = 1, critical = 2 };

class Alert {
public:
    std::string messageText;
    std::string informativeText;
    AlertStyle alertStyle = AlertStyle::warning;
    bool showsSuppressionButton = false;
    // The suppression box's label ("Don't ask again" when empty).
    std::string suppressionButtonTitle;

    // Adds a button; the first added answers 1000.
    void addButton(std::string title) { buttonTitles_.push_back(std::move(title)); }
    const std::vector<std::string>& buttonTitles() const { return buttonTitles_; }
    // The button Escape presses (0 for the first); the last one unless set.
    void setCancelButton(std::size_t index) { cancelButton_ = index; }
    ModalResponse cancelResponse() const;

    // Runs the alert: asks the responder, records the run, answers.
    ModalResponse runModal();
    // The alert's window with its content view, made on first use and at the
    // latest when the alert runs (the responder finds it in place).
    Window& window() const;
    // What the alert's window draws: the style's icon, the title, the text
    // and the buttons in order (the first, the default, at the trailing end).
    ui::View contentView() const;
    // After runModal: whether the suppression box was ticked.
    bool isSuppressionChecked() const { return suppressionChecked_; }

    // What the user does with an alert.
    struct Answer {
        ModalResponse response = ModalResponse::alertFirstButtonReturn;
        bool suppressionChecked = false;
        static Answer button(int index, bool suppress = false) {
            return {ModalResponse::alertFirstButtonReturn + index, suppress};
        }
    };
    using Responder = std::function<Answer(const Alert&)>;
    static void setResponder(Responder responder);
    // Queues answers for the next alerts; a queued answer wins over the responder.
    static void scriptAnswer(Answer answer);

    struct Record {
        std::string messageText;
        std::string informativeText;
        AlertStyle alertStyle;
        std::vector<std::string> buttonTitles;
        bool showsSuppressionButton;
        ModalResponse response;
        bool suppressionChecked;
    };
    static const std::vector<Record>& history();
    // Whether an alert is running right now (its responder is answering).
    static bool isRunning();
    static void resetForTesting();

    // What the window draws (the window may outlive the alert).
    struct Content;

private:
    long buttonCount() const;
    void refreshContent() const;

    std::vector<std::string> buttonTitles_;
    std::optional<std::size_t> cancelButton_;
    bool suppressionChecked_ = false;
    mutable std::shared_ptr<Window> window_;
    mutable std::shared_ptr<Content> content_;
};

}  // namespace platform::appkit
