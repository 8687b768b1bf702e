#include "sandbox/sandbox_in_app_review.h"

#include <algorithm>

#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "fmt/format.h"

namespace sandbox {
namespace {

constexpr int kStars = 5;
constexpr base::Color kChosen = base::Color::FromRgba8(0xf2, 0xa5, 0x41);
constexpr base::Color kNotChosen = base::Color::FromRgba8(0xd9, 0xc2, 0xb6);

engine::Button* ButtonAt(engine::Object& root, std::string_view path) {
    engine::Object* found = root.Find(path);
    return found ? found->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void SandboxReviewSheet::Describe(engine::TypeBuilder<SandboxReviewSheet>&) {}

void SandboxReviewSheet::OnFirstFrame() {
    for (int star = 1; star <= kStars; ++star) {
        if (auto* button = ButtonAt(GetObject(), fmt::format("Sheet/Stars/Star{}", star))) {
            button->AddListener(GetLifetime(), [this, star] { Choose(star); });
        }
    }
    if (auto* submit = ButtonAt(GetObject(), "Sheet/Submit")) submit->AddListener(GetLifetime(), [this] { Answer(chosen); });
    if (auto* notNow = ButtonAt(GetObject(), "Sheet/NotNow")) notNow->AddListener(GetLifetime(), [this] { Answer(0); });
    ShowState();
}

void SandboxReviewSheet::Choose(int stars) {
    if (answered) return;
    chosen = std::clamp(stars, 1, kStars);
    ShowState();
}

void SandboxReviewSheet::Answer(int stars) {
    if (answered) return;
    answered = true;
    engine::Object::Destroy(&GetObject());
    if (onAnswered) onAnswered(stars);
}

void SandboxReviewSheet::ShowState() {
    for (int star = 1; star <= kStars; ++star) {
        engine::Object* found = GetObject().Find(fmt::format("Sheet/Stars/Star{}/Shape", star));
        if (auto* image = found ? found->GetComponent<engine::Image>() : nullptr) {
            image->SetColor(star <= chosen ? kChosen : kNotChosen);
        }
    }
    if (auto* submit = ButtonAt(GetObject(), "Sheet/Submit")) submit->SetInteractable(chosen > 0);
}

void SandboxInAppReview::RequestReviewFlow(std::function<void(ReviewError, ReviewInfo)> done) {
    ++requests;
    answers.Answer(
        rules.request, [this, done] { done(ReviewError::None, ReviewInfo{++lastInfo}); },
        [done] { done(ReviewError::RequestFailed, {}); });
}

void SandboxInAppReview::LaunchReviewFlow(ReviewInfo info, std::function<void(ReviewError)> done) {
    if (info.id == 0 || info.id != lastInfo || sheet) {
        done(ReviewError::LaunchFailed);
        return;
    }
    // Offline, as a store does when it will not ask now, the flow ends without a sheet or an error.
    platform::IDevice* device = engine::Application::Current().Platform().device;
    if (device != nullptr && !device->IsInternetReachable()) {
        done(ReviewError::None);
        return;
    }
    answers.Answer(
        rules.launch,
        [this, done] {
            engine::Object* made = engine::Assets::Current().Instantiate(kSheetTemplate);
            if (made == nullptr) {
                base::Log::Warning("Simulated review: the sheet {} is missing", kSheetTemplate);
                done(ReviewError::LaunchFailed);
                return;
            }
            auto* ticker = made->AddComponent<SandboxReviewSheet>();
            ticker->onAnswered = [this, done](int stars) {
                last = {true, stars};
                sheet = nullptr;
                done(ReviewError::None);
            };
            made->SetActive(true);
            sheet = made;
        },
        [done] { done(ReviewError::LaunchFailed); });
}

}  // namespace sandbox
