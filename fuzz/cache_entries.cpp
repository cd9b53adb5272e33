// Response-cache files as a damaged disk or another program may leave them:
// any file reads as an entry or as a miss; an entry handed out is fresh for
// its time-to-live and dated no further ahead than that; what is read writes
// back the same.
//
// Input: the time-to-live in seconds (one byte), the file.

#include "backend/networking/APICache.hpp"
#include "backend/networking/FileSystemAPICacheStorage.hpp"
#include "fuzz/FuzzEnvironment.hpp"
#include "fuzz/FuzzInput.hpp"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace SRNetworking;
    fuzzing::temporaryHome();
    fuzzing::FuzzInput input(data, size);
    const double ttl = input.byte();
    const auto file = input.rest();

    auto storage = std::make_shared<FileSystemAPICacheStorage>("fuzz");
    storage->removeAll();
    const std::string key = "entry";
    std::filesystem::create_directories(storage->fileURL(key).parent_path());
    std::ofstream(storage->fileURL(key), std::ios::binary | std::ios::trunc)
        .write(file.data(), static_cast<std::streamsize>(file.size()));

    if (const auto stored = storage->read(key)) {
        const auto again = APICacheEntry::fromJson(stored->toJson());
        if (!(again == *stored)) fuzzing::violated("a cache entry read back writes back the same");
    }
    // 2026-01-01T00:00:00Z.
    const auto now = platform::runtime::WallTime(std::chrono::seconds(1767225600));
    APICache cache(storage, [now] { return now; });
    if (const auto entry = cache.entry(key, ttl)) {
        const auto age = std::chrono::duration<double>(now - entry->insertedAt).count();
        if (age > ttl) fuzzing::violated("an entry handed out is within its time-to-live");
        if (-age > ttl) fuzzing::violated("an entry dated further ahead than its time-to-live reads as expired");
    }
    cache.removeExpired(ttl);
    return 0;
}
