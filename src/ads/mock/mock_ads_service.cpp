#include "ads/mock/mock_ads_service.h"

#include "base/log.h"
#include "engine/ui/canvas.h"
#include "fmt/format.h"

namespace Vexmoor::Ads::Mock {

void MockAdsUI::Describe(engine::TypeBuilder<MockAdsUI>& b) {
    b.Field("_label", &MockAdsUI::_label);
    b.Field("_closeButton", &MockAdsUI::_closeButton);
    b.Field("_showDelay", &MockAdsUI::_showDelay);
    b.Field("simulateFailure", &MockAdsUI::simulateFailure);
}

void MockAdsUI::OnCreated() {
    // The screen is copied to the top of the scene, where only a canvas of its own draws it.
    if (GetComponent<engine::Canvas>() == nullptr) GetObject().AddComponent<engine::Canvas>();
    // Hidden until AfterDelay brings it up, so the advert cannot be closed early.
    if (_closeButton) _closeButton->GetObject().SetActive(false);
}

// Keeps the two endings for later, but runs `onShow` before returning: the caller hears of the
// showing before the delay begins.
void MockAdsUI::StartShow(const std::string& label, std::function<void()> onFailure, std::function<void()> onShow,
                          std::function<void()> onClose) {
    _onCloseCallback = std::move(onClose);
    _onFailure = std::move(onFailure);
    if (_label) _label->SetText(label);
    if (onShow) onShow();
    Invoke(_showDelay, [this] { AfterDelay(); });
}

void MockAdsUI::AfterDelay() {
    if (simulateFailure) {
        // Set before the callback runs, so that a close arriving afterwards is ignored and the
        // advert ends only once.
        ended = true;
        if (_onFailure) _onFailure();
        engine::Object::Destroy(&GetObject());
        return;
    }
    if (!_closeButton) return;
    _closeButton->GetObject().SetActive(true);
    // The listener is tied to this screen's lifetime, so it does not outlast the object that
    // `this` points to.
    _closeButton->AddListener(GetLifetime(), [this] { OnCloseAdsClick(); });
}

void MockAdsUI::OnCloseAdsClick() {
    // A second click before the screen is gone must not report the close twice.
    if (ended) return;
    ended = true;
    if (_onCloseCallback) _onCloseCallback();
    engine::Object::Destroy(&GetObject());
}

void MockAdsService::Describe(engine::TypeBuilder<MockAdsService>& b) {
    b.Base<Service>();
    b.Attribute(BindAs<IAdsManager>());
    b.Field("_simulateFailureAds", &MockAdsService::_simulateFailureAds);
    b.Field("_mockAdsUITemplate", &MockAdsService::_mockAdsUITemplate);
}

void MockAdsService::OnCreated() {
    if (_mockAdsUITemplate) _mockAdsUITemplate->GetObject().SetActive(false);
}

void MockAdsService::Load() {
    Service::Load();
    base::Log::Info("MockAdsService: Loaded");
}

MockAdsUI* MockAdsService::MakeScreen() {
    if (!_mockAdsUITemplate) {
        base::Log::Warning("MockAdsService: no advert screen template is set; the advert ends at once");
        return nullptr;
    }
    engine::Object* copy = engine::Object::Instantiate(_mockAdsUITemplate->GetObject(), nullptr);
    // The template was switched off in OnCreated, so its copy has to be switched on.
    copy->SetActive(true);
    return copy->GetComponent<MockAdsUI>();
}

void MockAdsService::ShowInterstitial(PLACE adsPlaceName, Callback onShowed, Callback onClosed) {
    // A request made while an advert is up is dropped without a word: neither callback runs and no
    // event is raised.
    if (_isAdsShowed) return;
    _isAdsShowed = true;
    auto shown = [this, onShowed] {
        if (onShowed) onShowed();
        InterstitialShowed.Raise();
    };
    // The caller's callback runs while the flag is still set, so an advert requested from inside
    // it is dropped; listeners of InterstitialClosed find the flag cleared and can ask for the
    // next one.
    auto closed = [this, onClosed] {
        if (onClosed) onClosed();
        _isAdsShowed = false;
        InterstitialClosed.Raise();
    };
    MockAdsUI* screen = MakeScreen();
    if (screen == nullptr) {
        // With no screen the caller hears only of the close; `onShowed` and InterstitialShowed are
        // left out.
        closed();
        return;
    }
    // A screen told to fail ends as a close: its caller still hears of the end.
    screen->StartShow(fmt::format("Interstitial ads, place:{}", ToString(adsPlaceName)), closed, shown, closed);
}

void MockAdsService::ShowRewarded(PLACE adsPlaceName, const std::string& customReward, Callback onSuccess,
                                  Callback onFailure) {
    if (_isAdsShowed) return;
    _isAdsShowed = true;
    // Same order as for an interstitial: the callback first, then the flag, then the event.
    auto failed = [this, adsPlaceName, onFailure] {
        if (onFailure) onFailure();
        _isAdsShowed = false;
        RewardErrorShowed.Raise(adsPlaceName);
    };
    MockAdsUI* screen = MakeScreen();
    if (screen == nullptr) {
        failed();
        return;
    }
    // Must be set on the copy before its delay runs out, when AfterDelay reads it to choose
    // between failure and close button.
    screen->simulateFailure = _simulateFailureAds;
    screen->StartShow(
        fmt::format("Rewards ads, place:{}", ToString(adsPlaceName)), failed,
        [this, adsPlaceName] { RewardStarted.Raise(adsPlaceName); },
        [this, adsPlaceName, customReward, onSuccess] {
            // Closing the screen is what earns the reward. `customReward` was captured by value,
            // as the caller's string may be gone by the time the player closes the advert.
            if (onSuccess) onSuccess();
            _isAdsShowed = false;
            RewardCompleted.Raise(adsPlaceName, customReward);
        });
}

}  // namespace Vexmoor::Ads::Mock
