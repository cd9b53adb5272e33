#pragma once

#include <JavaScriptCore/JavaScript.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace JavascriptRuntime {

class JSContext;

// A script value, protected from the collector while this handle lives, and
// keeping its context alive. Calls that make the script throw hand the
// exception to the context's exception handler and yield undefined.
//
// Native objects owned by the script heap (host objects, native function
// bodies) must never hold a JSValue: they are destroyed by the collector,
// where releasing a value or a context is not allowed.
class JSValue {
public:
    JSValue(std::shared_ptr<JSContext> context, JSValueRef value);
    JSValue(const JSValue& other);
    JSValue(JSValue&& other) noexcept;
    JSValue& operator=(const JSValue& other);
    JSValue& operator=(JSValue&& other) noexcept;
    ~JSValue();

    JSContext& context() const { return *context_; }
    const std::shared_ptr<JSContext>& contextHandle() const { return context_; }
    JSValueRef ref() const { return value_; }
    // The value as an object, or nullptr for primitives.
    JSObjectRef objectRef() const;

    bool isUndefined() const;
    bool isNull() const;
    bool isBoolean() const;
    bool isNumber() const;
    bool isString() const;
    bool isSymbol() const;
    bool isObject() const;
    bool isArray() const;
    bool isDate() const;
    bool isCallable() const;
    bool isInstanceOf(const JSValue& constructor) const;
    bool isStrictEqual(const JSValue& other) const;

    // The script's standard conversions.
    std::string toString() const;
    std::u16string toU16String() const;
    // nullopt when the conversion throws (the exception is reported).
    std::optional<std::u16string> tryToU16String() const;
    double toNumber() const;
    bool toBool() const;
    // Element by element: any object with a length and indexed elements.
    std::vector<double> toNumberArray() const;

    // JSON.stringify of the value, compact (indent 0) or pretty; nullopt when
    // it throws or gives undefined. Exceptions are not reported.
    std::optional<std::string> toJSONText(unsigned indent = 0) const;

    JSValue property(std::string_view name) const;
    JSValue property(unsigned index) const;
    bool hasProperty(std::string_view name) const;
    void setProperty(std::string_view name, const JSValue& value,
                     JSPropertyAttributes attributes = kJSPropertyAttributeNone) const;
    void setProperty(unsigned index, const JSValue& value) const;
    void deleteProperty(std::string_view name) const;
    // The own enumerable property names.
    std::vector<std::string> propertyNames() const;

    // Calls the value as a function with `this` undefined.
    JSValue call(const std::vector<JSValue>& arguments) const;
    JSValue call(const JSValue& thisValue, const std::vector<JSValue>& arguments) const;
    JSValue construct(const std::vector<JSValue>& arguments) const;
    // Calls the method `name` of this value with this value as `this`.
    JSValue invokeMethod(std::string_view name, const std::vector<JSValue>& arguments) const;

private:
    std::shared_ptr<JSContext> context_;
    JSValueRef value_;
};

}  // namespace JavascriptRuntime
