#include "ui/widgets/screen_safe_area_container.h"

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

void ScreenSafeAreaContainer::UpdateSafeArea() {
    base::Rect r = engine::Screen::SafeArea();
    Ads::IAdsManager* ads = _adsManager.Get();
    if (ads != nullptr && _adsBannerAffect) {
        if (const auto offsets = ads->GetBannerOffsets()) {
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
}

}  // namespace Vexmoor::UI
