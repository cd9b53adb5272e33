/*
 * Turns a JSON scenario into typed values and rejects it at the first mistake with a ScenarioError
 * that names the place. Scenario::load reads the file and gives the document, with the file's
 * folder, to Scenario::parse, which checks the top level and leaves steps, targets and backend
 * answers to the helpers of the unnamed namespace. Each helper receives the path of its value as
 * text and extends it for the values inside, which is how a message can point at a nested key. No
 * step is carried out here.
 */
#include "Scribora/demo/Scenario.hpp"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <set>

namespace Scribora {

namespace {

using nlohmann::json;

// Builds messages such as: steps[2].click: unknown key "words". Being noreturn, it lets callers
// use the checked value right after the test, without an else branch.
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw ScenarioError(where + ": " + what); }

// Unknown keys are mistakes: a misspelt key would otherwise do nothing.
void onlyKeys(const json& object, const std::string& where, std::initializer_list<const char*> allowed) {
    // This is also the type check for the callers: after onlyKeys returns, they can look up keys
    // in the value as an object.
    if (!object.is_object()) fail(where, "expected an object");
    // The names are copied into strings so that the lookup compares their characters and not the
    // literals' addresses.
    const std::set<std::string> known(allowed.begin(), allowed.end());
    for (const auto& [key, value] : object.items()) {
        if (!known.contains(key)) fail(where, "unknown key \"" + key + "\"");
    }
}

// A week of virtual time: more than any scenario waits, and well inside the clock's range.
constexpr double kLongestSeconds = 7 * 24 * 3600;

double seconds(const json& value, const std::string& where) {
    // The range test is negated as a whole so that a value that compares false with everything,
    // such as NaN, is refused too. Fractions are accepted: 0.05 is a valid time.
    if (!value.is_number() || !(value.get<double>() >= 0 && value.get<double>() <= kLongestSeconds))
        fail(where, "expected seconds, from 0 to 604800 (a week)");
    return value.get<double>();
}

// A whole number from `lowest` to `highest`; larger numbers are refused, not wrapped.
std::optional<long long> wholeNumber(const json& value, long long lowest, long long highest) {
    // The JSON library stores non-negative whole numbers as unsigned, so they are handled first.
    // The upper bound is compared before the cast to a signed type; otherwise 18446744073709551615
    // would turn into -1. The comparison needs `highest` to be 0 or more, because it is cast to
    // unsigned.
    if (value.is_number_unsigned()) {
        const auto number = value.get<unsigned long long>();
        if (number > static_cast<unsigned long long>(highest)) return std::nullopt;
        return static_cast<long long>(number) >= lowest ? std::optional(static_cast<long long>(number)) : std::nullopt;
    }
    // A number written with a fraction or an exponent is stored as floating point and refused
    // here, even 2.0.
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<long long>();
    if (number < lowest || number > highest) return std::nullopt;
    return number;
}

// Reads a required text. A missing key and a value of another type give the same message; an empty
// text is accepted, so callers that need content test for it themselves.
std::string text(const json& object, const char* key, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) fail(where, std::string("\"") + key + "\" must be a text");
    return found->get<std::string>();
}

// Only a missing key counts as absent. A key that is present with another type, null included,
// still fails through text().
std::optional<std::string> optionalText(const json& object, const char* key, const std::string& where) {
    if (!object.contains(key)) return std::nullopt;
    return text(object, key, where);
}

