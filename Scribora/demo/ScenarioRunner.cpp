/*
 * Turns each step of a scenario into key, mouse and window input on the simulated desktop and
 * gathers what followed into a report. load() and play() end alike: they let the settle time pass
 * on the virtual clock, drain the loop, throw an error noted inside an alert, and build the
 * report. Targets are looked up at the moment of the input, so a step meets the layout its
 * predecessors left. Alerts call back into the runner while the application is still running them,
 * so their reports and mistakes wait in members until that common ending. With a backend set, the
 * clock moves once the running transfers are held there.
 */
#include "Scribora/demo/ScenarioRunner.hpp"

#include "Scribora/demo/ScenarioBackend.hpp"
#include "Scribora/demo/ScreenPicture.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Event.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Pasteboard.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/desktop/TextLayout.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/foundation/URLSession.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <sstream>
#include <utility>

namespace Scribora {

namespace {

namespace ui = platform::ui;
namespace desktop = platform::desktop;
using platform::appkit::ModifierFlags::command;

// The virtual key code of Return, shared by the shortcut table and by type(), which sends a
// newline as this key.
constexpr std::uint16_t kReturnKey = 36;

// The cast truncates, so a fraction finer than the loop's own tick is dropped rather than rounded.
platform::runtime::Duration seconds(double value) {
    return std::chrono::duration_cast<platform::runtime::Duration>(std::chrono::duration<double>(value));
}

// AppKit measures global y upwards from the bottom of the first screen, the desktop downwards from
// its top, so this height is what converts one into the other. Without a screen it is 0.
double primaryHeight() {
    const auto screens = platform::appkit::Screen::screens();
    return screens.empty() ? 0 : screens.front().frame.height;
}

// A window's content area on the global screen, top-left origin.
ui::Rect contentPlace(const platform::appkit::Window& window) {
    // maxY() is the top edge when y grows upwards. On a screen 900 high, content at y 200 with
    // height 300 has its top at 500, which becomes 400 from the top of the screen.
    const ui::Rect content = window.contentRect();
    return {content.x, primaryHeight() - content.maxY(), content.width, content.height};
}

// This application's visible windows with hosted content, front to back.
std::vector<platform::appkit::Window*> hostingWindows() {
    std::vector<platform::appkit::Window*> found;
    for (auto* window : platform::appkit::Application::shared().orderedWindows()) {
        if (window->isVisible() && dynamic_cast<platform::appkit::HostingView*>(window->contentView()))
            found.push_back(window);
    }
    return found;
}

// What findItem() hands to its callers: the element, which choose() needs to activate a menu item,
// and the point where a pointer would hit it.
struct FoundItem {
    ui::Element element;
    ui::Point centre;  // global, top-left origin
};

// Searches front to back and returns the first match, so an identifier present in two windows
// means the one in front. Within a window the toolbar is asked before the content.
std::optional<FoundItem> findItem(const std::string& identifier) {
    for (auto* window : hostingWindows()) {
        // A toolbar item is clicked at its place in the window.
        if (const auto item = window->toolbarItemFrame(identifier)) {
            ui::Element element;
            element.identifier = identifier;
            const ui::Rect frame = window->frame();
            // The item's frame is relative to the window and grows upwards, like the window's own.
            // With a screen 900 high, a window at y 100 and an item centred at 580, the point lies
            // at 900 - 680 = 220 from the top.
            return FoundItem{element, {frame.x + item->midX(), primaryHeight() - (frame.y + item->midY())}};
        }
        auto& host = static_cast<platform::appkit::HostingView*>(window->contentView())->host();
        // Brings the hosted tree up to date before the search, so that the find sees what the
        // application's latest state shows.
        host.update();
        // A hidden element does not end the search: a window further back may show one with the
        // same identifier.
        if (auto element = host.find(identifier); element && !element->isHidden) {
            const ui::Rect place = contentPlace(*window);
            return FoundItem{*element, {place.x + element->frame.x + element->frame.width / 2,
                                        place.y + element->frame.y + element->frame.height / 2}};
        }
    }
    return std::nullopt;
}

// Makes a title fit for a file name: letters and digits in lower case, each run of other
// characters as one dash, none at either end. `click "Save As"` becomes "click-save-as": the quote
// after the space adds no second dash and the closing one is trimmed.
std::string slug(const std::string& title) {
    std::string made;
    for (const char c : title) {
        if (std::isalnum(static_cast<unsigned char>(c))) made += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!made.empty() && made.back() != '-') made += '-';
        // Checked after each character, so the name stops at 40; a dash left at the cut is removed
        // below.
        if (made.size() >= 40) break;
    }
    while (!made.empty() && made.back() == '-') made.pop_back();
    // A title without a single letter or digit still needs a name.
    return made.empty() ? "step" : made;
}

// Words for the step as the user's action, used in reports and as the title of a step that has
// none. The optional fields dereferenced here must be set for their kind: the application for a
// focus, the application and the element for a select.
std::string inputOf(const ScenarioStep& step) {
    switch (step.kind) {
        case ScenarioStep::Kind::focus: return "focus " + step.element.value_or("") + " in " + *step.app;
        case ScenarioStep::Kind::type: return "type \"" + step.text + "\"";
        case ScenarioStep::Kind::point: return "point at " + step.target.description();
        case ScenarioStep::Kind::click: return "click " + step.target.description();
        case ScenarioStep::Kind::press: return "press " + step.text;
        case ScenarioStep::Kind::choose: return "choose \"" + step.text + "\"";
        case ScenarioStep::Kind::close: return "close \"" + step.text + "\"";
        case ScenarioStep::Kind::select:
            return "select \"" + step.text + "\"" + (step.occurrence > 1 ? " (" + std::to_string(step.occurrence) + ")" : "") +
                   " in " + *step.element + " in " + *step.app;
        case ScenarioStep::Kind::reopen: return "reopen from the Dock";
        case ScenarioStep::Kind::wait: {
            // A stream prints 1.5 as "1.5", where std::to_string would give "1.500000".
            std::ostringstream seconds;
            seconds << step.seconds;
            return "wait " + seconds.str() + " s";
        }
    }
    return "";
}

// Writes one setting with the property type that matches its JSON type. The order of the tests
// matters: is_number() holds for integers too, so 3 must be caught before it to be stored as an
// integer, while 3.0 goes on to be a double.
void applySetting(const std::string& key, const nlohmann::json& value) {
    auto defaults = SettingsStore::shared().defaults();
    if (value.is_boolean()) defaults.set(key, platform::foundation::PropertyValue(value.get<bool>()));
    else if (value.is_number_integer()) defaults.set(key, platform::foundation::PropertyValue(value.get<std::int64_t>()));
    else if (value.is_number()) defaults.set(key, platform::foundation::PropertyValue(value.get<double>()));
    else if (value.is_string()) defaults.set(key, platform::foundation::PropertyValue(value.get<std::string>()));
    else {
        // What is left is read as a list of strings; an entry of another type makes get() throw.
        platform::foundation::PropertyValue::Array texts;
        for (const auto& text : value) texts.emplace_back(text.get<std::string>());
        defaults.set(key, platform::foundation::PropertyValue(std::move(texts)));
    }
}

}  // namespace

