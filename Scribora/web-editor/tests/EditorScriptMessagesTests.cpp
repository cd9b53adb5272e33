/*
 * Checks the JSON exchanged between the app and the page's script, in both directions and without
 * a web view. Requests are encoded and parsed back for comparison, so the order of keys does not
 * matter. Responses are decoded from literal text, where bad input must throw a DecodingError and
 * not yield a default command.
 */
#include "Scribora/web-editor/EditorScriptMessages.hpp"

#include "platform/foundation/Json.hpp"

#include <gtest/gtest.h>

namespace Scribora {
namespace {

namespace json = platform::foundation::json;

TEST(EditorScriptMessagesTest, RequestsEncodeOnlyTheirPresentFields) {
    struct Case {
        EditorScriptDefaultRequest request;
        json::Json expected;
    };
    const Case cases[] = {
        {EditorScriptDefaultRequest(EditorScriptRequestCommand::SEARCH), {{"command", "SEARCH"}}},
        {EditorScriptDefaultRequest(EditorScriptRequestCommand::CHECK_TEXT, "<p>Hi \"you\"</p>", true),
         {{"command", "CHECK_TEXT"}, {"text", "<p>Hi \"you\"</p>"}, {"isHTML", true}}},
        {EditorScriptDefaultRequest(EditorScriptRequestCommand::CHECK_TEXT, "plain", false),
         {{"command", "CHECK_TEXT"}, {"text", "plain"}, {"isHTML", false}}},
        {EditorScriptDefaultRequest(EditorScriptRequestCommand::UNDO), {{"command", "UNDO"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json::parse(c.request.encodedJSON()), c.expected) << c.expected.dump();
    }
    EditorScriptDefaultRequest all(EditorScriptRequestCommand::REDO);
    all.service = "s";
    all.trackingEvent = "t";
    EXPECT_EQ(json::parse(all.encodedJSON()), (json::Json{{"command", "REDO"}, {"service", "s"}, {"trackingEvent", "t"}}));

    // The byte C3 opens a two-byte UTF-8 sequence, but "(" cannot be its second byte. Text that is
    // not valid UTF-8 has to throw instead of being sent damaged.
    const EditorScriptDefaultRequest broken(EditorScriptRequestCommand::CHECK_TEXT, std::string("\xC3("), true);
    EXPECT_THROW(broken.encodedJSON(), EditorScriptEncodingError);
}

// Unknown extra keys are ignored, while the command must match in full and in case: "ready" and
// "DOWNLOAD" both fail. Valid JSON that is not an object, such as 42 or "READY", fails like broken
// text does.
TEST(EditorScriptMessagesTest, ResponsesDecodeOnlyExactCommandsInJSONObjects) {
    EXPECT_EQ(EditorScriptDefaultResponse::decode(R"({"command":"READY","extra":1})").command,
              EditorScriptResponseCommand::READY);
    EXPECT_EQ(EditorScriptDefaultResponse::decode(R"({"command":"PUSH_BACK_TEXT"})").command,
              EditorScriptResponseCommand::PUSH_BACK_TEXT);
    for (const char* text : {R"({"command":"ready"})", R"({"command":"DOWNLOAD"})", R"({"command":7})", R"({})",
                             "42", R"("READY")", "{\n    command = READY;\n}", "not json", ""}) {
        EXPECT_THROW(EditorScriptDefaultResponse::decode(text), json::DecodingError) << text;
    }
}

// A missing key and an explicit null both leave the field empty, so callers have one case to
// handle. A value of another type, like the filename 3, throws instead of counting as absent.
TEST(EditorScriptMessagesTest, FileResponsesTakeMissingOrNullFieldsAsAbsent) {
    const auto full = EditorScriptFileResponse::decode(
        R"({"command":"DOWNLOAD_FILE","data":"aGk=","filename":"notes","fileExtension":"txt"})");
    EXPECT_EQ(full.command, EditorScriptResponseCommand::DOWNLOAD_FILE);
    EXPECT_EQ(full.data, "aGk=");
    EXPECT_EQ(full.filename, "notes");
    EXPECT_EQ(full.fileExtension, "txt");
    const auto partial = EditorScriptFileResponse::decode(R"({"command":"DOWNLOAD_FILE","data":null})");
    EXPECT_FALSE(partial.data);
    EXPECT_FALSE(partial.filename);
    EXPECT_THROW(EditorScriptFileResponse::decode(R"({"command":"DOWNLOAD_FILE","filename":3})"), json::DecodingError);
}

}  // namespace
}  // namespace Scribora