// Reads what a point or click step aims at and makes sure that the fields fit together, so that
// later code can tell the kind of target from which field is set.
ScenarioTarget parseTarget(const json& object, const std::string& where) {
    onlyKeys(object, where, {"app", "element", "word", "occurrence", "underline", "item", "statusItem"});
    ScenarioTarget target;
    target.app = optionalText(object, "app", where);
    target.element = optionalText(object, "element", where);
    target.word = optionalText(object, "word", where);
    target.underline = optionalText(object, "underline", where);
    target.item = optionalText(object, "item", where);
    if (object.contains("occurrence")) {
        // The upper bound is the largest int, so the cast below cannot lose anything: 3000000000
        // is refused and not wrapped.
        const auto occurrence = wholeNumber(object["occurrence"], 1, std::numeric_limits<int>::max());
        if (!occurrence) fail(where, "\"occurrence\" must be a whole number from 1 to 2147483647");
        target.occurrence = static_cast<int>(*occurrence);
    }
    if (object.contains("statusItem")) {
        if (!object["statusItem"].is_boolean()) fail(where, "\"statusItem\" must be true or false");
        target.statusItem = object["statusItem"].get<bool>();
    }
    // Counts the kinds of target given. A statusItem of false counts as not given: alone it leads
    // to 0 and fails, beside an "item" it is harmless.
    const int kinds = (target.element ? 1 : 0) + (target.underline ? 1 : 0) + (target.item ? 1 : 0) +
                      (target.statusItem ? 1 : 0);
    if (kinds != 1) fail(where, "name exactly one of \"element\", \"underline\", \"item\" or \"statusItem\"");
    // ScenarioTarget::description() dereferences the app whenever the target is an element, so
    // this pairing has to be enforced here.
    if (target.element && !target.app) fail(where, "an element needs its \"app\"");
    // The object is asked for "occurrence" because the plain int in the target cannot tell whether
    // the key was written.
    if ((target.word || object.contains("occurrence")) && !target.element) fail(where, "a word lies in an \"element\"");
    return target;
}

// Reads one prepared answer. Every key is optional, so an empty object is valid and keeps the
// defaults of ScenarioAnswer; "json" may hold a value of whatever type.
ScenarioAnswer parseAnswer(const json& object, const std::string& where) {
    onlyKeys(object, where, {"json", "status", "delaySeconds", "when"});
    ScenarioAnswer answer;
    if (object.contains("json")) answer.json = object["json"];
    if (object.contains("status")) {
        const auto status = wholeNumber(object["status"], 100, 599);
        if (!status) fail(where + ".status", "expected an HTTP status from 100 to 599");
        answer.status = static_cast<int>(*status);
    }
    if (object.contains("delaySeconds")) answer.delaySeconds = seconds(object["delaySeconds"], where + ".delaySeconds");
    answer.when = optionalText(object, "when", where);
    // An empty text occurs in every text, so as a condition it would tell nothing apart.
    if (answer.when && answer.when->empty()) fail(where + ".when", "expected a text to look for");
    return answer;
}

// Maps each request path to its answers in the order written. A path in the result has at least
// one answer, because an empty list is refused.
std::map<std::string, std::vector<ScenarioAnswer>> parseBackend(const json& object) {
    const std::string where = "scenario.backend";
    if (!object.is_object()) fail(where, "expected an object of request paths");
    std::map<std::string, std::vector<ScenarioAnswer>> backend;
    for (const auto& [path, value] : object.items()) {
        const std::string at = where + "[\"" + path + "\"]";
        // The test for an empty path comes first since front() must not be called on an empty
        // string. A query, a fragment or a space is refused: "/check" passes, "/check?x=1" does
        // not.
        if (path.empty() || path.front() != '/' || path.find_first_of("?# ") != std::string::npos)
            fail(at, "a path starts with \"/\" and holds no query");
        auto& answers = backend[path];
        // A single answer may stand without a list and is stored as a list of one. Only answers
        // from a written list get an index in their error place, as in
        // scenario.backend["/check"][1].
        if (value.is_array()) {
            if (value.empty()) fail(at, "expected at least one answer");
            for (std::size_t index = 0; index < value.size(); ++index)
                answers.push_back(parseAnswer(value[index], at + "[" + std::to_string(index) + "]"));
        } else {
            answers.push_back(parseAnswer(value, at));
        }
    }
    return backend;
}

