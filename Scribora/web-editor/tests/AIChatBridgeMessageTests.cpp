/*
 * Checks both directions of the chat page's message bridge. Inbound, a table of texts goes through
 * AIChatEventParser::parseMessage; describeBridgeEvent flattens each result to a line, and
 * bridgeErrorLines gathers what was logged meanwhile, so a row fixes the result and the log
 * together. Outbound, two encoded messages are compared with the expected JSON, and one of them
 * with the script that carries it to the page.
 */
#include "Scribora/web-editor/AIChatEventParser.hpp"
#include "Scribora/web-editor/AIChatOutboundMessage.hpp"

#include "platform/foundation/LogCapture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Scribora {
namespace {

using platform::foundation::LogCapture;
using platform::foundation::LogLevel;

// What one inbound text became: the event's kind and fields as text, and the error lines logged.
struct BridgeInboundCase {
    // Shown by SCOPED_TRACE when the row fails.
    const char* label;
    std::string text;
    std::string expected;  // "none" when nothing is parsed
    // Compared in full and in order; an empty list means the parser must log nothing.
    std::vector<std::string> errorLines;
};

std::string describeBridgeEvent(const std::optional<AIChatInboundEvent>& event) {
    if (!event) return "none";
    if (const auto* loaded = std::get_if<AIChatLoadedEvent>(&*event)) {
        // Here "-" covers a missing flag as well as one of the wrong type, such as the string
        // "true".
        return std::string("loaded ") + (loaded->fromWebApp ? "fromWebApp" : "-");
    }
    if (const auto* status = std::get_if<AIChatAuthStatusEvent>(&*event)) {
        // Indexed by the enum's numeric value, so these names must keep the order of its
        // enumerators; otherwise results would be mislabelled.
        static const char* const names[] = {"authenticated", "signed_out", "failed"};
        return std::string("auth ") + names[static_cast<int>(status->status)] + " " + status->error.value_or("-");
    }
    // The one kind left after the two tests above. A further kind in the variant would make
    // std::get throw here until it gets its own branch.
    const auto& tracking = std::get<AIChatTrackingEvent>(*event);
    // Starts as an object so that an event without properties prints {} and not null. The library
    // sorts keys by default, which keeps the dump stable.
    nlohmann::json properties = nlohmann::json::object();
    for (const auto& [key, value] : tracking.properties) properties[key] = value;
    // The flag has three outcomes here: "true", "false", or "-" when it was not given.
    return "tracking " + tracking.name + " " +
           (tracking.analyticsType == AIChatTrackingEvent::AnalyticsType::amplitude ? "Amplitude" : "UserMetrics") +
           " " + (tracking.fromWebApp ? (*tracking.fromWebApp ? "true" : "false") : "-") + " " + properties.dump();
}

// Filters by category so that lines from other code cannot upset a comparison. A parser line at
// another level than error fails the test but is still collected.
std::vector<std::string> bridgeErrorLines(const LogCapture& capture) {
    std::vector<std::string> lines;
    for (const auto& entry : capture.entries()) {
        if (entry.category == "AIChatEventParser") {
            EXPECT_EQ(entry.level, LogLevel::error) << entry.message;
            lines.push_back(entry.message);
        }
    }
    return lines;
}

// Prefix of the lines logged by parseMessage itself; the two constants below carry the names of
// the helpers that log them.
constexpr const char* kParse = "💬 parseMessage(from:) > ";
std::string parseLine(const std::string& text) { return kParse + text; }
const std::string kBadAnalyticsType = "💬 makeTrackingEvent(name:metadata:) > invalid analytics type";
const std::string kBadAuthStatus = "💬 makeAuthStatusEvent(metadata:) > invalid auth status payload";

TEST(AIChatEventParserTest, EachInboundTextYieldsItsEventOrItsErrorLines) {
    // The tracking rows pin an order. Analytics comes first, so a valid payload wins even under
    // AICHAT_LOADED. With a bad type one line is logged and the name is tried next: AICHAT_LOADED
    // still loads, while chat_opened logs a second line. In the valid chat_opened row
    // analyticsEvent, type and fromWebApp are taken out of the metadata, leaving only tab as a
    // property. Wrongly typed optional fields are dropped, as with the numeric error, but a bad
    // status rejects the whole event.
    const std::vector<BridgeInboundCase> cases = {
        {"loaded without metadata", R"({"detail":{"name":"AICHAT_LOADED"}})", "loaded -", {}},
        {"loaded from the web app", R"({"detail":{"name":"AICHAT_LOADED","metadata":{"fromWebApp":true}}})",
         "loaded fromWebApp", {}},
        {"loaded with a string flag", R"({"detail":{"name":"AICHAT_LOADED","metadata":{"fromWebApp":"true"}}})",
         "loaded -", {}},
        {"metadata not an object", R"({"detail":{"name":"AICHAT_LOADED","metadata":[1]}})", "loaded -", {}},
        {"signed out with a numeric error",
         R"({"detail":{"name":"AUTH_STATUS","metadata":{"status":"signed_out","error":5}}})", "auth signed_out -", {}},
        {"failed with its error", R"({"detail":{"name":"AUTH_STATUS","metadata":{"status":"failed","error":"expired"}}})",
         "auth failed expired", {}},
        {"status in capitals", R"({"detail":{"name":"AUTH_STATUS","metadata":{"status":"AUTHENTICATED"}}})", "none",
         {kBadAuthStatus}},
        {"auth status without metadata", R"({"detail":{"name":"AUTH_STATUS"}})", "none", {kBadAuthStatus}},
        {"tracking event", R"({"detail":{"name":"chat_opened","metadata":{"analyticsEvent":true,"type":"Amplitude","fromWebApp":true,"tab":{"n":1}}}})",
         R"(tracking chat_opened Amplitude true {"tab":{"n":1}})", {}},
        {"tracking type in lower case", R"({"detail":{"name":"chat_opened","metadata":{"analyticsEvent":true,"type":"amplitude"}}})",
         "none", {kBadAnalyticsType, parseLine("unsupported event name <private>")}},
        {"bad tracking type still loads", R"({"detail":{"name":"AICHAT_LOADED","metadata":{"analyticsEvent":true,"type":1}}})",
         "loaded -", {kBadAnalyticsType}},
        {"tracking wins over a known name", R"({"detail":{"name":"AICHAT_LOADED","metadata":{"analyticsEvent":true,"type":"UserMetrics"}}})",
         "tracking AICHAT_LOADED UserMetrics - {}", {}},
        {"analytics flag false", R"({"detail":{"name":"other","metadata":{"analyticsEvent":false,"type":"Amplitude"}}})",
         "none", {parseLine("unsupported event name <private>")}},
        {"analytics flag absent", R"({"detail":{"name":"other"}})", "none", {parseLine("unsupported event name <private>")}},
        {"top-level array", R"([{"detail":{"name":"AICHAT_LOADED"}}])", "none", {parseLine("failed to decode JSON payload")}},
        {"bare string", R"("AICHAT_LOADED")", "none", {parseLine("failed to decode JSON payload")}},
        {"invalid JSON", R"({"detail":)", "none", {parseLine("failed to decode JSON payload")}},
        {"empty body", "", "none", {parseLine("failed to decode JSON payload")}},
        {"detail a string", R"({"detail":"AICHAT_LOADED"})", "none", {parseLine("missing detail object")}},
        {"detail null", R"({"detail":null})", "none", {parseLine("missing detail object")}},
        {"numeric name", R"({"detail":{"name":7}})", "none", {parseLine("missing event name")}},
        {"further keys ignored", R"({"id":1,"detail":{"name":"AICHAT_LOADED","extra":true},"name":"AUTH_STATUS"})",
         "loaded -", {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // A new capture for each row, in place before the parse, keeps one row's lines out of the
        // next.
        LogCapture capture;
        const auto event = AIChatEventParser::parseMessage(testCase.text);
        EXPECT_EQ(describeBridgeEvent(event), testCase.expected);
        EXPECT_EQ(bridgeErrorLines(capture), testCase.errorLines);
    }
}

// Parsed JSON is compared, so the encoder is free in its key order; the script is compared
// character for character.
TEST(AIChatOutboundMessageTest, EncodesTheDocumentedShapeAndWrapsItInTheDispatchScript) {
    const std::string theme = encodeAIChatMessage(AIChatChangeThemeMessage(AIChatChangeThemeMessage::Theme::dark));
    EXPECT_EQ(nlohmann::json::parse(theme),
              nlohmann::json::parse(R"({"detail":{"metadata":{"theme":"dark","scope":"DESKTOP_MAC"},"name":"SWITCH_THEME"}})"));
    // Parsing ignores white space, so a line break needs this check of its own.
    EXPECT_EQ(theme.find('\n'), std::string::npos) << "compact JSON";

    // The quote inside the token tests escaping: put in raw, it would end the JSON string early
    // and the parse below would throw.
    const std::string token = encodeAIChatMessage(AIChatUpdateUserTokenMessage("tok\"en"));
    EXPECT_EQ(nlohmann::json::parse(token),
              nlohmann::json::parse(
                  R"({"detail":{"metadata":{"useridtoken":"tok\"en","scope":"DESKTOP_MAC"},"name":"UPDATE_USER_ID_TOKEN"}})"));

    // The JSON goes in unquoted, as an object literal. CustomEvent reads its `detail` key, so the
    // page finds the message in the event's detail.
    EXPECT_EQ(aiChatDispatchScript(theme), "window.dispatchEvent(\n  new CustomEvent('appEvent', " + theme + ")\n);");
}

}  // namespace
}  // namespace Scribora
