/*
 * Turns property values into binary property lists and back. Writer first flattens the value tree
 * into a numbered list of objects, because the width of a reference depends on how many there are,
 * and then writes the objects, their offset table and the trailer. Reader checks the trailer in
 * its constructor and then follows references recursively from the top object. It bounds that walk
 * with range checks against the object area, a depth limit, a mark on containers being read and a
 * budget for expansion.
 */
#include "platform/foundation/BinaryPropertyList.hpp"

#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/PropertyListCoding.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

namespace platform::foundation::detail {

namespace {

constexpr std::string_view kMagic = "bplist00";
constexpr std::size_t kTrailerSize = 32;

// The high nibble names the kind and the low nibble carries a count or a size exponent, except for
// the booleans and the date, where the whole byte is fixed.
enum Marker : std::uint8_t {
    kFalse = 0x08,
    kTrue = 0x09,
    kInteger = 0x10,
    kReal = 0x20,
    kDate = 0x33,
    kData = 0x40,
    kASCIIString = 0x50,
    kUTF16String = 0x60,
    kArray = 0xA0,
    kDictionary = 0xD0,
};

// The widths are powers of two, so that an integer marker can hold the width's logarithm in its
// low nibble. 255 still takes one byte, 256 takes two.
std::size_t byteWidthFor(std::uint64_t largest) {
    if (largest <= 0xFF) return 1;
    if (largest <= 0xFFFF) return 2;
    if (largest <= 0xFFFF'FFFF) return 4;
    return 8;
}

// Starts at the top byte: 0x0102 at width 2 appends 0x01, then 0x02. Bits beyond `width` bytes are
// dropped, so the caller must pick a width that fits.
void appendBigEndian(std::string& out, std::uint64_t value, std::size_t width) {
    for (std::size_t i = width; i-- > 0;) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// --- writing -----------------------------------------------------------------

class Writer {
public:
    // Every object has its number before the first byte is written, since containers refer to
    // objects that come later in the output. The lists are not cleared afterwards, so a Writer
    // serves one call.
    std::string write(const PropertyValue& root) {
        add(root, 0);
        // The largest reference is the count less one, so 256 objects still use one-byte
        // references. add() leaves at least one object, which keeps the subtraction from wrapping.
        const std::size_t referenceWidth = byteWidthFor(objects_.size() - 1);
        std::string out(kMagic);
        std::vector<std::uint64_t> offsets;
        offsets.reserve(objects_.size());
        for (const auto& object : objects_) {
            offsets.push_back(out.size());
            writeObject(out, object, referenceWidth);
        }
        const std::uint64_t tableOffset = out.size();
        // The table starts after every object, so a width that holds its offset holds all the
        // others.
        const std::size_t offsetWidth = byteWidthFor(tableOffset);
        for (const auto offset : offsets) appendBigEndian(out, offset, offsetWidth);
        // The trailer is 6 + 1 + 1 + 3 * 8 = 32 bytes: padding, the two widths, the object count,
        // the top object and the table offset. The top object is 0 because add() numbers the root
        // first.
        out.append(6, '\0');
        out.push_back(static_cast<char>(offsetWidth));
        out.push_back(static_cast<char>(referenceWidth));
        appendBigEndian(out, objects_.size(), 8);
        appendBigEndian(out, 0, 8);
        appendBigEndian(out, tableOffset, 8);
        return out;
    }

private:
    // One entry of the flat list, with either `value` or `key` set. Both point into the tree given
    // to write(), which must stay unchanged until writing is done. For a dictionary, `references`
    // holds all the keys and then all the values.
    struct Object {
        const PropertyValue* value = nullptr;
        const std::string* key = nullptr;  // a dictionary key: a string object of its own
        std::vector<std::uint64_t> references;
    };

    // try_emplace is offered the number the string would get if it were new. For a known string it
    // keeps the old number, and nothing is appended. String values and dictionary keys share this
    // table.
    std::uint64_t addString(const std::string& text) {
        // Equal strings (keys, above all) are written once.
        auto [found, added] = strings_.try_emplace(text, objects_.size());
        if (added) objects_.push_back(Object{nullptr, &text, {}});
        return found->second;
    }

    // Returns the number of the object that stands for `value`. The object is appended before its
    // children, which reserves its number, and its references are filled in once the recursion has
    // numbered them.
    std::uint64_t add(const PropertyValue& value, std::size_t depth) {
        if (const auto* text = value.string()) return addString(*text);
        const std::uint64_t index = objects_.size();
        objects_.push_back(Object{&value, nullptr, {}});
        std::vector<std::uint64_t> references;
        if (const auto* array = value.array()) {
            // The limit applies to containers alone: a number may sit at the maximum depth, but an
            // array there is refused even when it is empty.
            if (depth >= kMaximumPropertyListDepth) throw PropertyListError("nested too deep");
            for (const auto& element : *array) references.push_back(add(element, depth + 1));
        } else if (const auto* dictionary = value.dictionary()) {
            if (depth >= kMaximumPropertyListDepth) throw PropertyListError("nested too deep");
            // Two passes over the same unchanged dictionary give the stored layout, all key
            // references followed by all value references in matching order.
            for (const auto& [key, element] : *dictionary) {
                checkDictionaryKey(key);
                references.push_back(addString(key));
            }
            for (const auto& [key, element] : *dictionary) references.push_back(add(element, depth + 1));
        }
        // Reached by index again, because the recursive calls may have grown objects_ and moved
        // its elements.
        objects_[index].references = std::move(references);
        return index;
    }

    // A count below 15 fits the low nibble; 15 itself announces an integer with the real count. An
    // array of 3 gives 0xA3, one of 300 gives 0xAF 0x11 0x01 0x2C.
    static void writeMarker(std::string& out, std::uint8_t kind, std::uint64_t count) {
        if (count < 15) {
            out.push_back(static_cast<char>(kind | count));
            return;
        }
        out.push_back(static_cast<char>(kind | 0x0F));
        const std::size_t width = byteWidthFor(count);
        out.push_back(static_cast<char>(kInteger | std::countr_zero(width)));
        appendBigEndian(out, count, width);
    }

    static void writeString(std::string& out, const std::string& text) {
        const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
        const auto units = ascii ? std::nullopt : exactUtf16(text);
        if (!units) {
            // ASCII, or bytes with no UTF-16 form: kept exactly as they are.
            writeMarker(out, kASCIIString, text.size());
            out += text;
            return;
        }
        // The count is in UTF-16 units, not bytes or characters, so a character written as a
        // surrogate pair counts as two.
        writeMarker(out, kUTF16String, units->size());
        for (const char16_t unit : *units) appendBigEndian(out, unit, 2);
    }

    // Scalars are written whole and return from inside the switch. Arrays and dictionaries write
    // only their marker there and break out to the loop at the end, which appends their
    // references.
    static void writeObject(std::string& out, const Object& object, std::size_t referenceWidth) {
        if (object.key) return writeString(out, *object.key);
        const PropertyValue& value = *object.value;
        switch (value.kind()) {
        case PropertyValue::Kind::string: return writeString(out, *value.string());
        case PropertyValue::Kind::boolean: out.push_back(static_cast<char>(*value.boolean() ? kTrue : kFalse)); return;
        case PropertyValue::Kind::integer: {
            const std::int64_t number = *value.integer();
            // Negative numbers take all eight bytes, as readers expect.
            const std::size_t width = number < 0 ? 8 : byteWidthFor(static_cast<std::uint64_t>(number));
            // The low nibble is the logarithm of the width: 300 needs two bytes and gets 0x11,
            // while a negative number gets 0x13.
            out.push_back(static_cast<char>(kInteger | std::countr_zero(width)));
            appendBigEndian(out, static_cast<std::uint64_t>(number), width);
            return;
        }
        case PropertyValue::Kind::real:
            out.push_back(static_cast<char>(kReal | 3));
            appendBigEndian(out, std::bit_cast<std::uint64_t>(*value.real()), 8);
            return;
        case PropertyValue::Kind::date:
            out.push_back(static_cast<char>(kDate));
            appendBigEndian(out, std::bit_cast<std::uint64_t>(storedReferenceSeconds(value)), 8);
            return;
        case PropertyValue::Kind::data: {
            const auto& bytes = *value.data();
            writeMarker(out, kData, bytes.size());
            out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            return;
        }
        case PropertyValue::Kind::array:
            writeMarker(out, kArray, object.references.size());
            break;
        case PropertyValue::Kind::dictionary:
            // Keys and values are both in the list, so the number of entries is half its length.
            writeMarker(out, kDictionary, object.references.size() / 2);
            break;
        }
        for (const auto reference : object.references) appendBigEndian(out, reference, referenceWidth);
    }

    // An object's position here is the number that references use for it.
    std::vector<Object> objects_;
    // Maps a text to its object number. The views point at strings owned by the tree being
    // written, so no text is copied.
    std::map<std::string_view, std::uint64_t> strings_;
};

// --- reading -----------------------------------------------------------------

[[noreturn]] void fail(const std::string& what) { throw PropertyListError(what); }

// Reads one document, whose bytes are viewed and not copied, so they must outlive the Reader. Once
// the constructor has returned, the whole offset table is known to lie inside the document, and
// later lookups only check the numbers they find in it.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {
        // The least possible size is 8 for the magic, one object byte, one table byte and 32 for
        // the trailer, 42 in all. Testing it first keeps the trailer position below from wrapping.
        if (bytes_.size() < kMagic.size() + 1 + 1 + kTrailerSize || !bytes_.starts_with(kMagic)) fail("too short");
        const std::size_t trailer = bytes_.size() - kTrailerSize;
        offsetWidth_ = static_cast<std::uint8_t>(bytes_[trailer + 6]);
        referenceWidth_ = static_cast<std::uint8_t>(bytes_[trailer + 7]);
        objectCount_ = bigEndian(trailer + 8, 8);
        topObject_ = bigEndian(trailer + 16, 8);
        const std::uint64_t tableOffset = bigEndian(trailer + 24, 8);
        if (offsetWidth_ < 1 || offsetWidth_ > 8 || referenceWidth_ < 1 || referenceWidth_ > 8)
            fail("the trailer names impossible sizes");
        // At least one object byte must come before the table, and the table may not begin inside
        // the trailer.
        if (tableOffset < kMagic.size() + 1 || tableOffset > trailer) fail("the offset table lies outside the document");
        objectsEnd_ = static_cast<std::size_t>(tableOffset);
        // Dividing the room by the width avoids the overflow that multiplying a huge count could
        // cause. The width was checked above, so the divisor is not zero.
        if (objectCount_ == 0 || objectCount_ > (trailer - objectsEnd_) / offsetWidth_)
            fail("the offset table does not fit the document");
        if (topObject_ >= objectCount_) fail("the top object does not exist");
        // Sized only after the count was bounded by the table's room, so a false count cannot ask
        // for vast memory.
        inProgress_.assign(static_cast<std::size_t>(objectCount_), false);
        // Shared objects may be referred to many times; what they expand to stays
        // within a multiple of the document's own size.
        budget_ = 16 * 1024 * 1024 + 64 * bytes_.size();
    }

    // The budget is not refilled, so a second call on the same Reader would run on what the first
    // one left.
    PropertyValue read() { return readObject(topObject_, 0); }

private:
    // Makes no range check of its own. Callers pass positions the constructor has bounded or go
    // through field(), and widths stay at 8 or below so that the value fits.
    std::uint64_t bigEndian(std::size_t at, std::size_t width) const {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes_[at + i]);
        return value;
    }