// Reads one step: the optional title and needs, then exactly one action, whose key selects the
// kind and the shape expected of its value.
ScenarioStep parseStep(const json& object, const std::string& where) {
    onlyKeys(object, where,
             {"title", "needs", "focus", "type", "point", "click", "press", "choose", "close", "wait", "select", "reopen"});
    ScenarioStep step;
    step.title = optionalText(object, "title", where).value_or("");
    step.needs = optionalText(object, "needs", where);

    // These names repeat the action keys allowed above. A new action has to be added to both lists
    // and given a branch below, or it would be read as a wait by the last else.
    const char* actions[] = {"focus", "type", "point", "click", "press", "choose", "close", "wait", "select", "reopen"};
    const char* action = nullptr;
    // The loop runs through all names instead of stopping at the first match, so that a second
    // action in the same step is found and both are named in the message.
    for (const char* candidate : actions) {
        if (!object.contains(candidate)) continue;
        if (action) fail(where, "one action per step (\"" + std::string(action) + "\" and \"" + candidate + "\")");
        action = candidate;
    }
    if (!action) fail(where, "no action (focus, type, point, click, press, choose, close, wait, select or reopen)");
    const json& value = object[action];
    const std::string at = where + "." + action;
    const std::string name = action;

    if (name == "focus") {
        step.kind = ScenarioStep::Kind::focus;
        onlyKeys(value, at, {"app", "element"});
        step.app = text(value, "app", at);
        step.element = optionalText(value, "element", at);
    } else if (name == "type") {
        step.kind = ScenarioStep::Kind::type;
        onlyKeys(value, at, {"text", "app", "element", "at"});
        step.text = text(value, "text", at);
        step.app = optionalText(value, "app", at);
        step.element = optionalText(value, "element", at);
        // Comparing the two has_value() results refuses an app without an element as well as an
        // element without an app. With neither, the step names no place of its own.
        if (step.element.has_value() != step.app.has_value()) fail(at, "name both \"app\" and \"element\", or neither");
        if (value.contains("at")) {
            const json& place = value["at"];
            // The end is stored as -1. The lower bound of 0 for numbers keeps a written -1 from
            // being taken for it; without "at" the step keeps its default.
            if (place.is_string() && place.get<std::string>() == "end") {
                step.at = -1;
            } else if (const auto offset = wholeNumber(place, 0, std::numeric_limits<long>::max())) {
                step.at = static_cast<long>(*offset);
            } else {
                fail(at, "\"at\" must be \"end\" or a place from 0");
            }
        }
    } else if (name == "point" || name == "click") {
        step.kind = name == "point" ? ScenarioStep::Kind::point : ScenarioStep::Kind::click;
        // No onlyKeys call is needed in this branch, because parseTarget makes its own.
        step.target = parseTarget(value, at);
    } else if (name == "select") {
        step.kind = ScenarioStep::Kind::select;
        onlyKeys(value, at, {"app", "element", "text", "occurrence"});
        step.app = text(value, "app", at);
        step.element = text(value, "element", at);
        step.text = text(value, "text", at);
        // An empty text would match at every place, so there would be nothing to select. A type
        // step has no such test.
        if (step.text.empty()) fail(at, "\"text\" must not be empty");
        if (value.contains("occurrence")) {
            const auto occurrence = wholeNumber(value["occurrence"], 1, std::numeric_limits<int>::max());
            if (!occurrence) fail(at, "\"occurrence\" must be a whole number from 1 to 2147483647");
            step.occurrence = static_cast<int>(*occurrence);
        }
    } else if (name == "press" || name == "choose" || name == "close") {
        // The three kinds share one shape: the value itself is the text, and it must not be empty.
        step.kind = name == "press"    ? ScenarioStep::Kind::press
                    : name == "choose" ? ScenarioStep::Kind::choose
                                       : ScenarioStep::Kind::close;
        if (!value.is_string() || value.get<std::string>().empty()) fail(at, "expected a text");
        step.text = value.get<std::string>();
    } else if (name == "reopen") {
        step.kind = ScenarioStep::Kind::reopen;
        // The key's presence is what asks for the action, so false would contradict it and is
        // refused along with other types.
        if (!value.is_boolean() || !value.get<bool>()) fail(at, "expected true");
    } else {
        // Only "wait" can get here, since the action was taken from the list above. Its value is
        // the bare number of seconds, as in "wait": 1.5.
        step.kind = ScenarioStep::Kind::wait;
        step.seconds = seconds(value, at);
    }
    return step;
}

}  // namespace

// Names the target for people, for example "teh" (2) in body in Notes for the second occurrence of
// a word; a first occurrence gets no number. The last case dereferences element and app without a
// test and relies on the checks in parseTarget.
std::string ScenarioTarget::description() const {
    if (statusItem) return "the status item";
    if (item) return "\"" + *item + "\"";
    if (underline) return "the underline of \"" + *underline + "\"";
    std::string where = *element + " in " + *app;
    if (word) where = "\"" + *word + "\"" + (occurrence > 1 ? " (" + std::to_string(occurrence) + ")" : "") + " in " + where;
    return where;
}

