/*
 * Reads named colours and drawn images from a JSON document and offers them to the view layer.
 * load() parses the text, parseHexColor() and imageFrom() turn entries into values, and the
 * helpers below them throw on malformed input. load() catches those exceptions and answers none,
 * so a catalogue is accepted whole or not at all. installInViewLayer() then hands lookups over to
 * a shared copy of the catalogue.
 */
#include "Scribora/app-shell/AssetCatalogue.hpp"

#include "platform/foundation/Json.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/ui/Shape.hpp"

#include <fstream>
#include <memory>
#include <sstream>

namespace Scribora {

namespace ui = platform::ui;
namespace json = platform::foundation::json;
using json::Json;

namespace {

const platform::foundation::Logger& log() {
    static const platform::foundation::Logger logger("com.scribora.desktop", "AssetCatalogue");
    return logger;
}

// Throws unless there are exactly four numbers; get() itself throws when the value is not an array
// of numbers.
ui::Rect rectFrom(const Json& value) {
    const auto numbers = value.get<std::vector<double>>();
    if (numbers.size() != 4) throw std::invalid_argument("a rectangle has four numbers");
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

// "points": [[x, y], ...], at least two.
ui::Path pathThrough(const Json& points, bool closed) {
    ui::Path path;
    for (const auto& point : points) {
        const auto xy = point.get<std::vector<double>>();
        if (xy.size() != 2) throw std::invalid_argument("a point has two numbers");
        // The first point starts the path and the later ones draw lines to it, so three points
        // give one move and two lines.
        if (path.isEmpty()) {
            path.moveTo({xy[0], xy[1]});
        } else {
            path.lineTo({xy[0], xy[1]});
        }
    }
    // Counted before closing, so that the closing step cannot make up for a missing point. A
    // single point leaves one element and is refused.
    if (path.elements().size() < 2) throw std::invalid_argument("a path needs two points");
    if (closed) path.close();
    return path;
}

// The radius matters to "roundedRect" alone. An unknown name throws, which makes load() reject the
// document instead of leaving a gap in the picture.
ui::Shape shapeNamed(const std::string& name, double radius) {
    if (name == "rect") return ui::Shape::rectangle();
    if (name == "roundedRect") return ui::Shape::roundedRectangle(radius, ui::RoundedCornerStyle::continuous);
    if (name == "circle") return ui::Shape::circle();
    if (name == "ellipse") return ui::Shape::ellipse();
    if (name == "capsule") return ui::Shape::capsule(ui::RoundedCornerStyle::continuous);
    throw std::invalid_argument("unknown shape " + name);
}

// Builds one image and calls itself for the frames of an animated one. "size" is required; the
// flag, names, layers and frames may be left out and then stay false or empty.
ui::ImageAsset imageFrom(const Json& entry) {
    ui::ImageAsset asset;
    const auto size = entry.at("size").get<std::vector<double>>();
    if (size.size() != 2) throw std::invalid_argument("a size has two numbers");
    asset.size = {size[0], size[1]};
    asset.isTemplate = entry.value("template", false);
    asset.symbolName = entry.value("symbol", std::string());
    asset.pngFile = entry.value("png", std::string());
    for (const auto& layer : entry.value("layers", Json::array())) {
        ui::ImageLayer drawn;
        const auto shapeName = layer.at("shape").get<std::string>();
        if (shapeName == "polygon" || shapeName == "polyline") {
            // A polygon is closed and may be filled, while a polyline stays open and must give a
            // stroke width. These two take "points"; the other shapes need a "rect".
            drawn.path = pathThrough(layer.at("points"), shapeName == "polygon");
            if (shapeName == "polyline" && !layer.contains("stroke")) throw std::invalid_argument("a polyline is stroked");
        } else {
            drawn.path = shapeNamed(shapeName, layer.value("radius", 0.0)).path(rectFrom(layer.at("rect")));
        }
        // Required for stroked layers as well as filled ones, as it colours whichever is drawn.
        auto color = parseHexColor(layer.at("color").get<std::string>());
        if (!color) throw std::invalid_argument("bad colour in image layer");
        drawn.color = *color;
        if (layer.contains("stroke")) drawn.strokeWidth = layer.at("stroke").get<double>();
        asset.layers.push_back(std::move(drawn));
    }
    // The frames of an animated picture share its size.
    for (auto frame : entry.value("frames", Json::array())) {
        // The frame is a copy, so the size can be written into it. This has to come before the
        // recursive call, which requires a "size", and it overrides one the frame gives itself.
        frame["size"] = entry.at("size");
        asset.frames.push_back(imageFrom(frame));
    }
    asset.frameDuration = entry.value("frameDuration", 0.0);
    // The duration defaults to 0, so frames without one are refused, as are frames with a negative
    // one. An image without frames needs none.
    if (!asset.frames.empty() && !(asset.frameDuration > 0)) throw std::invalid_argument("frames need a duration");
    // Drawn still, an animated picture shows its first frame.
    if (asset.layers.empty() && !asset.frames.empty()) asset.layers = asset.frames.front().layers;
    return asset;
}

}  // namespace

std::optional<ui::RGBA> parseHexColor(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    // Alpha starts at 255, so the seven-character form is opaque.
    unsigned components[4] = {0, 0, 0, 255};
    // Pairs start at characters 1, 3, 5 and, in the long form, 7. "#FF800080" gives 255, 128, 0
    // and 128, which become 1.0, about 0.5, 0.0 and about 0.5.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const auto pair = text.substr(i + 1, 2);
        // Checked before the conversion because stoul() alone would accept a sign or leading
        // space, as in "+f", and would throw on text without digits.
        if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
        components[i / 2] = static_cast<unsigned>(std::stoul(pair, nullptr, 16));
    }
    return ui::RGBA{components[0] / 255.0, components[1] / 255.0, components[2] / 255.0, components[3] / 255.0};
}

std::optional<AssetCatalogue> AssetCatalogue::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    try {
        // An empty file ends up here as empty text, which is not valid JSON, and so takes the same
        // way out as other malformed input.
        const auto document = Json::parse(text.str());
        AssetCatalogue catalogue;
        for (const auto& [name, value] : document.at("colors").items()) {
            auto light = parseHexColor(value.at("light").get<std::string>());
            auto dark = parseHexColor(value.at("dark").get<std::string>());
            // Both values are required: a colour with just a light or a dark one fails the whole
            // load.
            if (!light || !dark) return std::nullopt;
            catalogue.colors_[name] = {*light, *dark};
        }
        for (const auto& [name, value] : document.at("images").items()) catalogue.images_[name] = imageFrom(value);
        return catalogue;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

AssetCatalogue AssetCatalogue::ofBundle(const platform::foundation::Bundle& bundle) {
    // A missing file and an unreadable one both fall through to the log line. The caller gets an
    // empty catalogue, whose lookups answer none, so start-up can go on without assets.
    if (auto file = bundle.urlForResource(kFileName, "")) {
        if (auto catalogue = load(*file)) return std::move(*catalogue);
    }
    log().error("%{public}s > no readable asset catalogue in %{public}s", "ofBundle(_:)",
                bundle.bundlePath().string());
    return {};
}

std::optional<ui::RGBA> AssetCatalogue::color(const std::string& name, ui::ColorScheme scheme) const {
    auto it = colors_.find(name);
    if (it == colors_.end()) return std::nullopt;
    // Schemes other than dark get the light value.
    return scheme == ui::ColorScheme::dark ? it->second.dark : it->second.light;
}

std::optional<ui::ImageAsset> AssetCatalogue::image(const std::string& name) const {
    auto it = images_.find(name);
    if (it == images_.end()) return std::nullopt;
    return it->second;
}

// Names come out sorted and without duplicates, as they are the keys of a std::map; imageNames()
// works the same way.
std::vector<std::string> AssetCatalogue::colorNames() const {
    std::vector<std::string> names;
    for (const auto& [name, value] : colors_) names.push_back(name);
    return names;
}

std::vector<std::string> AssetCatalogue::imageNames() const {
    std::vector<std::string> names;
    for (const auto& [name, value] : images_) names.push_back(name);
    return names;
}

void AssetCatalogue::installInViewLayer() const {
    // Both resolvers share one constant copy and keep it alive, so this object may be destroyed
    // afterwards. Changes made to it later do not reach the views until it is installed again.
    auto shared = std::make_shared<const AssetCatalogue>(*this);
    ui::setAssetColorResolver([shared](const std::string& name, ui::ColorScheme scheme) {
        return shared->color(name, scheme);
    });
    ui::setAssetImageResolver([shared](const std::string& name) { return shared->image(name); });
}

}  // namespace Scribora