// Splits at each plus sign and collects modifiers in any order around exactly one key.
// "cmd+shift+z" gives the command and shift flags, key code 6 and the characters "z". An empty
// part, as in "cmd++z", is reported as an unknown key, and "cmd+" as having no key.
Shortcut Shortcut::parse(const std::string& text) {
    static const std::map<std::string, std::uint64_t> modifiers = {
        {"cmd", platform::appkit::ModifierFlags::command}, {"shift", platform::appkit::ModifierFlags::shift},
        {"option", platform::appkit::ModifierFlags::option}, {"alt", platform::appkit::ModifierFlags::option},
        {"ctrl", platform::appkit::ModifierFlags::control}};
    static const std::map<std::string, std::uint16_t> named = {
        {"return", kReturnKey}, {"tab", 48}, {"space", 49}, {"delete", 51}, {"escape", 53},
        {"left", 123}, {"right", 124}, {"down", 125}, {"up", 126}};
    // The virtual key codes of the letter keys, "a" to "z".
    static const std::uint16_t letters[26] = {0,  11, 8,  2,  14, 3,  5,  4,  34, 38, 40, 37, 46,
                                              45, 31, 35, 12, 15, 1,  17, 32, 9,  13, 7,  16, 6};
    Shortcut shortcut;
    std::string rest = text;
    // Kept apart from the key code because 0 is a real one, that of "a", and could not mean "none
    // yet".
    bool hasKey = false;
    while (!rest.empty()) {
        const auto plus = rest.find('+');
        std::string part = rest.substr(0, plus);
        // Without a further plus sign the substr above has taken the whole rest, and emptying it
        // ends the loop.
        rest = plus == std::string::npos ? "" : rest.substr(plus + 1);
        for (auto& c : part) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (const auto modifier = modifiers.find(part); modifier != modifiers.end()) {
            shortcut.flags |= modifier->second;
        } else if (hasKey) {
            throw ScenarioError("\"" + text + "\": more than one key");
        } else if (const auto key = named.find(part); key != named.end()) {
            // A named key leaves the characters empty; for it the key code alone tells what was
            // pressed.
            shortcut.keyCode = key->second;
            hasKey = true;
        } else if (part.size() == 1 && part[0] >= 'a' && part[0] <= 'z') {
            // The table is in alphabetical order, so the distance from 'a' is the index: "c" is
            // entry 2, key code 8.
            shortcut.keyCode = letters[part[0] - 'a'];
            shortcut.characters = part;
            hasKey = true;
        } else {
            throw ScenarioError("\"" + text + "\": unknown key \"" + part + "\"");
        }
    }
    if (!hasKey) throw ScenarioError("\"" + text + "\": no key");
    return shortcut;
}

