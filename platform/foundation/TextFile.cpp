/*
 * Loads a whole file into memory and returns its text as UTF-8. A leading byte-order mark decides
 * first, then a plain UTF-8 check, and ICU's guess comes last because it is only statistical.
 * Marked and guessed text both go through one strict converter, which throws instead of replacing
 * bad bytes.
 */
#include "platform/foundation/TextFile.hpp"

#include "platform/foundation/PercentEncoding.hpp"

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace platform::foundation {

namespace {

struct TextFileByteOrderMark {
    std::string_view bytes;
    const char* encoding;
};

// Longest first: the UTF-32 LE mark begins with the UTF-16 LE one.
constexpr TextFileByteOrderMark kTextFileMarks[] = {
    {std::string_view("\x00\x00\xFE\xFF", 4), "UTF-32BE"},
    {std::string_view("\xFF\xFE\x00\x00", 4), "UTF-32LE"},
    {"\xEF\xBB\xBF", "UTF-8"},
    {"\xFE\xFF", "UTF-16BE"},
    {"\xFF\xFE", "UTF-16LE"},
};

std::string convertTextFileToUtf8(std::string_view bytes, const char* encoding) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> from(ucnv_open(encoding, &status), &ucnv_close);
    std::unique_ptr<UConverter, decltype(&ucnv_close)> to(ucnv_open("UTF-8", &status), &ucnv_close);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("unknown text encoding ") + encoding);
    // ICU's default puts a substitute character in place of bad bytes. With the stop callback, bad
    // input or a sequence cut off at the end, such as an odd last byte in UTF-16, becomes a
    // failure status.
    ucnv_setToUCallBack(from.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // The conversion is a single call with no retry, so the buffer is sized up front: two bytes of
    // UTF-16 need at most three in UTF-8. The extra 16 keep it non-empty when the file holds
    // nothing but a mark.
    std::string out(bytes.size() * 4 + 16, '\0');
    char* target = out.data();
    const char* source = bytes.data();
    ucnv_convertEx(to.get(), from.get(), &target, out.data() + out.size(), &source, bytes.data() + bytes.size(),
                   nullptr, nullptr, nullptr, nullptr, true, true, &status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("the text is not valid ") + encoding);
    out.resize(std::size_t(target - out.data()));
    return out;
}

}  // namespace

std::string readTextFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw std::system_error(errno ? errno : ENOENT, std::generic_category(), path.string());
    const std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad()) throw std::system_error(EIO, std::generic_category(), path.string());

    const std::string_view view(bytes);
    for (const auto& mark : kTextFileMarks) {
        // A file shorter than the mark yields a shorter piece, which simply does not match.
        if (view.substr(0, mark.bytes.size()) == mark.bytes) {
            return convertTextFileToUtf8(view.substr(mark.bytes.size()), mark.encoding);
        }
    }
    if (isValidUtf8(view)) return bytes;

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCharsetDetector, decltype(&ucsdet_close)> detector(ucsdet_open(&status), &ucsdet_close);
    // The detector keeps a pointer to the bytes, and the match and its name belong to the
    // detector, so both must live until the conversion is done.
    ucsdet_setText(detector.get(), bytes.data(), int32_t(bytes.size()), &status);
    const UCharsetMatch* match = ucsdet_detect(detector.get(), &status);
    const char* encoding = match ? ucsdet_getName(match, &status) : nullptr;
    if (U_FAILURE(status) || !encoding) throw std::runtime_error("the text encoding of " + path.string() + " is unknown");
    return convertTextFileToUtf8(view, encoding);
}

}  // namespace platform::foundation
