/*
 * Turns a JSON description of an application into calls on a Desktop: one application, its
 * windows, their element trees and the attributes they answer. A Loader works in two passes,
 * because an attribute may point at an element that comes later in the JSON. The first pass checks
 * keys, creates windows and elements from parent to child and sets aside the attribute values that
 * may hold references; the second converts those values and sets them. Mistakes surface as
 * FixtureError, with a path such as "windows[0].children[2]" in front for those found by the
 * checks here. An installed application that is not running skips both passes and leaves a
 * callback that runs them when it is opened.
 */
#include "platform/desktop/Fixture.hpp"

#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/SystemFolders.hpp"

#include <fstream>
#include <set>
#include <sstream>

namespace platform::desktop {

namespace {

using nlohmann::json;
namespace fjson = foundation::json;

// Convenience keys and the attribute each one fills.
const std::map<std::string, std::string, std::less<>> kTextKeys = {
    {"role", "AXRole"},
    {"subrole", "AXSubrole"},
    {"identifier", "AXIdentifier"},
    {"title", "AXTitle"},
    {"description", "AXDescription"},
    {"roleDescription", "AXRoleDescription"},
    {"help", "AXHelp"},
    {"label", "AXLabelValue"},
    {"placeholder", "AXPlaceholderValue"},
    {"domIdentifier", "AXDOMIdentifier"},
};
// Accepted on windows and on the elements below them, together with the text keys. A new element
// key must be listed here as well as read in elementSpec or remember, since checkKeys rejects
// whatever is not listed.
const std::set<std::string, std::less<>> kElementKeys = {
    "id", "value", "domClassList", "frame", "selectedRange", "layout", "attributes", "unsupported",
    "children", "focused", "enabled", "actions", "hiddenText", "trustSwitch"};
// Accepted on a window on top of the element keys; a child element with "minimized" fails as
// having an unknown key.
const std::set<std::string, std::less<>> kWindowKeys = {"number", "layer", "minimized"};
// The application level takes these alone: checkKeys is called there without the text keys, so
// "title" beside "bundleIdentifier" is an error.
const std::set<std::string, std::less<>> kApplicationKeys = {"bundleIdentifier", "name", "icon", "pid", "attributes",
                                                             "windows", "frontmost", "sharedTexts", "launching",
                                                             "hidden", "installed", "running", "urlSchemes",
                                                             "copyFormats"};

// Being noreturn lets callers use it as the last statement of a branch that would otherwise have
// to return a value, as in rangeFrom and convert.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw FixtureError(where + ": " + what);
}

// Checks the length as well as the types, so callers index the result without further checks.
// Integers are accepted and widened: [10, 20.5] with count 2 gives 10.0 and 20.5.
std::vector<double> numbers(const json& value, std::size_t count, const std::string& where) {
    if (!value.is_array() || value.size() != count) fail(where, "expected " + std::to_string(count) + " numbers");
    std::vector<double> result;
    for (const auto& member : value) {
        if (!member.is_number()) fail(where, "expected numbers");
        result.push_back(member.get<double>());
    }
    return result;
}

// The order is x, y, width, height: [10, 20, 300, 40] reaches from x 10 to 310 and from y 20 to
// 60.
Rect rectFrom(const json& value, const std::string& where) {
    const auto n = numbers(value, 4, where);
    return Rect(n[0], n[1], n[2], n[3]);
}

// Text positions are decoded as 64-bit integers instead of going through numbers(), which would
// turn them into doubles. A decoding error is rethrown with the place in the fixture.
TextRange rangeFrom(const json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2) fail(where, "expected 2 numbers");
    try {
        return {fjson::decode<std::int64_t>(value[0]), fjson::decode<std::int64_t>(value[1])};
    } catch (const fjson::DecodingError& error) {
        fail(where, error.what());
    }
}

// Element trees and attribute lists given as values need not have come through
// the parser's depth limit; walking them recurses once per level.
void checkDepth(std::size_t depth, const std::string& where) {
    // A depth equal to the limit still passes; the first level beyond it fails.
    if (depth > fjson::kMaximumNestingDepth) fail(where, "nested too deep");
}

