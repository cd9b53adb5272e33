/*
 * Carries an AI tool's failure as a kind and a ready-made message, created through a named factory
 * because the constructor is private.
 */
#pragma once

#include <exception>
#include <string>

namespace SRToolBox {

// The error of an AI tool; readers take its text.
class ToolBoxError : public std::exception {
public:
    enum class Kind { llmFailure };

    static ToolBoxError llmFailure(std::string message) { return ToolBoxError(Kind::llmFailure, std::move(message)); }

    Kind kind() const { return kind_; }
    const std::string& message() const { return message_; }
    // The pointer is valid only while this error object lives.
    const char* what() const noexcept override { return message_.c_str(); }

private:
    ToolBoxError(Kind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

    Kind kind_;
    std::string message_;
};

}  // namespace SRToolBox
