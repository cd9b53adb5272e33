#pragma once

#include <string>

namespace platform::appkit {
class Alert;
}
namespace platform::foundation {
class Bundle;
}

namespace Scribora_Uninstall_Helper {

// Every "%{...}" placeholder of a line becomes the product's name (greedy:
// two on one line become one name).
std::string replacingProductPlaceholders(const std::string& text);

// The feedback question with its two buttons, "give feedback" first, in the
// texts of `bundle`'s string tables.
platform::appkit::Alert makeUninstallFeedbackAlert(const platform::foundation::Bundle& bundle);

}  // namespace Scribora_Uninstall_Helper