// Holds the state of one load. The pending values, the focused element and the shared texts only
// accumulate and are never cleared, so each fixture gets a Loader of its own.
class Loader {
public:
    // Files the fixture names are found from `folder`.
    Loader(Desktop& desktop, std::filesystem::path folder) : desktop_(desktop), folder_(std::move(folder)) {}

    // The order of the steps matters: shared texts come before the attributes that name them, the
    // application before its windows because they need its process id, and the windows before
    // resolveAttributes because references need existing elements.
    ProcessId load(const json& fixture) {
        if (!fixture.is_object()) fail("fixture", "expected an object");
        checkKeys(fixture, "application", {&kApplicationKeys}, false);
        ApplicationSpec spec;
        try {
            spec.bundleIdentifier = fjson::required<std::string>(fixture, "bundleIdentifier");
            spec.name = fjson::optional<std::string>(fixture, "name").value_or(spec.bundleIdentifier);
            // A relative icon path is taken from the fixture's folder; with the path operator used
            // here, an absolute one replaces the folder.
            if (const auto icon = fjson::optional<std::string>(fixture, "icon")) spec.iconFile = folder_ / *icon;
            spec.pid = fjson::optional<ProcessId>(fixture, "pid");
            spec.launching = fjson::optional<bool>(fixture, "launching").value_or(false);
            spec.hidden = fjson::optional<bool>(fixture, "hidden").value_or(false);
            spec.copyFormats = fjson::optional<std::vector<std::string>>(fixture, "copyFormats").value_or(std::vector<std::string>{});
            for (const auto& format : spec.copyFormats) {
                if (format != "html" && format != "rtf") fail("copyFormats", "expected \"html\" or \"rtf\", found " + format);
            }
        } catch (const fjson::DecodingError& error) {
            fail("application", error.what());
        }
        // With neither key given, the application is running and not installed, so it is added to
        // the desktop at once and gets no bundle folder.
        bool installed = false;
        bool running = true;
        try {
            installed = fjson::optional<bool>(fixture, "installed").value_or(false);
            running = fjson::optional<bool>(fixture, "running").value_or(true);
        } catch (const fjson::DecodingError& error) {
            fail("application", error.what());
        }
        // Of the four combinations only this one is refused: nothing would be left to open later.
        // Past this check, not running implies installed, which is why the bundle folder can be
        // dereferenced below.
        if (!installed && !running) fail("running", "an application that is not running must be \"installed\"");
        // Schemes are registered by install(), so without "installed" they would have no effect;
        // the fixture is refused instead of being partly ignored.
        if (fixture.contains("urlSchemes") && !installed) fail("urlSchemes", "only an installed application opens addresses");
        if (installed) spec.bundleFolder = install(fixture, spec);
        if (!running) {
            // Started when it is opened, as the fixture describes it then.
            nlohmann::json launched = fixture;
            // Without the key, "running" falls back to true when the callback loads this copy, so
            // the application is then really added. If "running": false stayed, opening it would
            // only register another callback.
            launched.erase("running");
            // The callback may run long after this Loader is gone, so it captures copies of the
            // JSON and the folder and builds a new Loader. The "installed" key is still in the
            // copy, so install() runs again at that point.
            desktop_.addInstalledApplication(
                foundation::URL::fileURL(*spec.bundleFolder, true).absoluteString(),
                [launched, folder = folder_](Desktop& desktop) { return Loader(desktop, folder).load(launched); });
            // No process exists yet, so there is no process id to report.
            return 0;
        }
        // Must come before the attributes below: convert() looks a "sharedText" up at once and
        // fails if the name is not there.
        if (fixture.contains("sharedTexts")) loadSharedTexts(fixture["sharedTexts"]);
        if (fixture.contains("attributes")) {
            if (!fixture["attributes"].is_object()) fail("attributes", "expected an object");
            for (const auto& [name, value] : fixture["attributes"].items()) {
                spec.attributes[name] = convert(value, "attributes." + name);
            }
        }
        // From here on pid_ is the real process id, which loadWindow and the "ref" lookup in
        // convert() depend on.
        pid_ = desktop_.addApplication(spec);
        // Without the key the list is empty, and the application is loaded with no windows.
        const json windows = fixture.value("windows", json::array());
        if (!windows.is_array()) fail("windows", "expected a list");
        for (std::size_t index = 0; index < windows.size(); ++index) {
            loadWindow(windows[index], "windows[" + std::to_string(index) + "]");
        }
        // Runs after the last window, so an element in windows[0] can refer to one in windows[1].
        resolveAttributes();
        if (fixture.value("frontmost", false)) desktop_.activate(pid_);
        // Focus is set last, once the tree and its attributes are complete. With no element
        // marked, the desktop is not asked to focus anything.
        if (focused_) desktop_.focus(*focused_);
        return pid_;
    }

private:
    // The application's bundle folder in the machine's Applications folder,
    // registered with the workspace with its icon and the address schemes it opens.
    std::filesystem::path install(const json& fixture, const ApplicationSpec& spec) {
        // The name becomes one folder name: nothing that leads elsewhere.
        if (spec.name.empty() || spec.name == "." || spec.name == ".." || spec.name.find('/') != std::string::npos ||
            spec.name.find('\0') != std::string::npos) {
            // The name may have been defaulted from the bundle identifier, so this can fail for a
            // fixture that has no "name" at all.
            fail("name", "\"" + spec.name + "\" cannot name an installed application's folder");
        }
        // The whole list is checked before the folder is created, so a bad scheme leaves neither a
        // folder nor a registration behind.
        std::vector<std::string> schemes;
        if (fixture.contains("urlSchemes")) {
            const json& list = fixture["urlSchemes"];
            if (!list.is_array()) fail("urlSchemes", "expected a list");
            for (const auto& scheme : list) {
                if (!scheme.is_string() || scheme.get<std::string>().empty()) fail("urlSchemes", "expected schemes");
                schemes.push_back(scheme.get<std::string>());
            }
        }
        const auto bundle = foundation::localApplicationsDirectory() / (spec.name + ".app");
        std::error_code error;
        // A folder that already exists is not an error, so installing the same application again,
        // as happens when it is opened, works.
        std::filesystem::create_directories(bundle / "Contents", error);
        if (error) fail("installed", bundle.string() + ": " + error.message());
        auto& workspace = appkit::Workspace::shared();
        workspace.registerApplication(spec.bundleIdentifier, foundation::URL::fileURL(bundle, true),
                                      spec.iconFile ? std::optional(Desktop::applicationIcon(*spec.iconFile))
                                                    : std::nullopt);
        // Each scheme is tied to the bundle identifier, which the registration above has just made
        // known to the workspace.
        for (const auto& scheme : schemes) workspace.setDefaultApplication(scheme, spec.bundleIdentifier);
        return bundle;
    }

