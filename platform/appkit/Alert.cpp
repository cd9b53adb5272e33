#include "platform/appkit/Alert.hpp"

#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/ScriptedAnswers.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/ui/View.hpp"

#include <algorithm>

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

// What the window draws, kept apart from the alert so that the window may
// outlive it; refreshed whenever the window is asked for and when it runs.
struct Alert::Content {
    std::string messageText;
    std::string informativeText;
    AlertStyle alertStyle = AlertStyle::warning;
    std::vector<std::string> buttonTitles;
    bool showsSuppressionButton = false;
    std::string suppressionButtonTitle;
};

namespace {

ui::View drawAlert(const Alert::Content& content);

}  // namespace

void Alert::refreshContent() const {
    if (!content_) content_ = std::make_shared<Content>();
    *content_ = Content{messageText, informativeText, alertStyle,
                        buttonTitles_.empty() ? std::vector<std::string>{"OK"} : buttonTitles_,
                        showsSuppressionButton,
                        suppressionButtonTitle.empty() ? "Don't ask again" : suppressionButtonTitle};
    if (window_) {
        if (auto* hosting = dynamic_cast<HostingView*>(window_->contentView())) hosting->host().invalidate();
    }
}

ui::View Alert::contentView() const {
    refreshContent();
    return drawAlert(*content_);
}

Window& Alert::window() const {
    refreshContent();
    if (!window_) {
        window_ = std::make_shared<Window>(Rect{0, 0, 420, 160}, WindowStyleMask::titled);
        auto content = content_;
        window_->setContentView(
            std::make_shared<HostingView>([content] { return drawAlert(*content); }, ui::Rect{0, 0, 420, 160}));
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
    // On screen, in the middle and above the other windows, while it waits
    // for its answer: a picture of the screen shows it.
    auto& shown = window();
    refreshContent();
    if (auto* hosting = dynamic_cast<HostingView*>(shown.contentView())) {
        const auto fitting = hosting->fittingSize(ui::ProposedSize{420, std::nullopt});
        shown.setContentSize({420, std::max(160.0, fitting.height)});
    }
    shown.setLevel(WindowLevel::modalPanel);
    shown.center();
    shown.orderFrontRegardless();
    auto& s = state();
    ++s.running;
    Answer answer = s.answers.next(*this, Answer{cancelResponse()});
    --s.running;
    shown.orderOut();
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

namespace {

ui::View styleIcon(AlertStyle style) {
    switch (style) {
        case AlertStyle::informational:
            return ui::SystemImage("info.circle").foregroundColor(ui::Color::blue()).font(ui::Font::system(40));
        case AlertStyle::critical:
            return ui::SystemImage("xmark.circle.fill").foregroundColor(ui::Color::red()).font(ui::Font::system(40));
        case AlertStyle::warning:
            break;
    }
    return ui::SystemImage("exclamationmark.triangle.fill").foregroundColor(ui::Color::orange()).font(ui::Font::system(40));
}

ui::View drawAlert(const Alert::Content& content) {
    std::vector<ui::View> buttons{ui::Spacer()};
    // The first button is the default one and stands rightmost.
    for (auto title = content.buttonTitles.rbegin(); title != content.buttonTitles.rend(); ++title) {
        buttons.push_back(ui::Button(*title, [] {}).accessibilityIdentifier("AlertButton:" + *title));
    }
    std::vector<ui::View> texts{
        ui::Text(content.messageText).font(ui::Font::system(13, ui::FontWeight::bold)).fixedSize(false, true),
        ui::Text(content.informativeText).font(ui::Font::system(11)).fixedSize(false, true),
    };
    if (content.showsSuppressionButton) {
        texts.push_back(ui::Text("☐ " + content.suppressionButtonTitle).font(ui::Font::system(11)));
    }
    return ui::VStack(ui::HorizontalAlignment::leading, 16,
                      {
                          ui::HStack(ui::VerticalAlignment::top, 16,
                                     {styleIcon(content.alertStyle),
                                      ui::VStack(ui::HorizontalAlignment::leading, 8, texts)
                                          .frame(ui::FrameOptions{.maxWidth = ui::kInfinity,
                                                                  .alignment = ui::Alignment::leading()})}),
                          ui::HStack(ui::VerticalAlignment::center, 8, buttons),
                      })
        .padding(20)
        .frame(ui::FrameOptions{.width = 420})
        .background(ui::Color::windowBackground())
        .accessibilityIdentifier("AlertContent");
}

}  // namespace

}  // namespace platform::appkit
