#pragma once

// One AI tool of the toolbox: what it is called, whether its result may be
// shown as a difference against the selected text, the instruction sent with
// the text and the backend that runs it. Copies share the one tool object.

#include "Scribora/app-shell/AssetSymbols.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace SRToolBox {
class CoreAITool;
}

namespace Scribora {

struct ToolDefinition {
    std::string id;
    std::string localizedTitle;
    ImageResource icon;
    bool isDiffable = false;
    std::shared_ptr<SRToolBox::CoreAITool> aiTool;
    std::string prompt;

    // The standing instructions of every tool, on the server and on the device.
    static const std::string& toolSystemPrompt();

    // Made once, on first use, and kept; every read is a copy sharing the tool object.
    static ToolDefinition fixGrammar();
    static ToolDefinition shorten();
    static ToolDefinition expand();
    static ToolDefinition optimizeForSlack();
    // Closes with the system's full user name as it was at the first read.
    static ToolDefinition optimizeForMail();
    static ToolDefinition onDeviceFixGrammar();
    static ToolDefinition onDeviceShorten();
    static ToolDefinition onDeviceExpand();
    // A new definition (and tool object) at every call, titled with the application's name.
    static ToolDefinition optimizeForMessenger(std::string_view appName);

    // The mail tool's prompt, closing with `fullUserName`.
    static std::string mailPrompt(std::string_view fullUserName);
    // `titleText` with every "%{app}" replaced by the name, taken literally.
    static std::string messengerTitle(std::string titleText, std::string_view appName);

    // The same tool: equal fields and the same tool object.
    friend bool operator==(const ToolDefinition&, const ToolDefinition&) = default;
};

}  // namespace Scribora
