// Datagrams any process of the user can send to the distributed notification
// centre's socket: whatever arrives, the listener keeps running and still
// delivers the next notification.

#include "fuzz/FuzzEnvironment.hpp"
#include "fuzz/FuzzInput.hpp"
#include "platform/foundation/DistributedNotificationCenter.hpp"
#include "platform/foundation/NotificationSocket.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <memory>

namespace {

namespace foundation = platform::foundation;

struct Listener {
    platform::runtime::TestLoop loop;
    foundation::DistributedNotificationCenter center;
    unsigned sentinels = 0;
    foundation::ObserverToken token = center.addObserver("com.scribora.fuzz.sentinel", std::nullopt,
                                                         [this](const foundation::DistributedNotification&) { ++sentinels; });
};

Listener& listener() {
    fuzzing::temporaryHome();
    static auto* shared = new Listener();  // the reader thread may outlive static destruction
    return *shared;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& live = listener();
    if (size > foundation::kMaximumNotificationMessageSize) return 0;
    foundation::sendToNotificationSockets(std::string_view(reinterpret_cast<const char*>(data), size));
    // Datagrams are read in order: once the sentinel is seen, the input was handled.
    const unsigned expected = live.sentinels + 1;
    for (int attempt = 0; attempt < 3 && live.sentinels < expected; ++attempt) {
        live.center.post("com.scribora.fuzz.sentinel");
        live.loop.runUntil([&] { return live.sentinels >= expected; }, std::chrono::seconds(2));
    }
    if (live.sentinels < expected) fuzzing::violated("the notification centre keeps listening after any datagram");
    live.loop.runUntilIdle();
    return 0;
}