    // `width` bytes at `at`, all inside the object area.
    std::uint64_t field(std::size_t at, std::size_t width) const {
        // With `at` known to be no larger than the end, the subtraction cannot wrap, whereas `at +
        // width` might.
        if (at > objectsEnd_ || width > objectsEnd_ - at) fail("an object runs past its end");
        return bigEndian(at, width);
    }

    // Readers spend before they build the result, so expansion stops before its memory is taken.
    // Comparing first keeps the unsigned budget from wrapping round to a huge one.
    void spend(std::size_t cost) {
        if (cost > budget_) fail("shared objects expand far beyond the document's size");
        budget_ -= cost;
    }

    // The count after a marker whose low nibble is `nibble`; moves `at` past it.
    std::uint64_t count(std::uint8_t nibble, std::size_t& at) const {
        // A nibble below 15 is the count itself and leaves `at` alone. After a 15, the bytes 0x11
        // 0x01 0x2C give a width of 2, a count of 300 and a step of three.
        if (nibble != 0x0F) return nibble;
        const auto marker = static_cast<std::uint8_t>(field(at, 1));
        if ((marker & 0xF0) != kInteger || (marker & 0x0F) > 3) fail("a length is no integer");
        const std::size_t width = std::size_t{1} << (marker & 0x0F);
        const std::uint64_t value = field(at + 1, width);
        at += 1 + width;
        return value;
    }

