// Log formats with unified-log specifiers, as a format in the code may hold
// any of them: composing a message never fails, never reads past its
// arguments and never shows a private argument in clear.
//
// Input: the format, a line feed, the text of the arguments.

#include "fuzz/FuzzInput.hpp"
#include "platform/foundation/LogFormat.hpp"

#include <array>
#include <limits>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace foundation = platform::foundation;
    fuzzing::FuzzInput input(data, size);
    const auto format = input.line();
    // A marker no number, flag or format text can make up.
    const std::string marker = "\u27E6private\u27E7";
    const std::string secret = marker + std::string(input.rest());
    const std::array<foundation::LogArgument, 6> arguments{
        foundation::makeLogArgument(secret),
        foundation::makeLogArgument(std::numeric_limits<std::int64_t>::min()),
        foundation::makeLogArgument(std::numeric_limits<double>::quiet_NaN()),
        foundation::makeLogArgument(1e308),
        foundation::makeLogArgument(std::runtime_error(secret)),
        foundation::makeLogArgument(true)};
    for (std::size_t count = 0; count <= arguments.size(); ++count) {
        const auto message = foundation::formatLogMessage(format, std::span(arguments.data(), count));
        // Only a specifier that says public shows an argument's text.
        if (format.find("public") == std::string_view::npos && message.find(marker) != std::string::npos &&
            format.find("\u27E6") == std::string_view::npos) {
            fuzzing::violated("an argument not marked public is never shown in clear");
        }
    }
    return 0;
}
