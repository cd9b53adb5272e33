/*
 * Builds three small accessibility trees as JSON, one per simulated application, with windows,
 * roles, values and frames. Each call parses its literal afresh, so a test can change the result
 * without touching another's, and a malformed literal makes the parse throw. Every tree marks a
 * single element as focused, and that element differs in kind and depth from tree to tree.
 */
#pragma once

// Small simulated applications of the tests' own, beside the fixture files.

#include <nlohmann/json.hpp>

namespace Scribora::testing {

// The focused body and the table are siblings in one layout area, so text also exists outside the
// focused element, four levels further down in a cell.
inline nlohmann::json pagesFixture() {
    return nlohmann::json::parse(R"({
      "bundleIdentifier": "com.apple.iWork.Pages", "name": "Pages",
      "windows": [{"id": "window", "title": "Report.pages", "frame": [0, 25, 1200, 800], "children": [
        {"id": "scroll", "role": "AXScrollArea", "frame": [0, 60, 1200, 765], "children": [
          {"id": "layout", "role": "AXLayoutArea", "frame": [100, 60, 1000, 765], "children": [
            {"id": "body", "role": "AXTextArea", "value": "Pages text", "frame": [200, 100, 800, 300], "focused": true},
            {"id": "table", "role": "AXTable", "frame": [200, 420, 800, 100], "children": [
              {"id": "row", "role": "AXRow", "children": [
                {"id": "cell", "role": "AXCell", "children": [
                  {"id": "cellText", "role": "AXTextArea", "value": "42", "frame": [210, 430, 100, 20]}]}]}]}]}]}]}]})");
}

// Focus sits on the static text inside the composer, not on the composer, though both hold the
// same value. The second text area is empty.
inline nlohmann::json slackFixture() {
    return nlohmann::json::parse(R"({
      "bundleIdentifier": "com.tinyspeck.slackmacgap", "name": "Slack",
      "windows": [{"id": "window", "title": "general - Team", "frame": [0, 25, 1200, 800], "children": [
        {"id": "composer", "role": "AXTextArea", "description": "Message General Channel", "value": "hello team",
         "frame": [300, 700, 880, 60], "children": [
          {"id": "paragraph", "role": "AXStaticText", "value": "hello team", "frame": [310, 710, 80, 16], "focused": true}]},
        {"id": "thread", "role": "AXTextArea", "value": "", "frame": [900, 100, 280, 60]}]}]})");
}

// The subject field stands outside the scroll area that holds the focused body.
inline nlohmann::json outlookFixture() {
    return nlohmann::json::parse(R"({
      "bundleIdentifier": "com.microsoft.Outlook", "name": "Microsoft Outlook",
      "windows": [{"id": "window", "title": "Draft", "frame": [0, 25, 1000, 700], "children": [
        {"id": "subject", "role": "AXTextField", "value": "Plan", "frame": [10, 60, 980, 24]},
        {"id": "scroll", "role": "AXScrollArea", "frame": [0, 100, 1000, 600], "children": [
          {"id": "body", "role": "AXTextArea", "value": "Dear team", "frame": [10, 110, 980, 580], "focused": true}]}]}]})");
}

}  // namespace Scribora::testing