// Reads like `"Quit?" with "OK", "Cancel": pressed "OK"`.
std::string AlertReport::line() const {
    std::string made = "\"" + title + "\" with";
    for (std::size_t index = 0; index < buttons.size(); ++index) made += (index ? ", \"" : " \"") + buttons[index] + "\"";
    if (answer) return made + ": pressed \"" + *answer + "\"";
    return made + ": no answer left, answered as with nobody at hand";
}

// The report as text, with optional parts left out when they are empty. The first line stands at
// the margin and the rest is indented, so several reports printed in a row stay apart. Index 0 is
// the loaded desktop and is titled "start" instead of a step number.
std::vector<std::string> StepReport::lines() const {
    std::vector<std::string> out;
    out.push_back(index == 0 ? "start: " + title : "step " + std::to_string(index) + ": " + title);
    if (!input.empty()) out.push_back("  input: " + input);
    if (notInBuild) out.push_back("  not in this build: " + *notInBuild);
    for (const auto& line : snapshot.lines()) out.push_back("  " + line);
    for (const auto& request : requests) out.push_back("  request: " + request);
    for (const auto& event : events) out.push_back("  event: " + event);
    for (const auto& alert : alerts) {
        out.push_back("  alert: " + alert.line());
        if (alert.picturePath) out.push_back("  alert picture: " + alert.picturePath->string());
    }
    if (clipboard) out.push_back("  clipboard: \"" + *clipboard + "\"");
    if (focusedText) out.push_back("  focused text: \"" + *focusedText + "\"");
    if (picturePath) out.push_back("  picture: " + picturePath->string());
    return out;
}

// Log capture begins here, before the application is launched, so events from its start-up land in
// the first report.
ScenarioRunner::ScenarioRunner(platform::runtime::TestLoop& loop, desktop::Desktop& desktop, Options options)
    : loop_(loop), desktop_(desktop), options_(std::move(options)),
      log_(std::make_unique<platform::foundation::LogCapture>()) {
    // The responder is one global slot that holds this object's address. A second runner would
    // take the alerts away from the first, and the destructor has to empty the slot before the
    // address goes stale.
    platform::appkit::Alert::setResponder([this](const platform::appkit::Alert& alert) { return answerAlert(alert); });
}

