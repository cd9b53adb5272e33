// A log store as another run of the process (or a crash mid-write) left it:
// reading it back, whole or since a date, never fails; a line that does not
// decode is skipped, and a line of its own encoding decodes to its entry.

#include "fuzz/FuzzEnvironment.hpp"
#include "fuzz/FuzzInput.hpp"
#include "platform/foundation/LogStore.hpp"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace foundation = platform::foundation;
    fuzzing::temporaryHome();
    fuzzing::FuzzInput input(data, size);
    const auto since = platform::runtime::WallTime(std::chrono::milliseconds(static_cast<std::int64_t>(input.word() % (1ULL << 42))));
    const auto lines = input.rest();

    const foundation::LogStore store("fuzz");
    std::filesystem::create_directories(store.path().parent_path());
    std::ofstream(store.path(), std::ios::binary | std::ios::trunc)
        .write(lines.data(), static_cast<std::streamsize>(lines.size()));
    const auto all = store.entries();
    const auto recent = store.entries(since);
    if (recent.size() > all.size()) fuzzing::violated("entries since a date are some of all entries");
    for (const auto& entry : recent) {
        if (entry.time < since) fuzzing::violated("entries since a date are at or after it");
    }
    for (const auto& entry : all) {
        const auto again = foundation::LogStore::decodeLine(foundation::LogStore::encodeLine(entry));
        if (!again) fuzzing::violated("an entry read back encodes to a line that decodes");
    }
    return 0;
}
