#include "framework/utils/engine_extensions.h"

#include <algorithm>

#include "base/log.h"
#include "engine/ui/layout.h"

namespace Vexmoor {

void ComponentExtension::WarnSlowSearch(const char* name) {
    base::Log::Warning("{} may decrease perfomance! Only for use inEditor mode.", name);
}

bool EngineExtensions::IsInLayerMask(std::int32_t layerMask, int layer) {
    const int bit = ((layer % 32) + 32) % 32;
    return (static_cast<std::uint32_t>(layerMask) >> bit & 1u) != 0;
}

int EngineExtensions::LayerMaskToLayer(std::int32_t layerMask) {
    if (layerMask <= 0) return -1;
    int highest = -1;
    for (int bit = 0; bit < 31; ++bit) {
        if ((layerMask >> bit) & 1) highest = bit;
    }
    return highest;
}

namespace {
bool Excluded(const engine::Object* child, const std::vector<engine::Object*>* exclude) {
    return exclude != nullptr && std::find(exclude->begin(), exclude->end(), child) != exclude->end();
}
}  // namespace

void EngineExtensions::DestroyChildren(engine::Object& parent, const std::vector<engine::Object*>* exclude) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        engine::Object* child = parent.Child(i);
        if (!Excluded(child, exclude)) engine::Object::Destroy(child);
    }
    engine::LayoutPass::RunPass();
}

void EngineExtensions::DestroyChildrenImmediate(engine::Object& parent, const std::vector<engine::Object*>* exclude) {
    std::vector<engine::Object*> snapshot;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) snapshot.push_back(parent.Child(i));
    for (engine::Object* child : snapshot) {
        if (!Excluded(child, exclude)) engine::Object::Destroy(child);
    }
}

void EngineExtensions::SetAlpha(engine::Image& image, float alpha) { image.SetColor(image.Color().WithAlpha(alpha)); }

void EngineExtensions::SetLayerRecursively(engine::Object& object, int layer) {
    object.SetLayer(layer);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) SetLayerRecursively(*object.Child(i), layer);
}

}  // namespace Vexmoor
