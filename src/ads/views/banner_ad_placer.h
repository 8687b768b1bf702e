#pragma once

#include "engine/core/object.h"
#include "framework/contracts/ads_manager.h"
#include "ui/widgets/screen_safe_area_container.h"

namespace Vexmoor::Ads {

/// Shows its placement's banner while it is enabled, in place of the banner that was showing, and
/// puts that one back when it is disabled.
class BannerAdPlacer : public engine::Component {
public:
    PLACE Place = PLACE::Loading;

    void OnEnabled() override;
    void OnDisabled() override { Hide(); }
    /// Once per enabling.
    void Hide();

    static void Describe(engine::TypeBuilder<BannerAdPlacer>& b);

private:
    engine::Ref<IAdsManager> adsManager;
    bool _hided = false;
    bool _rememberedBanner = false;
    PLACE _rememberedBannerAdsPlace = PLACE::Loading;
};

/// An overlay over the game while a rewarded advert runs.
class AdsSpinner : public engine::Component {
public:
    /// The overlay; its own object when unset.
    engine::Ref<engine::Object> SpinnerHideObject;

    void OnFirstFrame() override;
    void OnDestroyed() override;

    static void Describe(engine::TypeBuilder<AdsSpinner>& b);

private:
    void SetShown(bool shown);
    engine::Ref<IAdsManager> adsManager;
};

/// Legacy: a safe-area container by an older name; it fits itself exactly as its base does.
class AdsShifter : public UI::ScreenSafeAreaContainer {
public:
    /// The authors saw the note that ScreenSafeAreaContainer is to be used instead.
    bool _iSeeThisWarning = false;
    static void Describe(engine::TypeBuilder<AdsShifter>& b);
};

}  // namespace Vexmoor::Ads
