/*
 * Keeps an ordered list of name and value pairs that scripts can query and edit. The list is
 * parsed from a query by the platform's URL components, or is absent until the first append. Names
 * may repeat, and a pair may lack a value. Output goes through one joining routine, either with
 * plain values for the script's toString or with form-encoded values for URLs and request bodies.
 */
#include "JavascriptRuntime/URLSearchParams.hpp"

#include "platform/foundation/PercentEncoding.hpp"
#include "platform/foundation/Text.hpp"

#include <algorithm>

namespace JavascriptRuntime {

using platform::foundation::URLQueryItem;

URLSearchParams::URLSearchParams(std::string_view query) {
    platform::foundation::URLComponents components;
    components.setQuery(query);
    // A query that yields no items becomes an empty list, not an absent one; the methods below
    // treat the two alike.
    pairs_ = components.queryItems().value_or(Pairs{});
}

HostClassSpec URLSearchParams::hostClassSpec() {
    return {"URLSearchParams",
            {
                hostMethod<&URLSearchParams::appendMethod>("append"),
                hostMethod<&URLSearchParams::getMethod>("get"),
                hostMethod<&URLSearchParams::getAllMethod>("getAll"),
                hostMethod<&URLSearchParams::setMethod>("set"),
                hostMethod<&URLSearchParams::deleteMethod>("delete"),
                hostMethod<&URLSearchParams::toStringMethod>("toString"),
            },
            {}};
}

std::shared_ptr<URLSearchParams> URLSearchParams::construct(JSCall& call) {
    JSValue init = call.argument(0);
    if (init.isUndefined() || init.isNull()) return std::make_shared<URLSearchParams>();
    // An init whose string conversion throws counts as absent.
    auto text = init.tryToU16String();
    if (!text) return std::make_shared<URLSearchParams>();
    return std::make_shared<URLSearchParams>(platform::foundation::toUtf8(*text));
}

void URLSearchParams::append(std::string name, std::string value) {
    // The list may be absent after construction without an init, so it is created before the first
    // pair is added.
    if (!pairs_) pairs_.emplace();
    pairs_->push_back(URLQueryItem{std::move(name), std::move(value)});
}

// Looks only at the first pair with the name. If that pair has no value the result is empty, even
// when a later one has: for a valueless a followed by a=1, get finds nothing while getAll gives
// "1".
std::optional<std::string> URLSearchParams::get(std::string_view name) const {
    if (!pairs_) return std::nullopt;
    auto found = std::find_if(pairs_->begin(), pairs_->end(), [&](const URLQueryItem& item) { return item.name == name; });
    if (found == pairs_->end()) return std::nullopt;
    return found->value;
}

std::vector<std::string> URLSearchParams::getAll(std::string_view name) const {
    std::vector<std::string> values;
    if (!pairs_) return values;
    for (const auto& item : *pairs_) {
        if (item.name == name && item.value) values.push_back(*item.value);
    }
    return values;
}

// Replaces every pair of the name with a single one at the end: setting a to 9 in a=1&b=2&a=3
// gives b=2&a=9.
void URLSearchParams::set(std::string name, std::string value) {
    // Must come before the append, which moves name away and would otherwise have its new pair
    // removed too.
    remove(name);
    append(std::move(name), std::move(value));
}

void URLSearchParams::remove(std::string_view name) {
    if (!pairs_) return;
    std::erase_if(*pairs_, [&](const URLQueryItem& item) { return item.name == name; });
}

namespace {

// Joins the pairs in list order and passes each value through encodeValue.
template <class EncodeValue>
std::string joinPairs(const std::optional<URLSearchParams::Pairs>& pairs, EncodeValue encodeValue) {
    std::string text;
    if (!pairs) return text;
    for (const auto& item : *pairs) {
        // Pairs without a value are left out, so a=1, a valueless b and c=3 give a=1&c=3.
        if (!item.value) continue;
        // Tests the text and not the position, so skipping the first pair leaves no leading
        // separator.
        if (!text.empty()) text += '&';
        text += item.name;
        text += '=';
        text += encodeValue(*item.value);
    }
    return text;
}

// Percent-encodes everything but letters and digits, then writes spaces as plus signs: "a b+c"
// becomes "a%20b%2Bc" and then "a+b%2Bc". A plus in the value is already escaped by then, so one
// in the result stands for a space.
std::string formEncoded(const std::string& value) {
    std::string encoded = platform::foundation::percentEncoded(value, platform::foundation::CharacterSet::alphanumerics());
    std::string result;
    result.reserve(encoded.size());
    for (std::size_t index = 0; index < encoded.size(); ++index) {
        // A literal "%20" in the value cannot match, because its percent sign has become "%25".
        // Near the end of the text compare uses the characters that are left.
        if (encoded.compare(index, 3, "%20") == 0) {
            result += '+';
            // Skips two characters; the loop's own step skips the third.
            index += 2;
        } else {
            result += encoded[index];
        }
    }
    return result;
}

}  // namespace

std::string URLSearchParams::plainText() const {
    return joinPairs(pairs_, [](const std::string& value) { return value; });
}

std::string URLSearchParams::encodedText() const { return joinPairs(pairs_, formEncoded); }

JSValue URLSearchParams::appendMethod(JSCall& call) {
    append(call.argument(0).toString(), call.argument(1).toString());
    return call.context().makeUndefined();
}

// A missing name and a first pair without a value both reach the script as undefined.
JSValue URLSearchParams::getMethod(JSCall& call) {
    auto value = get(call.argument(0).toString());
    return value ? call.context().makeString(*value) : call.context().makeUndefined();
}

JSValue URLSearchParams::getAllMethod(JSCall& call) {
    std::vector<JSValue> values;
    for (const auto& value : getAll(call.argument(0).toString())) values.push_back(call.context().makeString(value));
    return call.context().makeArray(values);
}

JSValue URLSearchParams::setMethod(JSCall& call) {
    set(call.argument(0).toString(), call.argument(1).toString());
    return call.context().makeUndefined();
}

JSValue URLSearchParams::deleteMethod(JSCall& call) {
    remove(call.argument(0).toString());
    return call.context().makeUndefined();
}

// Scripts see the values unencoded: a value "a b" stays as it is here, while encodedText writes it
// as "a+b".
JSValue URLSearchParams::toStringMethod(JSCall& call) { return call.context().makeString(plainText()); }

void URLSearchParamsAPI::install(JSContext& context) {
    // The context must already be owned by a shared_ptr for shared_from_this to work.
    context.setObject(HostClass<URLSearchParams>::constructor<&URLSearchParams::construct>(context.shared_from_this()),
                      "URLSearchParams");
}

}  // namespace JavascriptRuntime
