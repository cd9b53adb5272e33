// What a later start, or any process of the same user, writes to the running
// instance's channel: a request reads only once it is whole, and what reads
// writes back to a request that reads the same; an address a start hands
// over arrives as it was.
//
// Input: the bytes a peer sends.

#include "fuzz/FuzzInput.hpp"
#include "platform/appkit/InstanceRequest.hpp"

namespace {

using platform::appkit::InstanceRequest;

bool sameAddresses(const InstanceRequest& a, const InstanceRequest& b) {
    if (a.urls.size() != b.urls.size()) return false;
    for (std::size_t index = 0; index < a.urls.size(); ++index) {
        if (a.urls[index].absoluteString() != b.urls[index].absoluteString()) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto request = InstanceRequest::decode(text)) {
        if (!InstanceRequest::isComplete(text)) fuzzing::violated("only a whole request reads");
        const auto again = InstanceRequest::decode(request->encoded());
        if (!again || !sameAddresses(*again, *request)) {
            fuzzing::violated("a request that reads writes back to one with the same addresses");
        }
    }
    // The whole input as the one address a start was given.
    if (const auto url = platform::foundation::URL::parse(text)) {
        const InstanceRequest handed{{*url}};
        const auto arrived = InstanceRequest::decode(handed.encoded());
        if (!arrived || !sameAddresses(*arrived, handed)) fuzzing::violated("an address handed over arrives as it was");
    }
    return 0;
}