    // Unknown keys are mistakes in the fixture, not something to skip.
    void checkKeys(const json& object, const std::string& where,
                   std::initializer_list<const std::set<std::string, std::less<>>*> allowed, bool textKeys = true) {
        for (const auto& [key, value] : object.items()) {
            // A key is known if it is in the text keys, where these apply, or in at least one of
            // the given sets.
            bool known = textKeys && kTextKeys.count(key) > 0;
            for (const auto* keys : allowed) known = known || keys->count(key) > 0;
            if (!known) fail(where, "unknown key \"" + key + "\"");
        }
    }

    // One text that several elements show (the pages of a document), given
    // once; a list of strings is joined, so a long text can be written in lines.
    void loadSharedTexts(const json& texts) {
        if (!texts.is_object()) fail("sharedTexts", "expected an object");
        for (const auto& [name, value] : texts.items()) {
            const std::string where = "sharedTexts." + name;
            std::string text;
            if (value.is_string()) {
                text = value.get<std::string>();
            } else if (value.is_array()) {
                for (const auto& piece : value) {
                    if (!piece.is_string()) fail(where, "expected strings");
                    // Pieces are joined with nothing in between: ["ab", "c"] gives "abc". A line
                    // break has to be written inside a piece.
                    text += piece.get<std::string>();
                }
            } else {
                fail(where, "expected a string or a list of strings");
            }
            sharedTexts_[name] = foundation::toUtf16(text);
        }
    }

