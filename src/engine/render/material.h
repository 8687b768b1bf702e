#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/math.h"

namespace engine {

/// Named values that shape how a graphic is drawn. The game draws in 2D with one fixed way of
/// shading, so two properties take effect on screen: the colour "color" and the float "alpha"
/// multiply into every vertex. Other properties are kept for the components that animate them.
/// A material is shared by every graphic that names it; a graphic that changes its own takes a
/// copy first. Loaded from "address.material.json": {"colors": {"color": "#rrggbb"}, "floats": {…}}.
class Material {
public:
    std::string address;
    std::string name;

    bool HasProperty(std::string_view property) const;
    std::optional<float> GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    std::optional<base::Color> GetColor(std::string_view property) const;
    void SetColor(std::string_view property, base::Color value);

    /// What the drawn colour is multiplied by.
    base::Color DrawTint() const;
    /// Changes with every change of a property: drawing caches compare it.
    std::uint64_t Stamp() const { return stamp; }

    /// A copy that can be changed without touching the others that share this one.
    std::shared_ptr<Material> Copy() const;

private:
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, base::Color, std::less<>> colors;
    std::uint64_t stamp = 1;
};

/// Reads a material file's bytes; null with an error in the log when they don't parse.
std::shared_ptr<Material> LoadMaterial(const std::string& path, const std::string& bytes);

}  // namespace engine
