/*
 * Decides whether an element may be checked, from general refusals down to the rules of single
 * applications. Role and subrole come first, then the containers around the element, and only then
 * does the bundle identifier choose a rule. An application without a rule of its own accepts
 * whatever passed the general tests.
 */
#include "ContentParser/ContentParser.hpp"

#include "ContentParser/AXContentParserMail.hpp"
#include "ContentParser/ContentParserLog.hpp"
#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace ContentParser {

namespace ax = AccessibilityExtensions;
namespace roles = AccessibilityExtensions::AXRoles;

namespace {

constexpr std::string_view kMail = "com.apple.mail";
constexpr std::string_view kMessages = "com.apple.MobileSMS";
constexpr std::string_view kWhatsApp = "net.whatsapp.WhatsApp";
constexpr std::string_view kTeamsBundleID = "com.microsoft.teams";
constexpr std::string_view kWord = "com.microsoft.Word";
constexpr std::string_view kPages = "com.apple.iWork.Pages";
constexpr std::string_view kPagesLegacy = "com.apple.Pages";

// What the word processor appends to the window title of a read-only document,
// in the languages of its interface.
const std::array<std::u16string_view, 6> kReadOnlySuffixes = {
    u"-  Schreibgeschützt", u"-  Read-Only", u"-  Solo lectura", u"-  Lecture seule", u"-  Somente Leitura",
    u"-  Alleen-lezen"};

// Roles other than text fields and areas are checked only in these applications.
bool isCheckedContainer(std::string_view role, std::string_view bundleIdentifier) {
    // The role alone never decides: a layout area passes for the word processor but is refused for
    // Pages, whose scroll area passes.
    if (role == roles::webArea) return bundleIdentifier == kMail;
    if (role == roles::scrollArea) {
        return bundleIdentifier == kWord || bundleIdentifier == kPages || bundleIdentifier == kPagesLegacy;
    }
    if (role == roles::layoutArea) return bundleIdentifier == kWord;
    return false;
}

// A text field directly under a window must have "text_subject" as its first identifier part, or
// it is refused at once. Everything else, including a text field deeper in the window, depends on
// the message window test.
bool isMailSubjectOrMessage(const AXUIElement& element, std::string_view role) {
    if (role == roles::textField) {
        const auto parent = ax::parent(element);
        if (parent && ax::hasRole(*parent, roles::window)) {
            const auto parts = ax::identifierParts(element);
            return parts && !parts->empty() && parts->front() == "text_subject";
        }
    }
    return AXContentParserMail::isMessageWindow(element);
}

bool isWritableWordDocument(const AXUIElement& element) {
    const auto window = ax::window(element);
    const auto title = window ? ax::title(*window) : std::nullopt;
    // Without a window or a title nothing shows that the document is read-only, so it counts as
    // writable.
    if (!title) return true;
    for (const std::u16string_view suffix : kReadOnlySuffixes) {
        // The size is compared first because the subtraction would wrap for a shorter title and
        // substr would throw. For "Plan -  Read-Only", 17 units long, the last 12 are compared,
        // from position 5.
        if (title->size() >= suffix.size() && std::u16string_view(*title).substr(title->size() - suffix.size()) == suffix) {
            contentParserLogger().info("%s > word document is read-only: %{private}s", "supportsChecking(element:in:)",
                                       *title);
            return false;
        }
    }
    return true;
}

}  // namespace

bool ContentParser::supportsChecking(const std::optional<AXUIElement>& element,
                                     const std::optional<std::string>& bundleIdentifier) {
    if (!element || !bundleIdentifier) return false;
    const auto role = ax::role(*element);
    if (!role) return false;
    // Password and search fields are refused before any application rule runs, so no such rule can
    // let them in.
    if (*role == roles::textField) {
        const auto subrole = ax::subrole(*element);
        if (subrole && (*subrole == roles::secureTextField || *subrole == roles::searchField)) return false;
    }
    if (*role != roles::textField && *role != roles::textArea && !isCheckedContainer(*role, *bundleIdentifier)) {
        return false;
    }
    for (const std::string_view container : {roles::toolbar, roles::sheet, roles::popover}) {
        if (ax::ancestor(*element, container)) return false;
    }
    const std::string_view app = *bundleIdentifier;
    if (app == kMail) return isMailSubjectOrMessage(*element, *role);
    // Here the name may stand anywhere among the identifier parts, unlike the mail subject, where
    // only the first part counts.
    if (app == kMessages) {
        const auto parts = ax::identifierParts(*element);
        return parts && std::find(parts->begin(), parts->end(), "messageBodyField") != parts->end();
    }
    // Text fields passed the role test above, but these two applications accept text areas only.
    if (app == kWhatsApp || app == kTeamsBundleID) return *role == roles::textArea;
    if (app == kWord) return isWritableWordDocument(*element);
    return true;
}

}  // namespace ContentParser
