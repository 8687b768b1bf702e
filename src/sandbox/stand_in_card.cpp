#include "sandbox/stand_in_card.h"

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace sandbox {

void FitCardToWindow(engine::Object& root, std::string_view cardPath) {
    auto* scaler = root.GetComponent<engine::CanvasScaler>();
    const engine::Object* card = root.Find(cardPath);
    if (scaler == nullptr || card == nullptr || card->Rect() == nullptr || !engine::Application::Exists()) return;
    const auto& app = engine::Application::Current();
    const auto width = static_cast<float>(app.ScreenWidth()), height = static_cast<float>(app.ScreenHeight());
    constexpr float kDrawnBlend = 0.5f;
    scaler->matchWidthOrHeight = kDrawnBlend;
    if (card->Rect()->SizeDelta().y * scaler->ScaleFor(width, height) > height) scaler->matchWidthOrHeight = 1.0f;
}

}  // namespace sandbox