ScenarioRunner::~ScenarioRunner() { platform::appkit::Alert::setResponder(nullptr); }

// Runs inside the application's own alert call, while the alert is on screen. It must return an
// answer for the application to go on, so a mistake is noted in alertError_ instead of thrown
// through the application's code.
platform::appkit::Alert::Answer ScenarioRunner::answerAlert(const platform::appkit::Alert& alert) {
    using Answer = platform::appkit::Alert::Answer;
    AlertReport shown{alert.messageText, alert.buttonTitles(), std::nullopt, std::nullopt, {}};
    // The fallback when the queue is empty or the wanted button is missing.
    Answer answer{alert.cancelResponse()};
    if (!alertAnswers_.empty()) {
        const std::string wanted = alertAnswers_.front();
        // An answer is used up by the alert it was meant for even if no button matches, so the
        // later answers keep their places.
        alertAnswers_.pop_front();
        const auto& buttons = shown.buttons;
        if (const auto button = std::find(buttons.begin(), buttons.end(), wanted); button != buttons.end()) {
            // Buttons are numbered from 0 in the order of their titles.
            answer = Answer::button(static_cast<int>(button - buttons.begin()));
            shown.answer = wanted;
        } else if (!alertError_) {
            // The first mistake is kept, since later ones may merely follow from it.
            alertError_ = "the alert \"" + shown.title + "\" has no button \"" + wanted + "\"";
        }
    }
    if (options_.pictureFolder || options_.keepPictures) {
        // Drawn now because the alert is gone by the time the step's own picture is taken.
        auto picture = drawScreen(desktop_, options_.scale);
        if (options_.pictureFolder) {
            std::filesystem::create_directories(*options_.pictureFolder);
            char number[24];
            // The alert is not yet in the list, hence the + 1. The first alert of step 2 titled
            // "Quit?" goes to "02-alert-1-quit.png", next to the step's own "02-" picture.
            std::snprintf(number, sizeof number, "%02zu-alert-%zu-", stepIndex_, alerts_.size() + 1);
            const auto path = *options_.pictureFolder / (number + slug(shown.title) + ".png");
            if (picture.writePNG(path.string())) shown.picturePath = path;
            else if (!alertError_) alertError_ = "cannot write " + path.string();
        }
        // Moved last, after the PNG has been written from it.
        if (options_.keepPictures) shown.picture = std::move(picture);
    }
    alerts_.push_back(std::move(shown));
    return answer;
}

// Called once the loop is idle again, outside the alert. Taking the error out and dropping the
// alerts leaves nothing of the failed step for a later report.
void ScenarioRunner::throwAlertError(const std::string& where) {
    auto error = std::exchange(alertError_, std::nullopt);
    if (!error) return;
    alerts_.clear();
    throw ScenarioError(where + ": " + *error);
}

// Has to run before the launch, so that the application reads these values as it starts. The alert
// answers are replaced, not added to, and may already be used up in part by start-up alerts.
void ScenarioRunner::prepareUser(const Scenario& scenario) {
    alertAnswers_.assign(scenario.alerts.begin(), scenario.alerts.end());
    platform::accessibility::ProcessTrust::setTrusted(scenario.trusted);
    for (const auto& [key, value] : scenario.settings.items()) applySetting(key, value);
    // Without a clipboard in the scenario the pasteboard stays as it is; an empty string still
    // clears it.
    if (scenario.clipboard) {
        auto& pasteboard = platform::appkit::Pasteboard::general();
        pasteboard.clearContents();
        pasteboard.setString(*scenario.clipboard);
    }
}

// Takes over the scenario's timing, which the steps then use, and adds the fixtures in their given
// order.
StepReport ScenarioRunner::load(const Scenario& scenario) {
    settleSeconds_ = scenario.settleSeconds;
    keystrokeSeconds_ = scenario.keystrokeSeconds;
    for (const auto& file : scenario.desktop) {
        try {
            desktop::loadFixture(desktop_, file);
        } catch (const std::exception& error) {
            // Rethrown with the file's path, since a scenario may name several fixtures.
            throw ScenarioError(file.string() + ": " + error.what());
        }
    }
    advance(seconds(settleSeconds_));
    // Runs what became ready at the last moment of the settle time, so the snapshot does not catch
    // it half done.
    loop_.runUntilIdle();
    throwAlertError("the start");
    return report(0, scenario.name, "");
}

