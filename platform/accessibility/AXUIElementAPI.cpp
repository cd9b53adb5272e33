/*
 * Carries out the element requests by checking trust and the desktop first, then routing each one.
 * Elements of this process go to the functions in the detail namespace, the others to the current
 * desktop. Both sides answer with a desktop status and value, which are converted to an AXError
 * and an API value on the way out. Most calls follow the same path: reach(), the isOwn() branch,
 * then the conversion.
 */
#include "platform/accessibility/AXUIElementAPI.hpp"

#include "platform/accessibility/OwnApplicationTree.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/accessibility/ValueBridge.hpp"
#include "platform/desktop/Desktop.hpp"

namespace platform::accessibility {

namespace {

using desktop::Desktop;

// The desktop that can answer for the element, or the error to give instead.
AXError reach(const AXUIElement& element, Desktop*& desktop) {
    // Trust comes before the element is looked at, so an untrusted caller gets apiDisabled even
    // for a stale reference.
    if (!AXIsProcessTrusted()) return AXError::apiDisabled;
    Desktop& current = Desktop::current();
    // A reference made on an earlier desktop is refused here, because its pid and node could name
    // something else on the current one.
    if (element.desktopSerial() != current.serial()) return AXError::invalidUIElement;
    desktop = &current;
    return AXError::success;
}

// Requests to this process's own elements are answered by its application object.
bool isOwn(const AXUIElement& element) { return detail::isOwnProcess(element.link().pid); }

AXError deliver(const AXUIElement& element, const desktop::Answer& answer, Value& value) {
    // On an error the caller's value keeps what it held before.
    if (!answer.ok()) return detail::toAXError(answer.status);
    // The element's serial goes into the conversion so that references inside the answer can be
    // tied to the same desktop.
    value = detail::toValue(element.desktopSerial(), answer.value);
    return AXError::success;
}

}  // namespace

AXError AXUIElementCopyAttributeValue(const AXUIElement& element, std::string_view attribute, Value& value) {
    Desktop* desktop = nullptr;
    if (const AXError error = reach(element, desktop); error != AXError::success) return error;
    if (isOwn(element)) return deliver(element, detail::readOwn(element.link(), attribute), value);
    return deliver(element, desktop->read(element.link(), attribute), value);
}

AXError AXUIElementCopyMultipleAttributeValues(const AXUIElement& element, const std::vector<std::string>& attributes,
                                               AXCopyMultipleAttributeOptions options, std::vector<Value>& values) {
    Desktop* desktop = nullptr;
    if (const AXError error = reach(element, desktop); error != AXError::success) return error;
    Desktop::MultipleAnswer answer;
    if (isOwn(element)) {
        // Without this check a vanished element would give a successful call filled with one
        // invalidUIElement error per attribute, instead of one error for the whole request.
        if (!detail::ownElementExists(element.link())) return AXError::invalidUIElement;
        for (const auto& attribute : attributes) answer.answers.push_back(detail::readOwn(element.link(), attribute));
    } else {
        answer = desktop->readMultiple(element.link(), attributes);
    }
    // A failure of the whole request returns before values is cleared, so the caller's old list
    // survives it.
    if (answer.status != desktop::Status::success) return detail::toAXError(answer.status);
    values.clear();
    for (const auto& member : answer.answers) {
        if (!member.ok()) {
            // Suppose three attributes are asked for and the second fails. With stopOnError the
            // list ends after one value; without it the list has three entries, the middle one a
            // boxed error. The call returns success in both cases.
            if (options == AXCopyMultipleAttributeOptions::stopOnError) break;
            // The boxed error holds the place, so that values[i] still belongs to attributes[i].
            values.emplace_back(AXValue(detail::toAXError(member.status)));
            continue;
        }
        values.push_back(detail::toValue(element.desktopSerial(), member.value));
    }
    return AXError::success;
}

AXError AXUIElementCopyAttributeNames(const AXUIElement& element, std::vector<std::string>& names) {
    Desktop* desktop = nullptr;
    if (const AXError error = reach(element, desktop); error != AXError::success) return error;
    auto answer = isOwn(element) ? detail::ownAttributeNames(element.link()) : desktop->attributeNames(element.link());
    if (answer.status != desktop::Status::success) return detail::toAXError(answer.status);
    names = std::move(answer.names);
    return AXError::success;
}

AXError AXUIElementCopyParameterizedAttributeNames(const AXUIElement& element, std::vector<std::string>& names) {
    Desktop* desktop = nullptr;
    if (const AXError error = reach(element, desktop); error != AXError::success) return error;
    // Own elements offer no parameterized attributes. The default answer stands for an empty list,
    // and the element's existence is not checked on this path.
    auto answer = isOwn(element) ? Desktop::NamesAnswer{} : desktop->parameterizedAttributeNames(element.link());
    if (answer.status != desktop::Status::success) return detail::toAXError(answer.status);
    names = std::move(answer.names);
    return AXError::success;
}

AXError AXUIElementCopyParameterizedAttributeValue(const AXUIElement& element, std::string_view attribute,
                                                   const Value& parameter, Value& value) {
    Desktop* desktop = nullptr;
    if (const AXError error = reach(element, desktop); error != AXError::success) return error;
    // Refused before the parameter is converted, whatever the attribute and whether or not the
    // element still exists.
    if (isOwn(element)) return AXError::parameterizedAttributeUnsupported;
    const auto converted = detail::toAttributeValue(element.desktopSerial(), parameter);
    return deliver(element, desktop->readParameterized(element.link(), attribute, converted), value);
}

AXError AXUIElementSetAttributeValue(const AXUIElement& element, std::string_view attribute, const Value& value) {
    Desktop* desktop = nullptr;
    if (const AXError error = reach(element, desktop); error != AXError::success) return error;
    // This process's own elements are read, never written, through the API.
    if (isOwn(element)) return AXError::attributeUnsupported;
    const auto converted = detail::toAttributeValue(element.desktopSerial(), value);
    return detail::toAXError(desktop->write(element.link(), attribute, converted));
}

AXError AXUIElementIsAttributeSettable(const AXUIElement& element, std::string_view attribute, bool& settable) {
    Desktop* desktop = nullptr;
    if (const AXError error = reach(element, desktop); error != AXError::success) return error;
    if (isOwn(element)) {
        // For own elements settable is set to false even when the call goes on to return
        // invalidUIElement. On the desktop path below, an error leaves it untouched.
        settable = false;
        return detail::ownElementExists(element.link()) ? AXError::success : AXError::invalidUIElement;
    }
    const auto answer = desktop->isSettable(element.link(), attribute);
    if (!answer.ok()) return detail::toAXError(answer.status);
    // get<bool>() gives a pointer that is null for another kind of value, so an answer that is not
    // a Boolean counts as not settable.
    settable = answer.value.get<bool>() && *answer.value.get<bool>();
    return AXError::success;
}

AXError AXUIElementCopyActionNames(const AXUIElement& element, std::vector<std::string>& names) {
    Desktop* desktop = nullptr;
    if (const AXError error = reach(element, desktop); error != AXError::success) return error;
    auto answer = isOwn(element) ? Desktop::NamesAnswer{} : desktop->actionNames(element.link());
    if (answer.status != desktop::Status::success) return detail::toAXError(answer.status);
    names = std::move(answer.names);
    return AXError::success;
}

AXError AXUIElementPerformAction(const AXUIElement& element, std::string_view action) {
    Desktop* desktop = nullptr;
    if (const AXError error = reach(element, desktop); error != AXError::success) return error;
    // Matches the empty list that AXUIElementCopyActionNames gives for own elements.
    if (isOwn(element)) return AXError::actionUnsupported;
    // The status of the action is the whole result; there is no value to hand back.
    return detail::toAXError(desktop->performAction(element.link(), action));
}

AXError AXUIElementGetPid(const AXUIElement& element, ProcessId& pid) {
    if (!AXIsProcessTrusted()) return AXError::apiDisabled;
    // The reference itself knows its process; no request is made.
    if (element.isSystemWide()) return AXError::illegalArgument;
    // The desktop serial is not compared here, so a reference from an earlier desktop still yields
    // its pid.
    pid = element.link().pid;
    return AXError::success;
}

AXError _AXUIElementGetWindow(const AXUIElement& element, CGWindowID& window) {
    Desktop* desktop = nullptr;
    if (const AXError error = reach(element, desktop); error != AXError::success) return error;
    // Both branches give an Answer holding a 64-bit integer when they succeed.
    const auto answer = isOwn(element) ? detail::ownWindowNumber(element.link()) : desktop->windowNumber(element.link());
    if (!answer.ok()) return detail::toAXError(answer.status);
    const auto* number = answer.value.get<std::int64_t>();
    // An answer that succeeded but holds no integer becomes a plain failure, and window is left as
    // it was.
    if (!number) return AXError::failure;
    window = static_cast<CGWindowID>(*number);
    return AXError::success;
}

}  // namespace platform::accessibility
