/*
 * Plays the advert SDK's part with local screens: a load or show request goes through the shared
 * answers, which run its success or failure branch by rule, and the outcome reaches the game
 * through the callbacks it subscribed. A unit must be loaded before it can be shown, and showing
 * uses the load up. A shown advert is a template instance carrying a SandboxAdvertScreen, which
 * counts real time and reports back through onWatched and onClosed. Interstitial and rewarded
 * adverts share the loaded map and one screen slot, while the banner has its own slot and needs no
 * load.
 */
#include "sandbox/sandbox_mediation.h"

#include <cmath>

#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "fmt/format.h"

namespace sandbox {
namespace {

// Goes out with displayFailed for both kinds of advert, whether the show rule failed or no screen
// could be made.
constexpr int kDisplayFailedCode = -23;
constexpr int kLoadFailedCode = 204;

// Where the path or its Text component is missing, the text is dropped silently and the template
// stays as it was.
void SetText(engine::Object& root, std::string_view path, const std::string& text) {
    engine::Object* found = root.Find(path);
    if (auto* label = found ? found->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

}  // namespace

void SandboxAdvertScreen::Describe(engine::TypeBuilder<SandboxAdvertScreen>& b) { b.Base<StandInCard>(); }

void SandboxAdvertScreen::OnFirstFrame() {
    StandInCard::OnFirstFrame();
    // The clock starts here, not when the component is added, so time before the first frame does
    // not count towards the reward.
    shownAt = engine::Time::RealtimeSinceStartup();
    ShowCountdown();
}

void SandboxAdvertScreen::OnFrame() {
    StandInCard::OnFrame();
    // Nothing is left to count once the reward is paid, the card is closed, or playSeconds is 0. A
    // negative shownAt means that the first frame has not started the clock.
    if (watched || Closed() || playSeconds <= 0 || shownAt < 0) return;
    if (engine::Time::RealtimeSinceStartup() - shownAt < playSeconds) {
        ShowCountdown();
        return;
    }
    // Set before the redraw and the callback: the text then says the reward is earned, and later
    // frames cannot pay it again.
    watched = true;
    ShowCountdown();
    if (onWatched) onWatched();
}

void SandboxAdvertScreen::ShowCountdown() {
    std::string line;
    if (playSeconds <= 0) {
        line = "Close it whenever you like.";
    } else if (watched) {
        line = "Watched: the reward is yours.";
    } else {
        // Rounded up below, so the count does not read 0 while time remains: with 5 seconds to
        // play and 3.2 gone, 1.8 are left and it shows 2.
        const double left = playSeconds - (engine::Time::RealtimeSinceStartup() - std::max(shownAt, 0.0));
        line = fmt::format("Reward in {} s. Closing now gives nothing.", static_cast<int>(std::ceil(std::max(left, 0.0))));
    }
    SetText(GetObject(), "Card/Countdown", line);
    SetText(GetObject(), "Card/Close/Label", (playSeconds > 0 && !watched) ? "Close early" : "Close");
}

void SandboxMediation::SubscribeInitialized(std::function<void()> callback) {
    initializedCallbacks.push_back(std::move(callback));
}

void SandboxMediation::Initialize() {
    if (sdkKey.empty()) {
        base::Log::Warning("Simulated adverts: no SDK key, so the SDK does not start");
        return;
    }
    answers.Answer(
        rules.initialize,
        [this] {
            // Set before the callbacks run, so that one asking IsInitialized gets true. They run
            // from a copy, since a callback may subscribe another and so move the vector's storage
            // during the walk.
            initialized = true;
            const auto callbacks = initializedCallbacks;
            for (const auto& callback : callbacks) callback();
        },
        [] { base::Log::Warning("Simulated adverts: the SDK did not start"); });
}

void SandboxMediation::SubscribeInterstitial(InterstitialCallbacks callbacks) {
    interstitial.push_back(std::move(callbacks));
}

void SandboxMediation::SubscribeRewarded(RewardedCallbacks callbacks) { rewarded.push_back(std::move(callbacks)); }

void SandboxMediation::LoadInterstitial(const std::string& unit) { Load(unit, false); }

void SandboxMediation::LoadRewarded(const std::string& unit) { Load(unit, true); }

void SandboxMediation::Load(const std::string& unit, bool isRewarded) {
    // A unit that is already loaded gets no second callback, so a caller should check readiness
    // rather than wait for one.
    if (loaded[unit]) return;
    // Offline, as a real network would, every load fails.
    platform::IDevice* device = engine::Application::Current().Platform().device;
    // Having no device service counts as online. Reachability is read when the load is asked for,
    // not when its answer arrives.
    const bool online = device == nullptr || device->IsInternetReachable();
    answers.Answer(
        online ? rules.load : AnswerRule::Fail(),
        [this, unit, isRewarded] {
            loaded[unit] = true;
            if (isRewarded) {
                for (const auto& c : std::vector(rewarded)) c.loaded(unit);
            } else {
                for (const auto& c : std::vector(interstitial)) c.loaded(unit);
            }
        },
        [this, unit, isRewarded] {
            if (isRewarded) {
                for (const auto& c : std::vector(rewarded)) c.loadFailed(unit, kLoadFailedCode);
            } else {
                for (const auto& c : std::vector(interstitial)) c.loadFailed(unit, kLoadFailedCode);
            }
        });
}

// Returns null when an advert is already up or the template is missing; both callers turn that
// into displayFailed.
engine::Object* SandboxMediation::MakeScreen(const std::string& title, const std::string& line) {
    if (screen) return nullptr;
    engine::Object* made = engine::Assets::Current().Instantiate(kScreenTemplate);
    if (made == nullptr) {
        base::Log::Warning("Simulated adverts: the advert screen {} is missing", kScreenTemplate);
        return nullptr;
    }
    SetText(*made, "Card/Title", title);
    // The placement is the game's own name for where it asked; a real advert never shows it.
    SetText(*made, "Card/Placement", line);
    made->SetActive(true);
    screen = made;
    return made;
}

void SandboxMediation::ShowInterstitial(const std::string& unit, const std::string&) {
    if (!loaded[unit]) return;
    // The load is spent before the outcome is known: a failed display also needs a new load, and a
    // second call made meanwhile returns at the check above.
    loaded[unit] = false;
    auto failed = [this, unit] {
        for (const auto& c : std::vector(interstitial)) c.displayFailed(unit, kDisplayFailedCode);
    };
    answers.Answer(
        rules.show,
        [this, unit, failed] {
            engine::Object* made = MakeScreen("An advert", "Close it to go back to the game.");
            if (made == nullptr) {
                failed();
                return;
            }
            auto* ticker = made->AddComponent<SandboxAdvertScreen>();
            ticker->onClosed = [this, unit] {
                for (const auto& c : std::vector(interstitial)) c.hidden(unit);
            };
        },
        failed);
}

// A full viewing reports displayed, rewardReceived and hidden, in that order. Closing early skips
// the reward, because the screen's OnFrame stops counting once the card is closed.
void SandboxMediation::ShowRewarded(const std::string& unit, const std::string&) {
    if (!loaded[unit]) return;
    loaded[unit] = false;
    auto failed = [this, unit] {
        for (const auto& c : std::vector(rewarded)) c.displayFailed(unit, kDisplayFailedCode);
    };
    answers.Answer(
        rules.show,
        [this, unit, failed] {
            engine::Object* made = MakeScreen("A rewarded advert", "Watch it to the end to earn the reward.");
            if (made == nullptr) {
                failed();
                return;
            }
            for (const auto& c : std::vector(rewarded)) c.displayed(unit);
            auto* ticker = made->AddComponent<SandboxAdvertScreen>();
            // Left at its default of 0, as interstitials leave it, the screen would have no
            // countdown and pay nothing.
            ticker->playSeconds = rewardedSeconds;
            ticker->onWatched = [this, unit] {
                for (const auto& c : std::vector(rewarded)) c.rewardReceived(unit, "simulated", 1);
            };
            ticker->onClosed = [this, unit] {
                for (const auto& c : std::vector(rewarded)) c.hidden(unit);
            };
        },
        failed);
}

void SandboxMediation::ShowBanner(const std::string& unit) {
    // Works only for the unit given to CreateBottomBanner, and does nothing while the banner is
    // up.
    if (unit != bannerUnit || banner) return;
    // Offline, as a real network would, the banner's advert never loads and nothing shows.
    platform::IDevice* network = engine::Application::Current().Platform().device;
    if (network != nullptr && !network->IsInternetReachable()) return;
    engine::Object* made = engine::Assets::Current().Instantiate(kBannerTemplate);
    if (made == nullptr) {
        base::Log::Warning("Simulated adverts: the banner {} is missing", kBannerTemplate);
        return;
    }
    // As tall as the adapter reports it: 55 points of 1/160 inch.
    platform::IDevice* device = engine::Application::Current().Platform().device;
    const float dpi = device ? device->ScreenDpi() : 160.0f;
    // At 160 dpi this gives 55, at 320 it gives 110, and at 420 the 144.375 is cut to 144, which
    // makes the label's font size 60.
    const float height = std::floor(55.0f * dpi / 160.0f);
    if (engine::Object* strip = made->Find("Strip")) {
        if (auto* rect = strip->Rect()) rect->SetSizeDelta({0, height});
        if (engine::Object* label = strip->Find("Label")) {
            if (auto* text = label->GetComponent<engine::Text>()) text->SetFontSize(static_cast<int>(height * 0.42f));
        }
    }
    made->SetActive(true);
    banner = made;
    for (const auto& callback : std::vector(bannerLoaded)) callback(unit);
}

void SandboxMediation::HideBanner(const std::string& unit) {
    if (unit != bannerUnit || !banner) return;
    engine::Object::Destroy(banner.Get());
    // An empty reference lets the next ShowBanner build a new banner and report it loaded again.
    banner = nullptr;
}

}  // namespace sandbox