void ScenarioRunner::wait(platform::runtime::Duration duration) {
    // The first seconds play exactly, so that what a step set off finishes on
    // time; the rest of a long wait goes a second at a time, so that an hour
    // costs the work due in it rather than every display frame of it.
    constexpr platform::runtime::Duration kExactly = std::chrono::seconds(10), kStride = std::chrono::seconds(1);
    // A wait of 12.5 seconds plays 10 here, then strides of 1, 1 and 0.5; the min below shortens
    // the last one so the clock does not overshoot.
    advance(std::min(duration, kExactly));
    if (duration <= kExactly) return;
    if (!backend_) return loop_.advanceInStrides(duration - kExactly, kStride);
    for (auto left = duration - kExactly; left > platform::runtime::Duration::zero(); left -= kStride) {
        // The long strides need the same guarantee as the short ones in advance(): the clock
        // stands still until each running transfer is held.
        settleTransfers();
        loop_.advanceInStrides(std::min(left, kStride), kStride);
    }
}

void ScenarioRunner::advance(platform::runtime::Duration duration) {
    if (!backend_) return loop_.advance(duration);
    // A transfer set off inside a stride is held by its end, and its answer's
    // moment counts from there: the same on every run.
    constexpr platform::runtime::Duration kStride = std::chrono::milliseconds(10);
    // Fixed before the loop, so the moments spent on each stride do not shift the goal.
    const auto end = loop_.now() + duration;
    while (loop_.now() < end) {
        settleTransfers();
        auto next = std::min(end, loop_.now() + kStride);
        // A stride is cut short at the next answer's due time, so the answer is sent at that
        // moment and not up to 10 ms late. For 25 ms with an answer due at 13, the clock stops at
        // 10, 13, 23 and 25. A due time that is not ahead is ignored, as it would make the stride
        // zero or negative.
        if (const auto due = backend_->nextDue(); due && *due > loop_.now()) next = std::min(next, *due);
        loop_.advance(next - loop_.now());
    }
    // Covers transfers started in the last stride and answers due exactly at the end; for a
    // duration of zero it is the whole work.
    settleTransfers();
}

// Needs a backend; its callers return earlier without one. Settled means that no more transfers
// run than the backend holds, so none is still on its way to it or back. The virtual clock is not
// moved here, as the transfers themselves need real time.
void ScenarioRunner::settleTransfers() {
    const bool settled = runUntil([this] {
        backend_->serveDue(loop_.now());
        return platform::foundation::URLSession::runningTransferCount() <= backend_->heldCount();
    });
    if (!settled) throw ScenarioError("the application's requests did not end within 30 seconds");
}

bool ScenarioRunner::runUntil(const std::function<bool()>& done) {
    return loop_.runUntil(
        [this, &done] {
            // Answers go out before the test, so `done` can see their effect in the same round.
            if (backend_) backend_->serveDue(loop_.now());
            return done();
        },
        std::chrono::seconds(30));
}