    // Moves `at` past `count` items of `width` bytes, checking they are there.
    std::string_view payload(std::size_t& at, std::uint64_t count, std::size_t width) const {
        // Division keeps a huge count from wrapping: with 100 bytes left and a width of 2, at most
        // 50 items pass. The product below then fits as well.
        if (at > objectsEnd_ || count > (objectsEnd_ - at) / width) fail("an object runs past its end");
        const auto length = static_cast<std::size_t>(count) * width;
        std::string_view bytes = bytes_.substr(at, length);
        at += length;
        return bytes;
    }

    // Needs a slice that payload() has already measured. The returned number is below the object
    // count, so it can index the offset table and inProgress_ directly.
    std::uint64_t reference(std::string_view references, std::size_t index) const {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < referenceWidth_; ++i)
            value = (value << 8) | static_cast<std::uint8_t>(references[index * referenceWidth_ + i]);
        if (value >= objectCount_) fail("a reference names no object");
        return value;
    }

    // Expects a number below objectCount_, which the constructor ensures for the top object and
    // reference() for the rest. The offset found must point past the magic and before the table.
    std::size_t offsetOf(std::uint64_t index) const {
        const std::uint64_t offset = bigEndian(objectsEnd_ + static_cast<std::size_t>(index) * offsetWidth_, offsetWidth_);
        if (offset < kMagic.size() || offset >= objectsEnd_) fail("an offset lies outside the object area");
        return static_cast<std::size_t>(offset);
    }

