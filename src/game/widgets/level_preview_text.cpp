/*
 * Lets the base text build its quads, then moves each one onto a circle; a second component scales
 * an object to stay inside its parent. The text keeps each quad's size but drops the place the
 * base layout gave it. The scaler remembers the sizes it last fitted, and its late step refits
 * only when one of them differs.
 */
#include "game/widgets/level_preview_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/text.h"

namespace Glyphweave {

void LevelPreviewText::Describe(engine::TypeBuilder<LevelPreviewText>& b) {
    b.Base<engine::Text>();
    b.Field("radius", &LevelPreviewText::radius);
}

void LevelPreviewText::PopulateMesh(engine::MeshBuffer& mesh) {
    engine::Text::PopulateMesh(mesh);
    const std::size_t characters = base::CodePointCount(GetText());
    // Also keeps a zero count out of the division below.
    if (characters == 0) return;
    const float step = 360.0f / static_cast<float>(characters);
    // Each drawn character is one quad of four vertices: bottom left, top left, top right, bottom right.
    const std::size_t quads = mesh.vertices.size() / 4;
    for (std::size_t k = 0; k < quads; ++k) {
        engine::MeshVertex* quad = &mesh.vertices[k * 4];
        // With four characters the step is 90, so quad 1 is centred at (-radius, 0), to the left.
        const float angle = static_cast<float>(k) * step * std::numbers::pi_v<float> / 180.0f;
        const base::Vec2 centre{-radius * std::sin(angle), radius * std::cos(angle)};
        // Both halves are measured before any corner is overwritten.
        const float halfWidth = std::abs(quad[3].position.x - quad[0].position.x) / 2;
        const float halfHeight = std::abs(quad[1].position.y - quad[0].position.y) / 2;
        quad[0].position = {centre.x - halfWidth, centre.y - halfHeight};
        quad[1].position = {centre.x - halfWidth, centre.y + halfHeight};
        quad[2].position = {centre.x + halfWidth, centre.y + halfHeight};
        quad[3].position = {centre.x + halfWidth, centre.y - halfHeight};
    }
}

void ScaleToFit::OnLateFrame() {
    const engine::RectTransform* own = RectT();
    const engine::Object* parent = GetObject().Parent();
    if (own == nullptr || parent == nullptr || parent->Rect() == nullptr) return;
    const base::Rect r = own->Rect(), p = parent->Rect()->Rect();
    if (base::Vec2{r.width, r.height} == lastSize && base::Vec2{p.width, p.height} == lastParentSize) return;
    Fit();
}

void ScaleToFit::Fit() {
    engine::RectTransform* own = RectT();
    const engine::Object* parent = GetObject().Parent();
    if (own == nullptr || parent == nullptr || parent->Rect() == nullptr) return;
    const base::Rect r = own->Rect(), p = parent->Rect()->Rect();
    // Stored even when the rectangle is empty, so that OnLateFrame waits for a new size instead of
    // calling Fit every frame.
    lastSize = {r.width, r.height};
    lastParentSize = {p.width, p.height};
    if (r.width <= 0 || r.height <= 0) return;
    // A 200 by 50 object in a 100 by 100 parent gets min(1, 0.5, 2) = 0.5.
    const float scale = std::min({1.0f, p.width / r.width, p.height / r.height});
    own->SetLocalScale({scale, scale, 1});
}

}  // namespace Glyphweave
