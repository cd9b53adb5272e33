#include "Scribora_Uninstall_Helper/UninstallFeedbackPrompt.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/ui/Preview.hpp"

// The feedback prompt as a named preview, in the helper's own strings.

namespace Scribora_Uninstall_Helper {
namespace {

platform::ui::View feedbackPromptPreview() {
    const auto strings = platform::foundation::Bundle::open(SCRIBORA_UNINSTALL_HELPER_RESOURCES);
    return makeUninstallFeedbackAlert(strings.value_or(platform::foundation::Bundle::main())).contentView();
}

const platform::ui::PreviewRegistration registration({"uninstall-helper.feedback-prompt", feedbackPromptPreview});

}  // namespace
}  // namespace Scribora_Uninstall_Helper