    // Reads the part of an element that cannot refer to other elements. "value", "domClassList",
    // "enabled", "attributes" and "focused" are accepted by checkKeys but left to remember(), and
    // "children" to loadChildren().
    ElementSpec elementSpec(const json& object, const std::string& where) {
        ElementSpec spec;
        spec.name = object.value("id", std::string());
        for (const auto& [key, attribute] : kTextKeys) {
            if (!object.contains(key)) continue;
            if (!object[key].is_string()) fail(where + "." + key, "expected a string");
            // Stored under the accessibility name, so "title": "Save" becomes the attribute
            // "AXTitle" with the text in UTF-16.
            spec.attributes[attribute] = foundation::toUtf16(object[key].get<std::string>());
        }
        if (object.contains("frame")) spec.frame = rectFrom(object["frame"], where + ".frame");
        if (object.contains("selectedRange")) spec.selection = rangeFrom(object["selectedRange"], where + ".selectedRange");
        if (object.contains("hiddenText")) {
            if (!object["hiddenText"].is_string()) fail(where + ".hiddenText", "expected a string");
            spec.hiddenText = foundation::toUtf16(object["hiddenText"].get<std::string>());
        }
        if (object.contains("trustSwitch")) {
            if (!object["trustSwitch"].is_boolean()) fail(where + ".trustSwitch", "expected true or false");
            spec.trustSwitch = object["trustSwitch"].get<bool>();
        }
        if (object.contains("actions")) {
            if (!object["actions"].is_array()) fail(where + ".actions", "expected a list");
            for (const auto& name : object["actions"]) {
                if (!name.is_string()) fail(where + ".actions", "expected strings");
                spec.actions.push_back(name.get<std::string>());
            }
        }
        if (object.contains("unsupported")) {
            for (const auto& name : object["unsupported"]) {
                if (!name.is_string()) fail(where + ".unsupported", "expected strings");
                spec.unsupported.insert(name.get<std::string>());
            }
        }
        if (object.contains("layout")) {
            const json& layout = object["layout"];
            if (!layout.is_object()) fail(where + ".layout", "expected an object");
            // The value already in the layout serves as the default, so a "layout" that gives only
            // "lineHeight" keeps the style's own font size.
            spec.layout.fontSize = layout.value("fontSize", spec.layout.fontSize);
            spec.layout.lineHeight = layout.value("lineHeight", spec.layout.lineHeight);
            if (layout.contains("inset")) {
                const auto inset = numbers(layout["inset"], 2, where + ".layout.inset");
                spec.layout.insetX = inset[0];
                spec.layout.insetY = inset[1];
            }
            const std::string placement = layout.value("breakCharacter", std::string("endOfLine"));
            // Another word is an error rather than a silent "endOfLine", which is what a missing
            // key means.
            if (placement != "endOfLine" && placement != "nextLine") fail(where + ".layout.breakCharacter", placement);
            spec.layout.breakCharacterOnNextLine = placement == "nextLine";
        }
        return spec;
    }

    // Values that may refer to other elements are converted once every element exists.
    void remember(NodeId node, const json& object, const std::string& where) {
        // The attributes keep their order, and resolveAttributes() sets them in that order. If
        // "value" and an "AXValue" under "attributes" are both given, the one from "attributes" is
        // set second.
        Pending pending{node, where, {}};
        if (object.contains("value")) pending.attributes.emplace_back("AXValue", object["value"]);
        if (object.contains("domClassList")) pending.attributes.emplace_back("AXDOMClassList", object["domClassList"]);
        if (object.contains("enabled")) pending.attributes.emplace_back("AXEnabled", object["enabled"]);
        if (object.contains("attributes")) {
            if (!object["attributes"].is_object()) fail(where + ".attributes", "expected an object");
            for (const auto& [name, value] : object["attributes"].items()) pending.attributes.emplace_back(name, value);
        }
        pending_.push_back(std::move(pending));
        // Only one element can have the focus: if several are marked, the last one in loading
        // order, parents before their children, is kept.
        if (object.value("focused", false)) focused_ = node;
    }

