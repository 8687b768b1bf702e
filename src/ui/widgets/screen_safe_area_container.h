#pragma once

#include "base/math.h"
#include "engine/core/object.h"
#include "framework/contracts/ads_manager.h"

namespace Vexmoor::UI {

/// Fits its rectangle to the screen's safe area less the advert banners, and fits again whenever the
/// advert service reports that the banners changed or the screen changes size.
class ScreenSafeAreaContainer : public engine::Component {
public:
    void UpdateSafeArea();
    /// Anchors the rectangle to the area, given in screen pixels with the origin at the bottom left.
    void ApplySafeArea(base::Rect area);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    static void Describe(engine::TypeBuilder<ScreenSafeAreaContainer>& b);

protected:
    engine::Ref<Ads::IAdsManager> _adsManager;
    bool _adsBannerAffect = true;
    base::Rect _lastSafeArea;
    engine::Ref<engine::RectTransform> _panelComponent;

private:
    static constexpr int kAdsLookupAttempts = 10;
    int _fittedWidth = 0, _fittedHeight = 0;  // the screen, in pixels, that the anchors were worked out for
    engine::Routine FindAdsManager();
};

}  // namespace Vexmoor::UI
