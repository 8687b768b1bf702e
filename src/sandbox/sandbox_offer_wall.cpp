/*
 * Runs a simulated offer wall whose earnings pass through one counter, owed. The game calls Start,
 * asks for a wall, and gives the advert it is offered to StartAdvert, which puts up a
 * SandboxOfferWallScreen. Completing the offer there adds to owed, and the next successful
 * RequestCurrency reports that sum and clears it. Both changes are written to the file, from which
 * the constructor restores them on the next run.
 */
#include "sandbox/sandbox_offer_wall.h"

#include <algorithm>

#include "base/json.h"
#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "fmt/format.h"

namespace sandbox {
namespace {

void SetText(engine::Object& root, std::string_view path, const std::string& text) {
    engine::Object* found = root.Find(path);
    if (auto* label = found ? found->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

// Null when the object or its Button is missing; both callers then skip the button.
engine::Button* ButtonAt(engine::Object& root, std::string_view path) {
    engine::Object* found = root.Find(path);
    return found ? found->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void SandboxOfferWallScreen::Describe(engine::TypeBuilder<SandboxOfferWallScreen>& b) { b.Base<StandInCard>(); }

void SandboxOfferWallScreen::OnFirstFrame() {
    StandInCard::OnFirstFrame();
    if (auto* complete = ButtonAt(GetObject(), "Card/Offers/Offer0/Complete")) {
        complete->AddListener(GetLifetime(), [this] { Complete(); });
    }
    ShowState();
}

void SandboxOfferWallScreen::Complete() {
    // A tap counts once, and not after the card has closed. The flag also starts true when the
    // offer was completed on an earlier visit.
    if (completed || Closed()) return;
    completed = true;
    ShowState();
    if (onCompleted) onCompleted();
}

// Redraws everything from reward and completed, so it can be called again after either changes.
void SandboxOfferWallScreen::ShowState() {
    SetText(GetObject(), "Card/Offers/Offer0/Reward", fmt::format("{} coins", reward));
    SetText(GetObject(), "Card/Offers/Offer0/Complete/Label", completed ? "Done" : "Complete");
    if (auto* complete = ButtonAt(GetObject(), "Card/Offers/Offer0/Complete")) complete->SetInteractable(!completed);
    SetText(GetObject(), "Card/Status",
            completed ? fmt::format("Offer completed: its {} coins come when you close the wall.", reward)
                      : "Complete the first offer to earn its coins.");
}

void SandboxOfferNotice::Describe(engine::TypeBuilder<SandboxOfferNotice>&) {}

void SandboxOfferNotice::OnFirstFrame() {
    // Removes the whole notice object, not just this component, after three real seconds.
    InvokeRealtime(kSeconds, [this] { engine::Object::Destroy(&GetObject()); });
}

void SandboxOfferWall::ShowNotice(int coins) {
    engine::Object* made = engine::Assets::Current().Instantiate(kNoticeTemplate);
    // A missing template costs only the notice: RequestCurrency still reports the coins.
    if (made == nullptr) return;
    SetText(*made, "Strip/Label", fmt::format("Simulated offer wall: +{} coins", coins));
    made->AddComponent<SandboxOfferNotice>();
    made->SetActive(true);
}

// Without files, or when the text is missing or is not a JSON object, the wall starts fresh: offer
// open, nothing owed. Each field is also checked by itself, so one of the wrong type keeps its
// default while the other is still read.
SandboxOfferWall::SandboxOfferWall(LateAnswers& answers_, platform::IFileSystem* files_, std::string path_)
    : answers(answers_), files(files_), path(std::move(path_)) {
    const auto text = files != nullptr ? files->ReadFile(path) : std::nullopt;
    const auto kept = text ? base::Json::Parse(*text) : std::nullopt;
    if (!kept || !kept->IsObject()) return;
    if (const base::Json* done = kept->Find("completed")) offerCompleted = done->IsBool() && done->AsBool();
    if (const base::Json* due = kept->Find("owed"); due != nullptr && due->IsNumber()) {
        // A negative amount becomes 0, so a stored -5 cannot be reported as a loss of coins.
        owed = static_cast<int>(std::max<std::int64_t>(0, due->AsInt()));
    }
}

// Writes both values together, so call it after either one changes.
void SandboxOfferWall::Remember() {
    if (files == nullptr) return;
    base::Json kept = base::Json::MakeObject();
    kept.Set("completed", offerCompleted);
    kept.Set("owed", owed);
    files->WriteFileLater(path, kept.Dump(), nullptr);
}

bool SandboxOfferWall::Online() {
    platform::IDevice* device = engine::Application::Current().Platform().device;
    // Having no device service counts as online.
    return device == nullptr || device->IsInternetReachable();
}

int SandboxOfferWall::Subscribe(Callbacks callbacks) {
    const int key = nextKey++;
    subscribers.emplace(key, std::move(callbacks));
    return key;
}

void SandboxOfferWall::Start(const std::string& appId, const std::string& securityToken) {
    // With either value empty, subscribers hear nativeError and started is not set. Until a valid
    // Start, requests for currency or a wall return without any callback.
    if (appId.empty() || securityToken.empty()) {
        Each([](const Callbacks& c) {
            if (c.nativeError) c.nativeError("the app id or the security token is missing");
        });
        return;
    }
    started = true;
}

void SandboxOfferWall::RequestCurrency(bool showOwnNoticeOnReward) {
    if (!started) return;
    answers.Answer(
        Online() ? rules.currency : AnswerRule::Fail(),
        [this, showOwnNoticeOnReward] {
            // Has to come before owed is cleared, as the notice shows that amount.
            if (showOwnNoticeOnReward && owed > 0) ShowNotice(owed);
            CurrencyResponse response;
            response.deltaOfCoins = owed;
            response.latestTransactionId = fmt::format("simulated-{}", ++transactions);
            response.currencyId = kCurrencyId;
            response.currencyName = kCurrencyId;
            response.isDefault = true;
            // Cleared and saved before subscribers are called, so that one asking again at once is
            // not paid twice. After an offer of 150, the first answer reports 150 and the next 0.
            // The failure branch leaves owed alone, so the coins wait for a later request.
            owed = 0;
            Remember();
            Each([&](const Callbacks& c) {
                if (c.currencyReceived) c.currencyReceived(response);
            });
        },
        [this] {
            const CurrencyError error{"NetworkError", "-1", "the simulated currency server cannot be reached"};
            Each([&](const Callbacks& c) {
                if (c.currencyRequestFailed) c.currencyRequestFailed(error);
            });
        });
}

void SandboxOfferWall::RequestOfferWall(bool) {
    // While a wall is up the request is dropped, with neither adAvailable nor requestFailed.
    if (!started || screen) return;
    answers.Answer(
        Online() ? rules.wall : AnswerRule::Fail(),
        [this] {
            const Advert advert{nextAdvert++, AdFormat::OfferWall};
            Each([&](const Callbacks& c) {
                if (c.adAvailable) c.adAvailable(advert);
            });
        },
        [this] {
            Each([](const Callbacks& c) {
                if (c.requestFailed) c.requestFailed("the simulated offer wall cannot be reached");
            });
        });
}

void SandboxOfferWall::StartAdvert(const Advert& advert) {
    if (screen || advert.format != AdFormat::OfferWall) return;
    engine::Object* made = engine::Assets::Current().Instantiate(kScreenTemplate);
    if (made == nullptr) {
        base::Log::Warning("Simulated offer wall: the wall {} is missing", kScreenTemplate);
        Each([&](const Callbacks& c) {
            if (c.adFinished) c.adFinished({ResultStatus::Error, "the wall is missing", advert.format});
        });
        return;
    }
    auto* ticker = made->AddComponent<SandboxOfferWallScreen>();
    // Filled in before the object is activated, so that the first frame draws the right reward and
    // an offer already completed shows as done.
    ticker->reward = offerReward;
    ticker->completed = offerCompleted;
    ticker->onCompleted = [this] {
        offerCompleted = true;
        // The game is not told here; it learns of the coins from its next RequestCurrency.
        owed += offerReward;
        Remember();
    };
    ticker->onClosed = [this, format = advert.format] {
        // Emptied before adFinished goes out, so that a subscriber can ask for or start another
        // wall from inside that callback.
        screen = nullptr;
        Each([&](const Callbacks& c) {
            if (c.adFinished) c.adFinished({ResultStatus::Closed, "", format});
        });
    };
    made->SetActive(true);
    // Set before adStarted, so that Screen() already returns the wall to subscribers.
    screen = made;
    Each([&](const Callbacks& c) {
        if (c.adStarted) c.adStarted(advert);
    });
}

}  // namespace sandbox