    // Handles a window as an element with a few extra keys: the shared part goes through
    // elementSpec() and remember(), and its subtree through loadChildren().
    void loadWindow(const json& object, const std::string& where) {
        if (!object.is_object()) fail(where, "expected an object");
        checkKeys(object, where, {&kElementKeys, &kWindowKeys});
        WindowSpec spec{elementSpec(object, where), std::nullopt, 0, object.value("minimized", false)};
        try {
            spec.layer = fjson::optional<std::int64_t>(object, "layer").value_or(0);
            spec.number = fjson::optional<std::uint32_t>(object, "number");
        } catch (const fjson::DecodingError& error) {
            fail(where, error.what());
        }
        // Leaves a subrole from the fixture alone: with "subrole": "AXDialog" nothing is inserted,
        // and without the key the window becomes a standard one.
        spec.element.attributes.try_emplace("AXSubrole", u"AXStandardWindow");
        const NodeId window = desktop_.addWindow(pid_, std::move(spec));
        remember(window, object, where);
        // Counting starts at 1 for the window's direct children and grows by one per generation.
        loadChildren(window, object, where, 1);
    }

    // Walks the tree depth first. Each element is added before its own children, because they need
    // its id as their parent.
    void loadChildren(NodeId parent, const json& object, const std::string& where, std::size_t depth) {
        if (!object.contains("children")) return;
        // Checked only where there are children, so an element without any never counts as a
        // further level.
        checkDepth(depth, where);
        const json& children = object["children"];
        if (!children.is_array()) fail(where + ".children", "expected a list");
        for (std::size_t index = 0; index < children.size(); ++index) {
            const std::string childWhere = where + ".children[" + std::to_string(index) + "]";
            const json& child = children[index];
            if (!child.is_object()) fail(childWhere, "expected an object");
            // Window keys are left out here, so "layer" or "number" on a child element is reported
            // as unknown.
            checkKeys(child, childWhere, {&kElementKeys});
            const NodeId node = desktop_.addElement(parent, elementSpec(child, childWhere));
            remember(node, child, childWhere);
            loadChildren(node, child, childWhere, depth + 1);
        }
    }

    // The JSON type picks the attribute type, and a one-key object names those JSON lacks. 3
    // becomes an integer and 3.0 a double; {"range": [3, 4]} becomes a text range; [1, {"ref":
    // "ok"}] becomes a list of an integer and an element link, each converted one level deeper.
    AttributeValue convert(const json& value, const std::string& where, std::size_t depth = 0) {
        checkDepth(depth, where);
        switch (value.type()) {
        case json::value_t::null: return AttributeValue{};
        case json::value_t::string: return foundation::toUtf16(value.get<std::string>());
        case json::value_t::boolean: return value.get<bool>();
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return value.get<std::int64_t>();
        case json::value_t::number_float: return value.get<double>();
        case json::value_t::array: {
            AttributeValue::List list;
            for (std::size_t index = 0; index < value.size(); ++index) {
                list.push_back(convert(value[index], where + "[" + std::to_string(index) + "]", depth + 1));
            }
            return list;
        }
        case json::value_t::object: {
            // With exactly one key, the first entry is the whole object. An empty object or one
            // with two kinds fails here.
            if (value.size() != 1) fail(where, "a typed value has exactly one key");
            const std::string kind = value.begin().key();
            const json& payload = value.begin().value();
            // A known kind with a payload that is not a string matches no branch and ends in the
            // "unknown typed value" error below.
            if (kind == "attributed" && payload.is_string()) return AttributedText{foundation::toUtf16(payload.get<std::string>())};
            if (kind == "url" && payload.is_string()) return Url{payload.get<std::string>()};
            if (kind == "range") return rangeFrom(payload, where);
            if (kind == "rect") return rectFrom(payload, where);
            if (kind == "point") {
                const auto n = numbers(payload, 2, where);
                return Point{n[0], n[1]};
            }
            if (kind == "size") {
                const auto n = numbers(payload, 2, where);
                return Size{n[0], n[1]};
            }
            if (kind == "sharedText" && payload.is_string()) {
                const auto found = sharedTexts_.find(payload.get<std::string>());
                if (found == sharedTexts_.end()) fail(where, "no shared text \"" + payload.get<std::string>() + "\"");
                return found->second;
            }
            if (kind == "ref" && payload.is_string()) {
                // The search is limited to this application's process id, so ids used by other
                // applications on the desktop do not interfere.
                const auto node = desktop_.find(pid_, payload.get<std::string>());
                if (!node) fail(where, "no element with id \"" + payload.get<std::string>() + "\"");
                return ElementLink{pid_, *node};
            }
            fail(where, "unknown typed value \"" + kind + "\"");
        }
        // Left for the JSON library's types that have no attribute counterpart, such as binary
        // values.
        default: fail(where, "unsupported value");
        }
    }

