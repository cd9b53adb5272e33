#pragma once

#include "platform/desktop/AttributeValue.hpp"

#include <optional>

namespace platform::desktop {

// How a simulated application misbehaves for one request.
enum class FaultKind {
    noValue,         // answers that the attribute has no value
    unsupported,     // answers that the attribute is not supported
    cannotComplete,  // does not answer in time
    invalidElement,  // the element is gone
    wrongType,       // answers with a value of another type
};

struct Fault {
    FaultKind kind;
    // For wrongType: what to answer; an empty value is a success without a value.
    std::optional<AttributeValue> value;
};

// The outcome of a request, as the accessibility protocol names it.
enum class Status {
    success,
    noValue,
    attributeUnsupported,
    parameterizedAttributeUnsupported,
    illegalArgument,
    cannotComplete,
    invalidElement,
    actionUnsupported,
    failure,
};

struct Answer {
    Status status = Status::success;
    AttributeValue value;

    static Answer of(AttributeValue value) { return {Status::success, std::move(value)}; }
    static Answer error(Status status) { return {status, {}}; }
    bool ok() const { return status == Status::success; }
};

}  // namespace platform::desktop
