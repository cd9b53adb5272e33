#pragma once

// The configurations a new engine text field gets, from the account, the
// server settings and the language settings of the moment it is created.

#include "MXCore/AdapterConfig.hpp"
#include "MXCore/TextFieldConfig.hpp"

#include <optional>
#include <string>

namespace Scribora {

MXCore::AdapterConfig engineAdapterConfig();
MXCore::TextFieldConfig engineTextFieldConfig(const std::string& instanceID);
// The checking server of the server type: the accepted custom server for
// "other", the local development server for "local", none for the cloud.
std::optional<std::string> engineAPIServerURL();

// Whether the cached profile's e-mail is of the maker's staff domain.
bool isInternalUser();

}  // namespace Scribora
