// A second process for the foundation tests. It runs under the same root
// folder (SCRIBORA_HOME) as the test that starts it:
//
//   write <suite> <key> <text>             stores a string in a settings suite
//   read <suite> <key>                     prints the string stored there, or <none>
//   post <name> <object> [<key>=<text>...] posts a distributed notification
//   arguments <argument>...                prints each argument followed by a NUL
//   emit <count>                           writes <count> bytes to stdout and to stderr
//   exit <status>                          exits with <status>
//   random-at-exit                         exits while a thread draws random identifiers
//   transfers-at-exit                      exits while a thread keeps starting transfers

#include "platform/foundation/DistributedNotificationCenter.hpp"
#include "platform/foundation/CurlTransferEngine.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/foundation/Uuid.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace platform::foundation;

namespace {

int emit(std::size_t count) {
    const std::string chunk(4096, 'o');
    const std::string errorChunk(4096, 'e');
    // Alternate between the two streams so that a reader that drains only one
    // of them would stall us.
    for (std::size_t written = 0; written < count;) {
        const std::size_t size = std::min(chunk.size(), count - written);
        if (::write(STDOUT_FILENO, chunk.data(), size) != static_cast<ssize_t>(size)) return 1;
        if (::write(STDERR_FILENO, errorChunk.data(), size) != static_cast<ssize_t>(size)) return 1;
        written += size;
    }
    return 0;
}

// Returns from main while a detached thread keeps drawing random identifiers,
// as the application's workers may while it quits.
int exitWhileDrawingRandomBytes() {
    std::thread([] {
        for (;;) (void)Uuid::random();
    }).detach();
    (void)Uuid::random();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return 0;
}

// Returns from main while a thread keeps starting transfers to a closed
// loopback port, as the application's workers may while it quits.
int exitWhileTransferring() {
    static std::atomic<int> ended{0};
    std::thread([] {
        auto& engine = detail::CurlTransferEngine::shared();
        for (;;) {
            detail::TransferSpec spec{.url = *URL::parse("http://127.0.0.1:9/"),
                                      .method = "GET",
                                      .headers = {},
                                      .body = std::nullopt,
                                      .idleTimeout = std::chrono::seconds(1),
                                      .secretFields = {},
                                      .trustedCertificateAuthorities = std::nullopt};
            engine.start(engine.makeTransfer(std::move(spec), [](detail::TransferOutcome) { ++ended; }));
            // As often as a busy worker would, not as fast as the queue takes them.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }).detach();
    // Quits once the first transfer has ended, while the thread still starts more.
    for (int wait = 0; wait < 5000 && ended == 0; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return 2;
    const std::string& command = args[0];

    if (command == "random-at-exit") return exitWhileDrawingRandomBytes();
    if (command == "transfers-at-exit") return exitWhileTransferring();
    if (command == "write" && args.size() == 4) return UserDefaults(args[1]).set(args[2], args[3]) ? 0 : 1;
    if (command == "read" && args.size() == 3) {
        std::cout << UserDefaults(args[1]).string(args[2]).value_or("<none>");
        return 0;
    }
    if (command == "post" && args.size() >= 3) {
        PropertyValue::Dictionary userInfo;
        for (std::size_t i = 3; i < args.size(); ++i) {
            const auto equals = args[i].find('=');
            if (equals == std::string::npos) return 2;
            userInfo.emplace(args[i].substr(0, equals), args[i].substr(equals + 1));
        }
        DistributedNotificationCenter::defaultCenter().post(args[1], args[2], std::move(userInfo));
        return 0;
    }
    if (command == "arguments") {
        for (std::size_t i = 1; i < args.size(); ++i) std::cout << args[i] << '\0';
        return 0;
    }
    if (command == "emit" && args.size() == 2) return emit(std::stoul(args[1]));
    if (command == "exit" && args.size() == 2) return std::atoi(args[1].c_str());
    return 2;
}
