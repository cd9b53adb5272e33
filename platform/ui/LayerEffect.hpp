#pragma once

// Layer effects: a function run for every pixel of a view's rendered content,
// given the pixel's position (points, from the view's top left), its colour
// (not premultiplied) and the shader's arguments, answering the new colour.
// Functions live in a library by name; the default library is where the
// application registers its own.

#include "platform/ui/Color.hpp"
#include "platform/ui/Geometry.hpp"

#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace platform::ui {

// An argument that stands for the bounds of the layer being shaded.
struct BoundingRectArgument {
    bool operator==(const BoundingRectArgument&) const = default;
};
using ShaderArgument = std::variant<float, BoundingRectArgument>;
// An argument as the function receives it.
using ShaderValue = std::variant<float, Rect>;

using LayerEffectFunction = std::function<RGBA(Point position, RGBA color, std::span<const ShaderValue> arguments)>;

struct Shader;

// A function of a library; one the library does not hold has no body and
// leaves what it shades unchanged.
struct ShaderFunction {
    std::string name;
    LayerEffectFunction body;

    Shader operator()(std::vector<ShaderArgument> arguments) const;
    explicit operator bool() const { return bool(body); }
};

struct Shader {
    ShaderFunction function;
    std::vector<ShaderArgument> arguments;

    // The arguments with the bounding rectangle filled in.
    std::vector<ShaderValue> resolvedArguments(Rect bounds) const;
};

class ShaderLibrary {
public:
    static ShaderLibrary& defaultLibrary();

    // A later function of the same name replaces the earlier.
    void add(std::string name, LayerEffectFunction body);
    ShaderFunction operator[](const std::string& name) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, LayerEffectFunction> functions_;
};

enum class ColorRenderingMode { nonLinear, linear, extendedLinear };

}  // namespace platform::ui