    // Serves dictionary keys and string values alike. Keys are read here and not through
    // readObject(), so that an object of another kind is refused as a key.
    std::string readString(std::uint64_t index) {
        std::size_t at = offsetOf(index);
        const auto marker = static_cast<std::uint8_t>(field(at++, 1));
        const std::uint64_t length = count(marker & 0x0F, at);
        switch (marker & 0xF0) {
        case kASCIIString: {
            std::string_view bytes = payload(at, length, 1);
            spend(sizeof(PropertyValue) + bytes.size());
            return std::string(bytes);
        }
        case kUTF16String: {
            std::string_view bytes = payload(at, length, 2);
            // `length` counts UTF-16 units of two bytes. The charge comes to four bytes a unit,
            // which covers the three that UTF-8 needs at most for one.
            spend(sizeof(PropertyValue) + bytes.size() * 2);
            std::u16string units(static_cast<std::size_t>(length), u'\0');
            for (std::size_t i = 0; i < units.size(); ++i)
                units[i] = static_cast<char16_t>((static_cast<std::uint8_t>(bytes[2 * i]) << 8) |
                                                 static_cast<std::uint8_t>(bytes[2 * i + 1]));
            return exactUtf8(units);
        }
        default: fail("a dictionary key is no string");
        }
    }

