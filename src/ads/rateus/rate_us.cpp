/*
 * Runs the rating prompt from the promotion's check to the review. The popup turns a star choice
 * into a step, and the rate button starts the review or opens a link, stores the running version
 * and raises the event that closes the popup. RateUsPromo later compares that stored version with
 * the running one. The in-app review runs as a routine on a separate object, so it does not depend
 * on the popup staying open.
 */
#include "ads/rateus/rate_us.h"

#include "base/log.h"
#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "framework/contracts/analytics_manager.h"
#include "framework/services/service_locator.h"
#include "framework/utils/hash_string.h"
#include "support/version/project_config.h"

namespace Vexmoor::Rateus {
namespace {

platform::IDevice* Device() { return engine::Application::Current().Platform().device; }

bool OnIPhone() {
    platform::IDevice* device = Device();
    return device != nullptr && device->PlatformName() == "iOS";
}

// Without an analytics service the event is dropped, so rating works without one.
void SendEvent(const char* key) {
    if (auto* analytics = ServiceLocator::Get<Analytics::IAnalyticsManager>(true)) analytics->CustomEvent(key, 0);
}

/// One answer of the review facility, awaited by the flow's routine.
class ReviewStep : public engine::IAsyncOperation {
public:
    bool IsDone() const override { return done; }
    void Finish(platform::IInAppReview::ReviewError e, platform::IInAppReview::ReviewInfo i = {}) {
        error = e;
        info = i;
        // Set last, so whoever sees the step done also finds its error and info filled in.
        done = true;
    }
    platform::IInAppReview::ReviewError error = platform::IInAppReview::ReviewError::None;
    platform::IInAppReview::ReviewInfo info;

private:
    bool done = false;
};

}  // namespace

InAppReviewBackend& InAppReviewBackend::Current() {
    return engine::Application::Current().State<InAppReviewBackend>();
}

std::string CurrentVersion() {
    platform::IDevice* device = Device();
    return device != nullptr ? device->ApplicationVersion() : std::string();
}

void RateUsPromo::Describe(engine::TypeBuilder<RateUsPromo>&) {}

// Compares for inequality, not order: after a click in 1.4 the promotion is held back in 1.4 and
// allowed in 1.5, or in an older version. With no stored key it is allowed.
bool RateUsPromo::CanBeShowed() {
    if (!engine::Prefs::HasKey(kLastVersionKey)) return true;
    return engine::Prefs::GetString(kLastVersionKey) != CurrentVersion();
}

void RateUsButton::Describe(engine::TypeBuilder<RateUsButton>& b) { b.Base<UI::ButtonClickListener>(); }

void RateUsButton::OnFirstFrame() {
    ButtonClickListener::OnFirstFrame();
    _projectConfig = ServiceLocator::Get<Support::ProjectConfig>(true);
}

void RateUsButton::OnButtonClick() {
    ButtonClickListener::OnButtonClick();
    const STORE store = StoreConstants::GetCurrentStore();
    if (store == STORE::GooglePlay) {
        InAppReviewFlow::Start(GetObject().Name());
    } else if (store != STORE::Appstore) {
        // Looked up again so that a click does not depend on the first frame having found the
        // configuration.
        if (!_projectConfig) _projectConfig = ServiceLocator::Get<Support::ProjectConfig>(true);
        const std::string link =
            _projectConfig ? StoreConstants::GetCurrentReviewAppLink(_projectConfig->AppID()) : std::string();
        if (link.empty()) {
            base::Log::Warning("Store {} has no app link", ToString(store));
        } else {
            Utils::UrlUtils::OpenURL(link, "_blank");
        }
    }
    // Stored whichever branch ran above, because the click itself counts as the answer.
    engine::Prefs::SetString(kLastVersionKey, CurrentVersion());
    // At once: a process that ends before its regular write must not ask again in this version.
    engine::Prefs::Save();
    SendEvent("vx_rateus_completed");
    // Raised last: the popup's handler closes the popup that holds this button, so the version is
    // already saved by then.
    ClickedEvent.Raise();
}

void RateUsPopup::Describe(engine::TypeBuilder<RateUsPopup>& b) {
    b.Base<UI::Popup>();
    b.Field("_rateUsButton", &RateUsPopup::_rateUsButton);
    b.Field("Steps", &RateUsPopup::Steps);
    b.Field("Stars", &RateUsPopup::Stars);
    b.Field("ChoisedStarColor", &RateUsPopup::ChoisedStarColor);
    b.Field("NotChoisedStarColor", &RateUsPopup::NotChoisedStarColor);
    b.Field("ReviewText", &RateUsPopup::ReviewText);
    b.Field("ReviewTexts", &RateUsPopup::ReviewTexts);
    b.Field("TutorialAnimator", &RateUsPopup::TutorialAnimator);
    b.Action<&RateUsPopup::StarChoised>("StarChoised");
    b.Action<&RateUsPopup::Rated>("Rated");
}

void RateUsPopup::OnFirstFrame() {
    Popup::OnFirstFrame();
    SendEvent("vx_rateus_show");
    if (OnIPhone()) {
        // Five stars stand in for a choice, since StarChoised ignores input on this platform;
        // FinalStep then picks step 2.
        _stars = 5;
        FinalStep();
    } else {
        ShowStep(0);
    }
    if (!_rateUsButton) return;
    // Subscribed before the click below, which raises ClickedEvent within the call; the other way
    // round the popup would miss it and stay open.
    _rateUsButton->ClickedEvent.Subscribe(GetLifetime(), [this] { Rated(); });
    const STORE store = StoreConstants::GetCurrentStore();
    if (store == STORE::Appstore || store == STORE::GooglePlay) _rateUsButton->OnButtonClick();
}

// At most one step object stays active. An index outside the list switches them all off.
void RateUsPopup::ShowStep(int step) {
    _step = step;
    for (std::size_t i = 0; i < Steps.size(); ++i) {
        if (engine::Object* object = Steps[i].Get()) object->SetActive(static_cast<int>(i) == step);
    }
}

// Three stars give step 3, four give step 2.
void RateUsPopup::FinalStep() { ShowStep(_stars < 4 ? 3 : 2); }

void RateUsPopup::StarChoised(int star) {
    if (OnIPhone()) return;
    _stars = star;
    if (TutorialAnimator) {
        const engine::AnimatorStateInfo state = TutorialAnimator->GetCurrentAnimatorStateInfo(0);
        // Restarts the current state at time 0, and speed 0 then holds it there, so the hint stops
        // in its starting pose once the player has chosen.
        TutorialAnimator->Play(state.name, 0, 0);
        TutorialAnimator->SetSpeed(0);
    }
    UpdateView();
    FinalStep();
}

// Three stars colour indexes 0 to 2 as chosen and take the text at index 2. The lower bound keeps
// a count of 0 from reading index -1; a count without a text leaves the old one.
void RateUsPopup::UpdateView() {
    for (std::size_t i = 0; i < Stars.size(); ++i) {
        if (engine::Image* star = Stars[i].Get()) {
            star->SetColor(static_cast<int>(i) < _stars ? ChoisedStarColor : NotChoisedStarColor);
        }
    }
    if (ReviewText && _stars >= 1 && static_cast<int>(ReviewTexts.size()) >= _stars) {
        ReviewText->SetText(ReviewTexts[static_cast<std::size_t>(_stars - 1)]);
    }
}

void RateUsPopup::Rated() { Close(); }

void InAppReviewFlow::Describe(engine::TypeBuilder<InAppReviewFlow>&) {}

// The new object has no other owner here: each way out of Run destroys it, and a new exit must do
// the same.
void InAppReviewFlow::Start(const std::string& buttonName) {
    engine::Object* object = engine::Object::Create("InAppReview");
    engine::Object::KeepAcrossSceneLoads(object);
    auto* flow = object->AddComponent<InAppReviewFlow>();
    flow->StartRoutine(flow->Run(buttonName));
}

// The name is taken by value because the routine goes on after Start has returned and its
// reference may be gone.
engine::Routine InAppReviewFlow::Run(std::string buttonName) {
    platform::IInAppReview* review = InAppReviewBackend::Current().review;
    // Shared with the callback, so a late answer still has a valid step to write to even if the
    // routine has gone.
    auto request = std::make_shared<ReviewStep>();
    if (review != nullptr) {
        review->RequestReviewFlow([request](platform::IInAppReview::ReviewError error,
                                            platform::IInAppReview::ReviewInfo info) { request->Finish(error, info); });
    } else {
        // A device without a review facility takes the ordinary error path, which returns before
        // review is used again below.
        request->Finish(platform::IInAppReview::ReviewError::StoreUnavailable);
    }
    const engine::WaitFor requested{request.get()};
    co_await requested;
    if (request->error != platform::IInAppReview::ReviewError::None) {
        base::Log::Error("RateUsButton on {} error with request review info.\n{}", buttonName,
                         platform::ReviewErrorName(request->error));
        engine::Object::Destroy(&GetObject());
        co_return;
    }
    // A second step is needed, as the first is already done and waiting on it would not wait for
    // the launch.
    auto launch = std::make_shared<ReviewStep>();
    review->LaunchReviewFlow(request->info,
                             [launch](platform::IInAppReview::ReviewError error) { launch->Finish(error); });
    const engine::WaitFor launched{launch.get()};
    co_await launched;
    if (launch->error != platform::IInAppReview::ReviewError::None) {
        base::Log::Error("RateUsButton on {} error with launch review flow.\n{}", buttonName,
                         platform::ReviewErrorName(launch->error));
        engine::Object::Destroy(&GetObject());
        co_return;
    }
    co_await engine::NextFrame{};
    engine::Object::Destroy(&GetObject());
}

}  // namespace Vexmoor::Rateus
