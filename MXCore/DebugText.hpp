#pragma once

// Helpers for the multi-line diagnostic texts of the engine's result records.

#include <optional>
#include <string>

namespace MXCore::debug {

inline std::string pad(int indent) { return std::string(static_cast<std::size_t>(indent > 0 ? indent : 0) * 4, ' '); }

inline std::string text(bool value) { return value ? "true" : "false"; }
inline std::string text(const std::string& value) { return value; }
inline std::string text(long long value) { return std::to_string(value); }
inline std::string text(int value) { return std::to_string(value); }
template <typename T>
std::string text(const std::optional<T>& value) {
    return value ? text(*value) : "nil";
}

// "<pad>name: value\n"
template <typename T>
std::string line(int indent, const std::string& name, const T& value) {
    return pad(indent) + name + ": " + text(value) + "\n";
}

// A label on a line of its own: "<pad>name:\n"
inline std::string label(int indent, const std::string& name) { return pad(indent) + name + ":\n"; }

}  // namespace MXCore::debug