// Gives one step's input, lets it settle and reports. A target that is not found ends the
// scenario, unless the step says what it needs: then the step becomes a note and still settles and
// reports like the others. Further errors, such as a malformed shortcut, pass through unchanged.
StepReport ScenarioRunner::play(const ScenarioStep& step, std::size_t index) {
    const std::string title = step.title.empty() ? inputOf(step) : step.title;
    // Set before the input, because an alert during the step names its picture after it.
    stepIndex_ = index;
    std::optional<std::string> missing;
    try {
        switch (step.kind) {
            case ScenarioStep::Kind::focus: {
                if (step.element) desktop_.focus(element(*step.app, *step.element));
                else desktop_.activate(application(*step.app));
                break;
            }
            case ScenarioStep::Kind::type: type(step); break;
            case ScenarioStep::Kind::point: {
                const ui::Point to = locate(step.target);
                desktop_.postMouseMoved({to.x, to.y});
                break;
            }
            case ScenarioStep::Kind::click: {
                // An item goes through choose(), which can also activate an entry of a menu; the
                // other targets are plain places on the screen.
                if (step.target.item) choose(*step.target.item);
                else click(locate(step.target));
                break;
            }
            case ScenarioStep::Kind::press: {
                const Shortcut shortcut = Shortcut::parse(step.text);
                press(shortcut.keyCode, shortcut.flags, shortcut.characters);
                break;
            }
            case ScenarioStep::Kind::choose: choose(step.text); break;
            case ScenarioStep::Kind::close: closeWindow(step.text); break;
            case ScenarioStep::Kind::wait: wait(seconds(step.seconds)); break;
            case ScenarioStep::Kind::select: select(step); break;
            case ScenarioStep::Kind::reopen: platform::appkit::Application::shared().reopen(); break;
        }
    } catch (const TargetNotFound& error) {
        // Reads like `step 3 (click Save): no "save" in the application's windows`.
        if (!step.needs) throw ScenarioError("step " + std::to_string(index) + " (" + title + "): " + error.what());
        missing = *step.needs + " (" + error.what() + ")";
    }
    advance(seconds(settleSeconds_));
    loop_.runUntilIdle();
    throwAlertError("step " + std::to_string(index) + " (" + title + ")");
    return report(index, title, inputOf(step), std::move(missing));
}

platform::desktop::ProcessId ScenarioRunner::application(const std::string& bundleID) const {
    const auto pid = desktop_.pidForBundleIdentifier(bundleID);
    if (!pid) throw TargetNotFound("no application " + bundleID + " on the desktop");
    return *pid;
}

// Looks up the application first, so the error tells a missing application from a missing element.
platform::desktop::NodeId ScenarioRunner::element(const std::string& bundleID, const std::string& id) const {
    const auto node = desktop_.find(application(bundleID), id);
    if (!node) throw TargetNotFound("no element \"" + id + "\" in " + bundleID);
    return *node;
}

// Tries the kinds of target in a fixed order: status item, item of the application's windows,
// drawn underline, then an element of another application, whole or at a word. The last case needs
// both the application and the element. Places on the desktop are global already, while those of
// this application's windows have to be flipped first.
ui::Point ScenarioRunner::locate(const ScenarioTarget& target) const {
    if (target.statusItem) {
        auto& window = MenuBarExtraController::shared().statusItem().window();
        if (!window.isVisible()) throw TargetNotFound("the status item is not shown");
        const ui::Rect place = contentPlace(window);
        return {place.x + place.width / 2, place.y + place.height / 2};
    }
    if (target.item) {
        const auto found = findItem(*target.item);
        if (!found) throw TargetNotFound("no \"" + *target.item + "\" in the application's windows");
        return found->centre;
    }
    if (target.underline) {
        for (const auto& underline : ApplicationSnapshot::take().underlines) {
            // An underline that wraps has several rectangles; the first one is enough to point at.
            // One without rectangles is not drawn and is passed over.
            if (underline.text == *target.underline && !underline.rects.empty()) return underline.rects.front().center();
        }
        throw TargetNotFound("no underline of \"" + *target.underline + "\" is drawn");
    }
    const auto node = element(*target.app, *target.element);
    if (!target.word) {
        const auto frame = desktop_.node(node)->frame;
        if (!frame) throw TargetNotFound(*target.element + " has no frame");
        return {frame->minX() + frame->width() / 2, frame->minY() + frame->height() / 2};
    }
    const std::u16string text = desktop_.text(node);
    const std::u16string word = platform::foundation::toUtf16(*target.word);
    std::size_t at = std::u16string::npos;
    for (int seen = 0; seen < target.occurrence; ++seen) {
        // Occurrences count from 1. Each search resumes one unit after the last match, so
        // overlapping matches count too: the second "aa" in "aaa" is at 1.
        at = text.find(word, at == std::u16string::npos ? 0 : at + 1);
        if (at == std::u16string::npos) throw TargetNotFound("\"" + *target.word + "\" is not in " + *target.element);
    }
    // The middle character's cell: the word is on one line there.
    const auto cell = desktop_.layout(node)->characterRect(static_cast<std::int64_t>(at + word.size() / 2));
    if (!cell) throw TargetNotFound("\"" + *target.word + "\" is not laid out");
    return {cell->minX() + cell->width() / 2, cell->minY() + cell->height() / 2};
}

