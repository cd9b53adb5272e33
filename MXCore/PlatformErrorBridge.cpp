/*
 * Turns a stored exception into a platform error object or into text by rethrowing it and letting
 * the catch clauses pick its type. Both functions accept an empty pointer and end in a catch-all,
 * so an exception of any type gets an answer. The clauses are tried from top to bottom, which
 * makes their order part of the behaviour.
 */
#include "MXCore/PlatformErrorBridge.hpp"

#include "MXCore/EngineJSONCoding.hpp"

#include "JavascriptRuntime/JSPromiseError.hpp"
#include "backend/base/StructuredError.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/URLError.hpp"

#include <typeinfo>

namespace MXCore {

namespace {

// The case order of the platform decoder's error, which is its code.
int decodingErrorCode(platform::foundation::json::DecodingError::Kind kind) {
    using Kind = platform::foundation::json::DecodingError::Kind;
    // There is no default label, so a compiler that checks enum switches can point out a kind that
    // was added without a code.
    switch (kind) {
    case Kind::typeMismatch:
        return 0;
    case Kind::valueNotFound:
        return 1;
    case Kind::keyNotFound:
        return 2;
    case Kind::dataCorrupted:
        return 3;
    }
    return 0;
}

}  // namespace

PlatformErrorObject bridgeToPlatformError(const std::exception_ptr& error) {
    // Rethrowing a null pointer is not allowed. No error gives an empty domain, code 0 and an
    // empty user info object.
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const JavascriptRuntime::JSPromiseError& promiseError) {
        return {promiseError.domain(), promiseError.code(), promiseError.userInfo()};
    } catch (const platform::foundation::URLError& urlError) {
        return {kURLErrorDomain, urlError.errorCode(),
                {{JavascriptRuntime::JSPromiseError::kLocalizedDescriptionKey, urlError.localizedDescription()}}};
    } catch (const platform::foundation::json::DecodingError& decodingError) {
        return {"DecodingError", decodingErrorCode(decodingError.kind()), nlohmann::json::object()};
    } catch (const EncodingError&) {
        // The std::exception clause must stay below the specific ones: it would otherwise take
        // those that derive from it, and their domain and code would be lost.
        return {"EncodingError", 0, nlohmann::json::object()};
    } catch (const std::exception& other) {
        // The name is that of the thrown object's dynamic type and its spelling depends on the
        // compiler: GCC gives "St13runtime_error" for std::runtime_error.
        return {typeid(other).name(), 0,
                {{JavascriptRuntime::JSPromiseError::kLocalizedDescriptionKey, std::string(other.what())}}};
    } catch (...) {
        return {"UnknownError", 0, nlohmann::json::object()};
    }
}

std::string errorDescription(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const SRBase::StructuredError& structured) {
        return structured.description();
    } catch (const JavascriptRuntime::JSPromiseError& promiseError) {
        // Domain "X", code 7 and description "failed" give: Error Domain=X Code=7 "failed"
        // UserInfo=, followed by the user info as JSON.
        return "Error Domain=" + promiseError.domain() + " Code=" + std::to_string(promiseError.code()) + " \"" +
               promiseError.localizedDescription() + "\" UserInfo=" +
               platform::foundation::json::serialize(promiseError.userInfo());
    } catch (const std::exception& other) {
        return other.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace MXCore
