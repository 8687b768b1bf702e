/*
 * Stores named float and colour properties, derives the draw tint from two of them, and builds
 * materials from JSON text. Both setters replace the material's stamp with a fresh number from one
 * counter, so a cache that holds an old stamp sees the change. LoadMaterial fills a new material
 * through those same setters and hands it over only if no read error was recorded.
 */
#include "engine/render/material.h"

#include "base/json.h"
#include "base/log.h"
#include "engine/records/describe.h"

namespace engine {
namespace {

// Stamps are unique across materials, so a graphic that swaps one material for another redraws.
std::uint64_t NextStamp() {
    static std::uint64_t next = 1;
    // The first number given out is 2, because a material whose properties were never set holds 1.
    return ++next;
}

}  // namespace

bool Material::HasProperty(std::string_view property) const {
    return floats.find(property) != floats.end() || colors.find(property) != colors.end();
}

std::optional<float> Material::GetFloat(std::string_view property) const {
    const auto found = floats.find(property);
    return found == floats.end() ? std::nullopt : std::optional<float>(found->second);
}

void Material::SetFloat(std::string_view property, float value) {
    floats.insert_or_assign(std::string(property), value);
    stamp = NextStamp();
}

std::optional<base::Color> Material::GetColor(std::string_view property) const {
    const auto found = colors.find(property);
    return found == colors.end() ? std::nullopt : std::optional<base::Color>(found->second);
}

void Material::SetColor(std::string_view property, base::Color value) {
    colors.insert_or_assign(std::string(property), value);
    stamp = NextStamp();
}

base::Color Material::DrawTint() const {
    base::Color tint = GetColor("color").value_or(base::Color::White());
    // The float scales the colour's own alpha: a colour with alpha 0.5 and an "alpha" of 0.5 draw
    // at 0.25. Clamping means that 3.0 counts as 1, so the float can fade a colour but never make
    // it more opaque.
    tint.a *= base::Clamp01(GetFloat("alpha").value_or(1.0F));
    return tint;
}

std::shared_ptr<Material> Material::Copy() const {
    auto copy = std::make_shared<Material>(*this);
    // The copied stamp would equal the source's, and a graphic that swaps one for the other
    // wouldn't redraw.
    copy->stamp = NextStamp();
    return copy;
}

std::shared_ptr<Material> LoadMaterial(const std::string& path, const std::string& bytes) {
    const auto json = base::Json::Parse(bytes);
    if (!json || !json->IsObject()) {
        base::Log::Error("Material {}: expected a JSON object", path);
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    material->name = json->Find("name") && json->Find("name")->IsString() ? json->Find("name")->AsString() : path;
    ReadContext context;
    context.file = path;
    if (const base::Json* floats = json->Find("floats"); floats && floats->IsObject()) {
        for (const auto& [key, value] : floats->Members()) {
            // A value that isn't a number is skipped without an error, while colours report
            // through the context.
            if (value.IsNumber()) material->SetFloat(key, static_cast<float>(value.AsDouble()));
        }
    }
    if (const base::Json* colors = json->Find("colors"); colors && colors->IsObject()) {
        for (const auto& [key, value] : colors->Members()) {
            base::Color color;
            FieldCodec<base::Color>::Read(color, value, context);
            material->SetColor(key, color);
        }
    }
    // One error discards the whole material, with the properties already read.
    return context.HasErrors() ? nullptr : material;
}

}  // namespace engine
