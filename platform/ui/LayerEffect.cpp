#include "platform/ui/LayerEffect.hpp"

namespace platform::ui {

Shader ShaderFunction::operator()(std::vector<ShaderArgument> arguments) const { return Shader{*this, std::move(arguments)}; }

std::vector<ShaderValue> Shader::resolvedArguments(Rect bounds) const {
    std::vector<ShaderValue> values;
    values.reserve(arguments.size());
    for (const auto& argument : arguments) {
        if (auto number = std::get_if<float>(&argument)) values.emplace_back(*number);
        else values.emplace_back(bounds);
    }
    return values;
}

ShaderLibrary& ShaderLibrary::defaultLibrary() {
    static ShaderLibrary library;
    return library;
}

void ShaderLibrary::add(std::string name, LayerEffectFunction body) {
    std::lock_guard lock(mutex_);
    functions_[std::move(name)] = std::move(body);
}

ShaderFunction ShaderLibrary::operator[](const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = functions_.find(name);
    return ShaderFunction{name, it == functions_.end() ? LayerEffectFunction{} : it->second};
}

}  // namespace platform::ui
