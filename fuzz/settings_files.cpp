// A settings file another process (or a damaged disk) left behind: reading
// any key never fails the reader, and writing one key keeps every other value
// exactly as it was read.

#include "fuzz/FuzzEnvironment.hpp"
#include "fuzz/FuzzInput.hpp"
#include "fuzz/PropertyValues.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/UserDefaults.hpp"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace foundation = platform::foundation;
    fuzzing::temporaryHome();
    // A suite of its own per input: no reader keeps what an earlier input left.
    static unsigned serial = 0;
    foundation::UserDefaults suite("group.com.scribora.fuzz." + std::to_string(++serial));
    std::filesystem::create_directories(suite.filePath().parent_path());
    std::ofstream(suite.filePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const auto before = suite.dictionaryRepresentation();
    for (const auto& [key, value] : before) {
        (void)suite.string(key);
        (void)suite.integer(key);
        (void)suite.doubleValue(key);
        (void)suite.stringArray(key);
    }
    if (suite.set("fuzz.written", std::string("value"))) {
        auto after = suite.dictionaryRepresentation();
        after.erase("fuzz.written");
        auto expected = before;
        expected.erase("fuzz.written");
        // Dates are kept with the seconds the file holds.
        const foundation::PropertyValue written(std::move(after));
        const foundation::PropertyValue kept = foundation::storedForm(foundation::PropertyValue(std::move(expected)));
        if (!fuzzing::same(written, kept)) {
            fuzzing::violated("writing a key keeps every other value as it was read");
        }
    }
    std::error_code ignored;
    std::filesystem::remove(suite.filePath(), ignored);
    return 0;
}
