#include "ui/widgets/screen_fitters.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "framework/utils/screen_utility.h"

namespace Vexmoor::UI {

void AdaptiveSize::Describe(engine::TypeBuilder<AdaptiveSize>& b) {
    b.Field("_sizeOnSmallScreen", &AdaptiveSize::_sizeOnSmallScreen);
    b.Field("_sizeOnBigScreen", &AdaptiveSize::_sizeOnBigScreen);
}

void AdaptiveSize::OnFirstFrame() {
    const float s = Utils::ScreenUtility::IsTablet() ? _sizeOnBigScreen : _sizeOnSmallScreen;
    GetTransform().SetLocalScale({s, s, s});
}

void FitInsideParent::Describe(engine::TypeBuilder<FitInsideParent>& b) {
    b.Field("margin", &FitInsideParent::margin);
    b.Field("heightShare", &FitInsideParent::heightShare);
    b.Field("landscapeWidthShare", &FitInsideParent::landscapeWidthShare);
    b.Field("landscapeHeightShare", &FitInsideParent::landscapeHeightShare);
}

void FitInsideParent::OnLateFrame() {
    const engine::RectTransform* rect = RectT();
    const engine::Object* parentObject = GetObject().Parent();
    if (rect == nullptr || parentObject == nullptr || parentObject->Rect() == nullptr) return;
    const base::Rect own = rect->Rect();
    const base::Rect parent = parentObject->Rect()->Rect();
    if (own.width <= 0 || own.height <= 0) return;
    float scale = std::min({1.0f, (parent.width - 2 * margin) / own.width, (parent.height - 2 * margin) / own.height});
    const bool landscape = parent.width > parent.height;
    const float widthLimit = landscape ? landscapeWidthShare : 0;
    const float heightLimit = landscape ? landscapeHeightShare : heightShare;
    if (widthLimit > 0) scale = std::min(scale, widthLimit * parent.width / own.width);
    if (heightLimit > 0) scale = std::min(scale, heightLimit * parent.height / own.height);
    if (scale <= 0 || std::abs(GetTransform().LocalScale().x - scale) < 1e-4f) return;
    GetTransform().SetLocalScale({scale, scale, 1});
}

void CanvasCameraFinder::OnFirstFrame() {
    engine::SceneManager::Current().ActiveSceneChanged().Subscribe(
        GetLifetime(), [this](engine::Scene*, engine::Scene&) { BindCamera(); });
    BindCamera();
}

void CanvasCameraFinder::OnDestroyed() { engine::SceneManager::Current().ActiveSceneChanged().Unsubscribe(GetLifetime()); }

void CanvasCameraFinder::BindCamera() {
    if (engine::Canvas* canvas = GetComponent<engine::Canvas>()) canvas->SetWorldCamera(engine::Camera::Main());
}

void EventSystemDragThresholdNormaliser::OnFirstFrame() {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (events == nullptr) return;
    const int threshold = events->PixelDragThreshold();
    const int scaled = static_cast<int>(engine::Screen::Dpi() * static_cast<float>(threshold) / MediumScreenSideDevicesDpi);
    events->SetPixelDragThreshold(std::max(threshold, scaled));
    base::Log::Info("Current event system drag: {}", events->PixelDragThreshold());
}

}  // namespace Vexmoor::UI