    // Chooses by the high nibble of the marker, with `at` already past that byte. `depth` is only
    // handed on, since containers alone are held to the limit.
    PropertyValue readObject(std::uint64_t index, std::size_t depth) {
        std::size_t at = offsetOf(index);
        const auto marker = static_cast<std::uint8_t>(field(at++, 1));
        const std::uint8_t nibble = marker & 0x0F;
        switch (marker & 0xF0) {
        case 0x00:
            if (marker == kFalse || marker == kTrue) {
                spend(sizeof(PropertyValue));
                return PropertyValue(marker == kTrue);
            }
            fail("null and fill objects are not read");
        case kInteger: {
            spend(sizeof(PropertyValue));
            if (nibble > 4) fail("an integer has an impossible size");
            if (nibble == 4) {
                // 128 bits: only what fits in 64 bits with its sign.
                const auto high = static_cast<std::int64_t>(field(at, 8));
                const auto low = static_cast<std::int64_t>(field(at + 8, 8));
                // The high half must merely repeat the sign: zero for a low half of 0 or more, -1
                // for a negative one. 2^63 is refused, because its high half is zero while its low
                // half reads as negative.
                if (high != (low < 0 ? -1 : 0)) fail("an integer does not fit in 64 bits");
                return PropertyValue(low);
            }
            // One to four bytes are unsigned; eight are signed.
            return PropertyValue(static_cast<std::int64_t>(field(at, std::size_t{1} << nibble)));
        }
        case kReal: {
            spend(sizeof(PropertyValue));
            if (nibble == 2) return PropertyValue(static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(field(at, 4)))));
            if (nibble == 3) return PropertyValue(std::bit_cast<double>(field(at, 8)));
            fail("a real number has an impossible size");
        }
        case 0x30:
            if (marker != kDate) fail("unknown object kind");
            spend(sizeof(PropertyValue));
            return dateValue(std::bit_cast<double>(field(at, 8)));
        case kData: {
            // payload() takes `at` by reference and so starts from the position to which count()
            // has moved it, past any separate length field.
            std::string_view bytes = payload(at, count(nibble, at), 1);
            spend(sizeof(PropertyValue) + bytes.size());
            const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes.data());
            return PropertyValue(PropertyValue::Data(begin, begin + bytes.size()));
        }
        case kASCIIString:
        case kUTF16String: return PropertyValue(readString(index));
        case kArray:
        case kDictionary: return readContainer(index, marker, at, depth);
        default: fail("unknown object kind (UIDs and sets are not read)");
        }
    }

    // The mark on the container stands only while its children are read. An object shared by two
    // siblings is therefore read twice and charged twice, while one that is reached from within
    // itself is refused.
    PropertyValue readContainer(std::uint64_t index, std::uint8_t marker, std::size_t at, std::size_t depth) {
        if (depth >= kMaximumPropertyListDepth) fail("nested too deep");
        if (inProgress_[index]) fail("an object contains itself");
        const bool isDictionary = (marker & 0xF0) == kDictionary;
        const std::uint64_t entries = count(marker & 0x0F, at);
        // Guards the doubling in the next statement, since payload() can only judge a count that
        // has not wrapped.
        if (isDictionary && entries > std::numeric_limits<std::uint64_t>::max() / 2) fail("an object runs past its end");
        // Each entry must have its reference bytes present, which also keeps the reserve() below
        // in proportion to the document.
        const std::string_view references = payload(at, isDictionary ? 2 * entries : entries, referenceWidth_);
        spend(sizeof(PropertyValue));
        inProgress_[index] = true;
        PropertyValue result;
        if (isDictionary) {
            PropertyValue::Dictionary dictionary;
            const auto size = static_cast<std::size_t>(entries);
            for (std::size_t i = 0; i < size; ++i) {
                // Key i belongs to the value at size + i: with three entries, references 0 to 2
                // are the keys and 3 to 5 their values.
                std::string key = readString(reference(references, i));
                checkDictionaryKey(key);
                // When a key occurs twice, the later value replaces the earlier one.
                dictionary.insert_or_assign(std::move(key), readObject(reference(references, size + i), depth + 1));
            }
            result = PropertyValue(std::move(dictionary));
        } else {
            PropertyValue::Array array;
            const auto size = static_cast<std::size_t>(entries);
            array.reserve(size);
            for (std::size_t i = 0; i < size; ++i) array.push_back(readObject(reference(references, i), depth + 1));
            result = PropertyValue(std::move(array));
        }
        // Lets later siblings refer to the same object again. An exception skips this line, but it
        // ends the whole read too.
        inProgress_[index] = false;
        return result;
    }

    std::string_view bytes_;
    std::uint8_t offsetWidth_ = 0;
    std::uint8_t referenceWidth_ = 0;
    std::uint64_t objectCount_ = 0;
    std::uint64_t topObject_ = 0;
    // Where the object area ends and the offset table begins.
    std::size_t objectsEnd_ = 0;
    std::vector<bool> inProgress_;
    std::size_t budget_ = 0;
};

}  // namespace

std::string encodeBinaryPropertyList(const PropertyValue& value) { return Writer().write(value); }

PropertyValue decodeBinaryPropertyList(std::string_view bytes) { return Reader(bytes).read(); }

}  // namespace platform::foundation::detail
