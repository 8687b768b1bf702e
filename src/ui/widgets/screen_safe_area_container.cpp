#include "ui/widgets/screen_safe_area_container.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/ui/screen.h"

namespace Vexmoor::UI {

void ScreenSafeAreaContainer::Describe(engine::TypeBuilder<ScreenSafeAreaContainer>& b) {
    b.Field("_adsBannerAffect", &ScreenSafeAreaContainer::_adsBannerAffect);
}

void ScreenSafeAreaContainer::OnCreated() {
    _panelComponent = RectT();
    UpdateSafeArea();
}

void ScreenSafeAreaContainer::OnEnabled() {
    if (!_adsBannerAffect) {
        UpdateSafeArea();
        return;
    }
    StartRoutine(FindAdsManager());
}

void ScreenSafeAreaContainer::OnDisabled() {
    if (Ads::IAdsManager* ads = _adsManager.Get()) ads->RectChanged.Unsubscribe(GetLifetime());
}

void ScreenSafeAreaContainer::OnFrame() {
    // A resized window or a turned device: the same area in pixels is another share of the
    // screen, and a banner of fixed height too.
    if (engine::Screen::Width() == _fittedWidth && engine::Screen::Height() == _fittedHeight) return;
    _lastSafeArea = {};
    UpdateSafeArea();
}

engine::Routine ScreenSafeAreaContainer::FindAdsManager() {
    for (int attempt = 0; attempt < kAdsLookupAttempts; ++attempt) {
        if (Ads::IAdsManager* ads = ServiceLocator::Get<Ads::IAdsManager>(true)) {
            _adsManager = ads;
            ads->RectChanged.Subscribe(GetLifetime(), [this] { UpdateSafeArea(); });
            UpdateSafeArea();
            co_return;
        }
        // Scaled time: the search rests while a popup has frozen the game.
        co_await engine::WaitSeconds{1.0};
    }
}

namespace {

using engine::InEditor;

/// The authoring tool shows a tall phone's cut-outs on any screen of that shape, so the layout can
/// be judged without the device.
base::Rect WithSimulatedCutOut(base::Rect r) {
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    const int longSide = std::max(width, height), shortSide = std::min(width, height);
    if (shortSide <= 0 || longSide / shortSide <= 1) return r;
    constexpr float kCutOut = 75;
    if (width > height) {
        r.x += kCutOut;
        r.width -= 2 * kCutOut;
    } else {
        r.height -= kCutOut;
    }
    r.y += kCutOut;
    r.height -= kCutOut;
    return r;
}

}  // namespace

void ScreenSafeAreaContainer::UpdateSafeArea() {
    base::Rect r = engine::Screen::SafeArea();
    if (InEditor()) r = WithSimulatedCutOut(r);
    Ads::IAdsManager* ads = _adsManager.Get();
    if (ads != nullptr && _adsBannerAffect) {
        auto offsets = ads->GetBannerOffsets();
        if (offsets && InEditor()) {
            // A banner of fixed height at the bottom, so layouts are judged against one in the tool.
            const auto bottom = static_cast<std::int32_t>(std::floor(engine::Screen::Dpi() / 160.0f * 155.0f));
            *offsets = {{Ads::BANNER_POS::TOP, 0}, {Ads::BANNER_POS::BOTTOM, bottom}};
        }
        if (offsets) {
            if (const auto top = offsets->find(Ads::BANNER_POS::TOP); top != offsets->end()) {
                r.height -= static_cast<float>(top->second);
            }
            if (const auto bottom = offsets->find(Ads::BANNER_POS::BOTTOM); bottom != offsets->end()) {
                r.y += static_cast<float>(bottom->second);
                r.height -= static_cast<float>(bottom->second);
            }
        }
    }
    if (r != _lastSafeArea) ApplySafeArea(r);
}

void ScreenSafeAreaContainer::ApplySafeArea(base::Rect area) {
    engine::RectTransform* rect = _panelComponent.Get();
    if (rect == nullptr) return;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    if (width <= 0 || height <= 0) return;
    rect->SetAnchors({area.x / width, area.y / height},
                     {(area.x + area.width) / width, (area.y + area.height) / height});
    _lastSafeArea = area;
    _fittedWidth = engine::Screen::Width();
    _fittedHeight = engine::Screen::Height();
}

}  // namespace Vexmoor::UI