// The desktop delivers the key and tells who received it. Another application has no code of its
// own here, so the edit is applied to its focused element; this application handles the event
// itself, and applying it again would be wrong. The release is posted in either case.
void ScenarioRunner::press(std::uint16_t keyCode, std::uint64_t flags, const std::string& characters) {
    const auto recipient = desktop_.postKeyDown(keyCode, flags, characters);
    if (!recipient.thisApplication && recipient.application) {
        desktop_.applyKeyDown(keyCode, flags, platform::foundation::toUtf16(characters));
    }
    desktop_.postKeyUp(keyCode, flags, characters);
}

void ScenarioRunner::click(ui::Point point) {
    desktop_.postMouseDown({point.x, point.y});
    // Lets the handlers of the press finish before the release arrives, as they would between a
    // real press and release.
    loop_.runUntilIdle();
    desktop_.postMouseUp({point.x, point.y});
}

void ScenarioRunner::choose(const std::string& identifier) {
    const auto found = findItem(identifier);
    if (!found) throw TargetNotFound("no \"" + identifier + "\" in the application's windows");
    // A menu's items are chosen, not clicked at a place.
    if (found->element.inMenu) {
        found->element.host->activate(found->element);
        return;
    }
    click(found->centre);
}

// Looks at the visible windows of the application whatever their content, front to back, and asks
// the first match to close as its close button would.
void ScenarioRunner::closeWindow(const std::string& identifier) {
    for (auto* window : platform::appkit::Application::shared().orderedWindows()) {
        if (window->isVisible() && window->accessibility().identifier == identifier) {
            window->performClose();
            return;
        }
    }
    throw TargetNotFound("no window \"" + identifier + "\" on screen");
}

// Types into the given element, or into whatever has the focus when none is given.
void ScenarioRunner::type(const ScenarioStep& step) {
    if (step.element) {
        const auto node = element(*step.app, *step.element);
        // An element that already has the focus is left alone, so its caret and selection survive
        // and no settle time is spent.
        if (desktop_.focusedElement() != node) {
            desktop_.focus(node);
            advance(seconds(settleSeconds_));
        }
    }
    if (step.at) {
        const auto focused = desktop_.focusedElement();
        if (!focused) throw TargetNotFound("nothing has the keyboard focus");
        const auto length = static_cast<std::int64_t>(desktop_.text(*focused).size());
        // A negative place means the end, and one past the end is pulled back to it: in a text of
        // 5 units, -1 and 9 both give 5, and 2 stays 2. The range of length 0 is a bare caret.
        const std::int64_t place = *step.at < 0 ? length : std::min<std::int64_t>(*step.at, length);
        desktop_.setSelectedRange(*focused, {place, 0});
    }
    const std::u16string text = platform::foundation::toUtf16(step.text);
    for (std::size_t index = 0; index < text.size(); ++index) {
        std::u16string typed(1, text[index]);
        // A surrogate pair is one keystroke.
        if (text[index] >= 0xD800 && text[index] < 0xDC00 && index + 1 < text.size()) typed += text[++index];
        const bool isReturn = typed == u"\n";
        // Characters other than a newline go out with key code 0 and are told apart by their text
        // alone, so any script can be typed without a keyboard layout.
        press(isReturn ? kReturnKey : 0, 0, platform::foundation::toUtf8(typed));
        // Time passes after every keystroke, so timers of the application can fire in the middle
        // of the text: at 0.06 seconds, ten characters take 0.6.
        advance(seconds(keystrokeSeconds_));
    }
}

