// open BUNDLE: starts the application bundle's executable (CFBundleExecutable)
// in a session of its own and returns at once. When that bundle already runs,
// the new start hands itself over to the running instance, which reopens.

#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/ProcessRunner.hpp"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace foundation = platform::foundation;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: open <application bundle>\n");
        return 2;
    }
    const auto bundle = foundation::Bundle::open(argv[1]);
    const auto executable = bundle ? bundle->executablePath() : std::nullopt;
    if (!executable || !std::filesystem::is_regular_file(*executable)) {
        std::fprintf(stderr, "The application %s cannot be opened.\n", argv[1]);
        return 1;
    }
    try {
        foundation::PosixProcessRunner().startDetached({*executable, {}});
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "The application %s cannot be opened: %s\n", argv[1], error.what());
        return 1;
    }
    return 0;
}