    // The second pass. Values from "attributes" and from the convenience keys take the same route,
    // so "value" may also be a typed object such as {"sharedText": "body"}.
    void resolveAttributes() {
        for (const Pending& pending : pending_) {
            for (const auto& [name, value] : pending.attributes) {
                desktop_.setAttribute(pending.node, name, convert(value, pending.where + "." + name));
            }
        }
    }

    // One element's values waiting for the second pass. The path is kept because the position in
    // the JSON is no longer at hand when a conversion fails.
    struct Pending {
        NodeId node;
        // The attribute's name is appended in error messages, as in "windows[0].AXValue".
        std::string where;
        std::vector<std::pair<std::string, json>> attributes;
    };

    Desktop& desktop_;
    std::filesystem::path folder_;
    // 0 until addApplication() has returned the process id.
    ProcessId pid_ = 0;
    std::vector<Pending> pending_;
    std::optional<NodeId> focused_;
    std::map<std::string, std::u16string, std::less<>> sharedTexts_;
};

}  // namespace

// Typed reads such as value("minimized", false) throw the JSON library's own exception when the
// key holds another type; it is turned into FixtureError here. Errors raised by fail() already
// have that type and pass through.
ProcessId loadFixture(Desktop& desktop, const nlohmann::json& fixture, const std::filesystem::path& folder) {
    try {
        return Loader(desktop, folder).load(fixture);
    } catch (const nlohmann::json::exception& error) {
        throw FixtureError(std::string("fixture: ") + error.what());
    }
}

// Reads and parses the file, then hands over to the other overload with the file's own folder, so
// an icon is found beside the fixture.
ProcessId loadFixture(Desktop& desktop, const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) throw FixtureError(file.string() + ": cannot be read");
    std::stringstream text;
    text << stream.rdbuf();
    try {
        return loadFixture(desktop, fjson::parse(text.str()), file.parent_path());
    } catch (const nlohmann::json::exception& error) {
        throw FixtureError(file.string() + ": " + error.what());
    } catch (const fjson::DecodingError& error) {
        throw FixtureError(file.string() + ": " + error.what());
    } catch (const FixtureError& error) {
        // Rethrown only to put the file's name in front, giving for example "a.json: windows[0]:
        // expected an object".
        throw FixtureError(file.string() + ": " + error.what());
    }
}

// Returns the first match in path order, or nothing if no file matches.
std::optional<std::filesystem::path> findFixture(const std::filesystem::path& directory,
                                                 std::string_view bundleIdentifier) {
    // With an error code, a directory that cannot be opened gives an empty list, and so no
    // fixture, instead of an exception.
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory iteration has no defined order; sorting makes the choice repeatable when two files
    // carry the same bundle identifier.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream stream(file);
        std::stringstream text;
        text << stream.rdbuf();
        try {
            const json fixture = fjson::parse(text.str());
            // An identifier that is not a string makes value() throw; the handler below swallows
            // that and the search moves on to the next file.
            if (fixture.is_object() && fixture.value("bundleIdentifier", std::string()) == bundleIdentifier) return file;
        } catch (const fjson::DecodingError&) {
            // Not a fixture; the others are still looked at.
        } catch (const json::exception&) {
        }
    }
    return std::nullopt;
}

}  // namespace platform::desktop