// Selects with the mouse instead of setting the range, so the application sees the press, drags
// and release of a real selection. Finding the text works as in locate().
void ScenarioRunner::select(const ScenarioStep& step) {
    const auto node = element(*step.app, *step.element);
    if (desktop_.focusedElement() != node) {
        desktop_.focus(node);
        advance(seconds(settleSeconds_));
    }
    const std::u16string text = desktop_.text(node);
    const std::u16string wanted = platform::foundation::toUtf16(step.text);
    std::size_t at = std::u16string::npos;
    for (int seen = 0; seen < step.occurrence; ++seen) {
        at = text.find(wanted, at == std::u16string::npos ? 0 : at + 1);
        if (at == std::u16string::npos) throw TargetNotFound("\"" + step.text + "\" is not in " + *step.element);
    }
    const auto layout = desktop_.layout(node);
    const auto first = layout->characterRect(static_cast<std::int64_t>(at));
    // The last character's own cell, hence the - 1; the two ends may lie on different lines.
    const auto last = layout->characterRect(static_cast<std::int64_t>(at + wanted.size() - 1));
    if (!first || !last) throw TargetNotFound("\"" + step.text + "\" is not laid out");
    // Inside the first character's leading half and the last one's trailing half.
    const desktop::Point from{first->minX() + first->width() / 4, first->minY() + first->height() / 2};
    const desktop::Point to{last->maxX() - last->width() / 4, last->minY() + last->height() / 2};
    desktop_.postMouseDown(from);
    advance(std::chrono::milliseconds(50));
    // A stop halfway makes this a movement with the button held, and the pauses give each event
    // its own moment on the clock.
    desktop_.postMouseDragged({(from.x + to.x) / 2, (from.y + to.y) / 2});
    advance(std::chrono::milliseconds(50));
    desktop_.postMouseDragged(to);
    advance(std::chrono::milliseconds(50));
    desktop_.postMouseUp(to);
}

// Collects the state after a step and empties what was gathered during it, so the next report
// starts afresh. The callback gets the finished report last, after its picture has been written.
StepReport ScenarioRunner::report(std::size_t index, std::string title, std::string input,
                                  std::optional<std::string> notInBuild) {
    StepReport made;
    made.index = index;
    made.notInBuild = std::move(notInBuild);
    made.title = std::move(title);
    made.input = std::move(input);
    made.snapshot = ApplicationSnapshot::take();
    made.alerts = std::exchange(alerts_, {});
    // The tracker's line for each event it sends.
    constexpr std::string_view kEventLine = "🔍 Event: ";
    for (const auto& message : log_->messages()) {
        if (message.starts_with(kEventLine)) made.events.push_back(message.substr(kEventLine.size()));
    }
    // Without this, the next report would list the same events again.
    log_->clear();
    if (backend_) {
        for (const auto& served : backend_->takeServed())
            made.requests.push_back(served.method + " " + served.path + " " + std::to_string(served.status));
    }
    if (auto& pasteboard = platform::appkit::Pasteboard::general(); auto clipboard = pasteboard.string())
        if (!clipboard->empty()) made.clipboard = std::move(*clipboard);
    // Line breaks are folded so that the text takes one line of the report.
    if (const auto focused = desktop_.focusedElement()) made.focusedText = onOneLine(platform::foundation::toUtf8(desktop_.text(*focused)));
    if (options_.pictureFolder || options_.keepPictures) {
        auto picture = drawScreen(desktop_, options_.scale);
        if (options_.pictureFolder) {
            std::filesystem::create_directories(*options_.pictureFolder);
            char number[8];
            // Two digits keep the files in step order when sorted by name; step 3 titled "Click
            // Save" gives "03-click-save.png".
            std::snprintf(number, sizeof number, "%02zu", index);
            const auto path = *options_.pictureFolder / (std::string(number) + "-" + slug(made.title) + ".png");
            if (!picture.writePNG(path.string())) throw ScenarioError("cannot write " + path.string());
            made.picturePath = path;
        }
        if (options_.keepPictures) made.picture = std::move(picture);
    }
    if (options_.onStep) options_.onStep(made);
    return made;
}

}  // namespace Scribora