// Builds the scenario from a parsed document; `folder` is where relative fixture names are looked
// up. Optional keys that are missing leave the defaults of Scenario in place.
Scenario Scenario::parse(const json& document, const std::filesystem::path& folder) {
    onlyKeys(document, "scenario", {"name", "description", "desktop", "settings", "clipboard", "trusted",
                                  "user", "settleSeconds", "keystrokeSeconds", "steps", "backend",
                                  "alerts"});
    Scenario scenario;
    scenario.name = text(document, "name", "scenario");
    scenario.description = optionalText(document, "description", "scenario").value_or("");
    if (!document.contains("desktop") || !document["desktop"].is_array() || document["desktop"].empty())
        fail("scenario", "\"desktop\" must list the fixtures to load");
    for (const auto& fixture : document["desktop"]) {
        if (!fixture.is_string()) fail("scenario.desktop", "expected file names");
        // The path operator joins a relative name to the folder, while an absolute name replaces
        // the folder altogether.
        scenario.desktop.push_back(folder / fixture.get<std::string>());
    }
    if (document.contains("settings")) {
        if (!document["settings"].is_object()) fail("scenario.settings", "expected an object of keys");
        for (const auto& [key, value] : document["settings"].items()) {
            // all_of holds for an empty list, so a setting may be []. Lists with other items,
            // nested objects and null are refused below.
            const bool texts = value.is_array() && std::all_of(value.begin(), value.end(),
                                                                [](const json& item) { return item.is_string(); });
            if (!value.is_boolean() && !value.is_number() && !value.is_string() && !texts)
                fail("scenario.settings." + key, "expected true, false, a number, a text or a list of texts");
        }
        scenario.settings = document["settings"];
    }
    scenario.clipboard = optionalText(document, "clipboard", "scenario");
    if (document.contains("trusted")) {
        if (!document["trusted"].is_boolean()) fail("scenario.trusted", "expected true or false");
        scenario.trusted = document["trusted"].get<bool>();
    }
    if (document.contains("user")) {
        static const std::map<std::string, ScenarioUser> users = {
            {"signedOut", ScenarioUser::signedOut}, {"free", ScenarioUser::free}, {"premium", ScenarioUser::premium}};
        // A value that is not a string is treated like an unknown name, so one test and one
        // message cover both.
        const auto found = document["user"].is_string() ? users.find(document["user"].get<std::string>()) : users.end();
        if (found == users.end()) fail("scenario.user", "expected \"signedOut\", \"free\" or \"premium\"");
        scenario.user = found->second;
    }
    // Pairs each key with the field it fills, so both durations go through the same range check. A
    // further one needs an entry here and in the list of allowed keys.
    for (auto [key, field] : {std::pair{"settleSeconds", &scenario.settleSeconds},
                              std::pair{"keystrokeSeconds", &scenario.keystrokeSeconds}}) {
        if (document.contains(key)) *field = seconds(document[key], std::string("scenario.") + key);
    }
    if (document.contains("backend")) scenario.backend = parseBackend(document["backend"]);
    if (document.contains("alerts")) {
        const json& alerts = document["alerts"];
        if (!alerts.is_array()) fail("scenario.alerts", "expected a list of button titles");
        for (const auto& title : alerts) {
            if (!title.is_string() || title.get<std::string>().empty()) fail("scenario.alerts", "expected button titles");
            scenario.alerts.push_back(title.get<std::string>());
        }
    }
    // The list must be there but may be empty, unlike "desktop", which needs at least one fixture.
    if (!document.contains("steps") || !document["steps"].is_array()) fail("scenario", "\"steps\" must be a list");
    for (std::size_t index = 0; index < document["steps"].size(); ++index) {
        // The index in the error place counts from 0: a mistake in the first step is reported at
        // steps[0].
        scenario.steps.push_back(parseStep(document["steps"][index], "steps[" + std::to_string(index) + "]"));
    }
    return scenario;
}

// Reads and parses a scenario file. An unreadable file, malformed JSON and a wrong scenario all
// surface as a ScenarioError that starts with the file's path.
Scenario Scenario::load(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) throw ScenarioError(file.string() + ": cannot read the scenario");
    json document;
    try {
        document = json::parse(stream);
    } catch (const json::parse_error& error) {
        throw ScenarioError(file.string() + ": " + error.what());
    }
    try {
        // Passing the file's own folder makes relative fixture names independent of the working
        // directory.
        return parse(document, file.parent_path());
    } catch (const ScenarioError& error) {
        // parse() knows only the place inside the document, so its error is thrown anew with the
        // file in front, as in demo.json: scenario.user: followed by the reason.
        throw ScenarioError(file.string() + ": " + error.what());
    }
}

}  // namespace Scribora
