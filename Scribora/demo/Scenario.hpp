#pragma once

// A scenario: what the user does on the simulated desktop, step by step. It
// names the other applications to load (desktop fixtures), the user's own
// state (settings, clipboard, whether they are signed in) and the input:
// focusing, typing, pointing, clicking, shortcuts, popover choices and
// waiting. What the application does in answer is never written here.
// The file format is described in scenarios/README.md.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Scribora {

class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the user points or clicks.
struct ScenarioTarget {
    // An element of another application, by its fixture id; with `word`,
    // the `occurrence`-th (from 1) place of that text in the element's text.
    std::optional<std::string> app, element, word;
    int occurrence = 1;
    // The drawn underline whose mistake is this text.
    std::optional<std::string> underline;
    // An element of this application's windows (card, popover, hint), by
    // its accessibility identifier.
    std::optional<std::string> item;
    // The application's item in the menu bar.
    bool statusItem = false;

    std::string description() const;
};

// One answer of the scripted backend to a request for its path.
struct ScenarioAnswer {
    nlohmann::json json;  // the body; none sends an empty one
    int status = 200;
    double delaySeconds = 0;  // virtual time between the request's arrival and the answer
    // Answers only a request whose query or body holds this text.
    std::optional<std::string> when;
};

struct ScenarioStep {
    enum class Kind { focus, type, point, click, press, choose, close, wait, select, reopen };

    Kind kind = Kind::wait;
    std::string title;
    // focus: the application and (optionally) the element to focus.
    // type: where the caret goes first (the focused element when absent).
    std::optional<std::string> app, element;
    // type: the text; press: the shortcut ("cmd+z"); choose: the identifier;
    // close: the accessibility identifier of the window whose close button is pressed;
    // select: the text to select in `element`, its `occurrence`-th place (from 1).
    std::string text;
    int occurrence = 1;
    // type: the caret's place before typing, in UTF-16 units; -1 for the end.
    std::optional<long> at;
    ScenarioTarget target;  // point, click
    double seconds = 0;     // wait
    // A part of the application the step shows that this build may not have
    // yet ("widget", "hints", "account card"): a target it cannot find is
    // reported, not an error.
    std::optional<std::string> needs;
};

// Who is signed in when the application starts.
enum class ScenarioUser { signedOut, free, premium };

struct Scenario {
    std::string name;
    std::string description;
    // Desktop fixtures, resolved against the scenario's folder.
    std::vector<std::filesystem::path> desktop;
    // Settings the user has chosen, by key (Booleans, numbers, texts and lists of texts).
    nlohmann::json settings = nlohmann::json::object();
    // The user's clipboard before the first step.
    std::optional<std::string> clipboard;
    // Whether the user has already let the application use the accessibility API.
    bool trusted = true;
    ScenarioUser user = ScenarioUser::signedOut;
    // Virtual time that passes after every step before it is reported.
    double settleSeconds = 1;
    // Virtual time between two typed characters.
    double keystrokeSeconds = 0.06;
    std::vector<ScenarioStep> steps;
    // The backend's answers by request path (from "/", without the query),
    // each list in the order they are tried; empty: the backend stays offline.
    std::map<std::string, std::vector<ScenarioAnswer>> backend;
    // The user's answers to the alerts the application runs, in order: the
    // title of the button pressed. With none left nobody is at hand.
    std::vector<std::string> alerts;

    // Throws ScenarioError naming the place of a mistake.
    static Scenario parse(const nlohmann::json& document, const std::filesystem::path& folder);
    static Scenario load(const std::filesystem::path& file);
};

}  // namespace Scribora
