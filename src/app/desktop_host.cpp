#include "app/desktop_host.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "app/game.h"
#include "base/json.h"
#include "base/log.h"
#include "desktop/curl_http_client.h"
#include "desktop/data_folder_lock.h"
#include "desktop/desktop_device.h"
#include "desktop/key_tilt.h"
#include "desktop/openal_audio_device.h"
#include "desktop/posix_file_system.h"
#include "desktop/process_usage.h"
#include "desktop/sdl_font_rasterizer.h"
#include "desktop/sdl_window.h"
#include "desktop/system_clock.h"
#include "engine/assets/assets.h"
#include "engine/files/write_behind_files.h"
#include "datalake/vdl.h"
#include "game/screens/screen_manager.h"
#include "analytics/remote_config/remote_config_manager_firebase.h"
#include "analytics/service/outside_sdks.h"
#include "sandbox/analytics_sdk_sandboxes.h"
#include "economy/store/iap_manager.h"
#include "sandbox/late_answers.h"
#include "sandbox/sandbox_android_bridge.h"
#include "sandbox/sandbox_debug_console.h"
#include "ads/offers/offer_platform_fyber.h"
#include "ads/platforms/mediation_adapter.h"
#include "ads/rateus/rate_us.h"
#include "framework/saves/cloud_save_backends.h"
#include "sandbox/sandbox_in_app_review.h"
#include "sandbox/sandbox_key_value_store.h"
#include "sandbox/sandbox_mediation.h"
#include "sandbox/sandbox_offer_wall.h"
#include "sandbox/sandbox_remote_config.h"
#include "sandbox/sandbox_messaging.h"
#include "sandbox/sandbox_saved_games.h"
#include "sandbox/sandbox_share_sheet.h"
#include "sandbox/sandbox_store.h"
#include "sandbox/stand_in_card.h"
#include "sandbox/tervane_sandbox.h"

namespace app {

struct DesktopHost::Parts {
    std::unique_ptr<desktop::DataFolderLock> lock;  // released last, after every write of the run
    std::unique_ptr<desktop::PosixFileSystem> disk;
    std::unique_ptr<engine::WriteBehindFiles> files;  // over the disk; what the game writes and reads through
    std::unique_ptr<desktop::SystemClock> clock;
    std::unique_ptr<desktop::OpenAlAudioDevice> audio;
    std::unique_ptr<desktop::CurlHttpClient> http;
    std::unique_ptr<desktop::DesktopDevice> device;
    std::unique_ptr<desktop::SdlFontRasterizer> fonts;
    std::unique_ptr<sandbox::TervaneSandbox> tervane;
    std::unique_ptr<sandbox::FacebookSandbox> facebook;
    std::unique_ptr<sandbox::FirebaseAnalyticsSandbox> firebase;
    std::unique_ptr<sandbox::GameAnalyticsSandbox> gameAnalytics;
    std::unique_ptr<sandbox::AppsFlyerSandbox> appsFlyer;
    std::unique_ptr<sandbox::SandboxRemoteConfig> remoteConfig;
    std::unique_ptr<sandbox::SandboxMediation> mediation;
    std::unique_ptr<sandbox::SandboxMessaging> messaging;
    std::unique_ptr<sandbox::SandboxOfferWall> offerWall;
    std::unique_ptr<sandbox::SandboxInAppReview> review;
    std::unique_ptr<sandbox::SandboxKeyValueStore> keyValueStore;
    sandbox::SandboxShareSheet shareSheet;
    sandbox::SandboxAndroidBridge android;
    desktop::KeyTilt tilt;
    sandbox::SandboxDebugConsole debugConsole;
    sandbox::SandboxMediationDebugger mediationDebugger;
};

namespace {

/// The outside SDKs' stand-ins; the analytics ones write the calls they get to their journals in the
/// data folder.
void AddOutsideStandIns(DesktopHost::Parts& parts, sandbox::LateAnswers& answers) {
    platform::IFileSystem& files = *parts.files;
    parts.tervane = std::make_unique<sandbox::TervaneSandbox>(
        files, answers, [](const std::string& code, base::Decimal amount) {
            return VexmoorDL::ProductBase::ConvertCurrency(code, amount);
        });
    parts.facebook = std::make_unique<sandbox::FacebookSandbox>(files, answers);
    parts.firebase = std::make_unique<sandbox::FirebaseAnalyticsSandbox>(files, answers);
    parts.gameAnalytics = std::make_unique<sandbox::GameAnalyticsSandbox>(files, answers);
    parts.appsFlyer = std::make_unique<sandbox::AppsFlyerSandbox>(files, answers);
    parts.mediation = std::make_unique<sandbox::SandboxMediation>(answers);
    parts.messaging = std::make_unique<sandbox::SandboxMessaging>(answers);
    parts.offerWall = std::make_unique<sandbox::SandboxOfferWall>(answers, &files, "sandbox/offer_wall.json");
    parts.review = std::make_unique<sandbox::SandboxInAppReview>(answers);
    auto& sdks = Vexmoor::OutsideSdks::Current();
    sdks.tervane = parts.tervane.get();
    sdks.facebook = parts.facebook.get();
    sdks.firebase = parts.firebase.get();
    sdks.gameAnalytics = parts.gameAnalytics.get();
    sdks.appsFlyer = parts.appsFlyer.get();
    sdks.mediation = parts.mediation.get();
    sdks.messaging = parts.messaging.get();
}

/// The cloud copies of the save: the saved games and the key-value store are stand-ins that keep
/// what they are given in "cloud/" of the data folder, as another device's account would hold it.
void AddCloudSaves(engine::Application& application, DesktopHost::Parts& parts) {
    platform::IFileSystem& files = *parts.files;
    const std::string cloud = files.PersistentDataPath() + "/cloud";
    auto& backends = Vexmoor::Saves::CloudSaveBackends::Current();
    backends.savedGames = &application.AddSystem<sandbox::SandboxSavedGames>(files, cloud + "/saved-games");
    parts.keyValueStore = std::make_unique<sandbox::SandboxKeyValueStore>(files, cloud + "/key-value.json");
    backends.keyValueStore = parts.keyValueStore.get();
}

/// What the simulated remote-config server holds: the shipped record "Data/SandboxRemoteConfig" (each
/// variable's value a JSON value, served as its text; a text as it stands), with the settings file's
/// variables over it. The shipped record names every variable that the game's records read, so that
/// none of them is missing from the server.
sandbox::SandboxRemoteConfig::Values ServedRemoteValues(
    const std::vector<std::pair<std::string, std::string>>& fromSettings) {
    sandbox::SandboxRemoteConfig::Values served;
    const auto text = engine::Assets::Current().ReadFile("Data/SandboxRemoteConfig.json");
    const auto record = text ? base::Json::Parse(*text) : std::nullopt;
    const base::Json* values = record ? record->Find("values") : nullptr;
    if (values != nullptr && values->IsObject()) {
        for (const auto& [name, value] : values->Members())
            served[name] = value.IsString() ? value.AsString() : value.Dump();
    } else {
        base::Log::Warning("Data/SandboxRemoteConfig.json has no object \"values\": the simulated server holds only "
                           "the settings' values");
    }
    for (const auto& [name, value] : fromSettings) served[name] = value;
    return served;
}

bool MainScreenShown() {
    // Asked every frame from the start, before the scene with the screens has loaded.
    const auto* screens = Vexmoor::Words::ScreenManager::InstanceIfAny();
    return screens != nullptr && screens->CurrentScreenId() == "main";
}

/// The moment the player first sees the main screen, on the wall clock so that whoever started the
/// process can tell how long starting took, with the memory it took to get there.
void ReportMainScreen() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    base::Log::Info("The main screen is drawn at {:.6f} s on the wall clock; peak memory {} KiB",
                    std::chrono::duration<double>(sinceEpoch).count(), desktop::PeakResidentKiB());
}

}  // namespace

DesktopHost::Result DesktopHost::Create(const Options& options, const Settings& settings, bool headless,
                                        platform::IClock* clock, platform::IInput* input,
                                        platform::IRenderer* renderer) {
    auto parts = std::make_unique<Parts>();
    parts->disk = std::make_unique<desktop::PosixFileSystem>(options.dataDir);
    // Before anything is read: a second copy must neither load a save that the first is changing
    // nor write over what the first keeps.
    parts->lock = std::make_unique<desktop::DataFolderLock>(parts->disk->DataFolder());
    if (parts->lock->TakenByAnother()) return {nullptr, kAlreadyRunning, true};
    if (parts->lock->Held()) parts->disk->RemoveStaleTemporaries();
    parts->files = std::make_unique<engine::WriteBehindFiles>(*parts->disk);
    desktop::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.headless = headless;
    auto made = desktop::SdlWindow::Create(windowOptions);
    if (!made.window) return {nullptr, made.error};

    std::unique_ptr<DesktopHost> host(new DesktopHost());
    host->window = std::move(made.window);
    parts->clock = std::make_unique<desktop::SystemClock>(options.seed);
    parts->audio = std::make_unique<desktop::OpenAlAudioDevice>(desktop::AudioOptions{});
    parts->http = std::make_unique<desktop::CurlHttpClient>();
    parts->http->SetOffline(options.offline);
    parts->device = std::make_unique<desktop::DesktopDevice>(
        desktop::DeviceOptions{GLYPHWEAVE_VERSION, options.developer, options.offline, !headless}, *parts->files,
        host->window.get());
    parts->fonts = std::make_unique<desktop::SdlFontRasterizer>();

    platform::Platform& p = host->devices;
    p.renderer = renderer ? renderer : host->window.get();
    p.input = input ? input : host->window.get();
    p.clock = clock ? clock : parts->clock.get();
    p.files = parts->files.get();
    p.audio = parts->audio.get();
    p.http = parts->http.get();
    p.device = parts->device.get();
    p.fonts = parts->fonts.get();
    p.shareSheet = &parts->shareSheet;
    p.android = &parts->android;
    if (options.developer) {
        p.motion = &parts->tilt;
        p.debugConsole = &parts->debugConsole;
        p.mediationDebugger = &parts->mediationDebugger;
    }
    const std::vector<std::string> folders = parts->disk->AssetFolders();
    host->parts = std::move(parts);

    host->application = std::make_unique<engine::Application>(p);
    // The outside services are stand-ins that send nothing anywhere; remote values come from their
    // record and the settings file, and the store's prices from its own record.
    auto& answers = host->application->AddSystem<sandbox::LateAnswers>();
    AddOutsideStandIns(*host->parts, answers);
    VexmoorDL::VDL::SetTervane(host->parts->tervane.get());
    host->parts->remoteConfig = std::make_unique<sandbox::SandboxRemoteConfig>(
        *host->parts->files, "sandbox/remote_config_active.json", answers,
        [remoteConfig = settings.remoteConfig] { return ServedRemoteValues(remoteConfig); });
    Vexmoor::FirebaseSDK::RemoteConfigBackend::Current().sdk = host->parts->remoteConfig.get();
    auto& mediation = Vexmoor::Ads::MediationBackend::Current();
    mediation.sdk = host->parts->mediation.get();
    // Without an account in the settings the stand-in serves units of its own, which name nothing real.
    const AdsSettings& ads = settings.ads;
    mediation.sdkKey = ads.sdkKey.empty() ? "sandbox" : ads.sdkKey;
    mediation.interstitialUnitId = ads.interstitialUnitId.empty() ? "sandbox-interstitial" : ads.interstitialUnitId;
    mediation.rewardedUnitId = ads.rewardedUnitId.empty() ? "sandbox-rewarded" : ads.rewardedUnitId;
    mediation.bannerUnitId = ads.bannerUnitId.empty() ? "sandbox-banner" : ads.bannerUnitId;
    // The offer wall's offers and the review sheet are simulated too. Without an account in the
    // settings the wall starts with an id and a token of its own, which name nothing real.
    auto& offers = Vexmoor::Offer::OfferWallBackend::Current();
    offers.sdk = host->parts->offerWall.get();
    const OfferWallSettings& wall = settings.offerWall;
    offers.appId = wall.appId.empty() ? "sandbox" : wall.appId;
    offers.securityToken = wall.securityToken.empty() ? "sandbox" : wall.securityToken;
    Vexmoor::Rateus::InAppReviewBackend::Current().review = host->parts->review.get();
    // The simulated adverts and offer wall take the back key while they are up, as a device's do.
    host->application->AddSystem<sandbox::StandInCardBackKey>();
    // The store charges nothing; its sheet says so, and its transactions live beside the save.
    auto& store = host->application->AddSystem<sandbox::SandboxStore>(*host->parts->files, "sandbox/store.json");
    Vexmoor::IAP::StoreBackend::Current().store = &store;
    AddCloudSaves(*host->application, *host->parts);
    if (!StartGame(*host->application, options, settings, folders)) {
        return {nullptr, "the first scene could not be loaded (see the errors above)"};
    }
    return {std::move(host), {}};
}

DesktopHost::~DesktopHost() {
    application.reset();  // before the devices it uses
    parts.reset();
    window.reset();
}

namespace {

/// A still window looks in this often (seconds) for what components watch each frame, such as a
/// countdown or a sound that ended. A minimised one runs a frame every so often, never more than
/// the longest frame the clock counts in full, so that timers keep real time.
constexpr double kStillLook = 0.1;
constexpr double kHiddenLeast = 0.1;
constexpr double kHiddenLook = 0.24;

}  // namespace

void DesktopHost::SetOffline(bool offline) {
    parts->device->SetOffline(offline);
    parts->http->SetOffline(offline);
}

int DesktopHost::Run() {
    using Clock = std::chrono::steady_clock;
    // At most the target frame rate (60 unless the game asks for another), whether or not
    // presenting waits for the display, except while the game loads. A frame that drew nothing new
    // and has nothing due rests until input or the next timed thing; a minimised game draws nothing
    // and only keeps time.
    auto next = Clock::now();
    bool mainScreenReported = false;
    while (!application->QuitRequested()) {
        application->Frame();
        if (!mainScreenReported && MainScreenShown()) {
            mainScreenReported = true;
            ReportMainScreen();
        }
        // While the game loads behind its progress bar, frames follow each other at once.
        const bool loading = application->Loading();
        window->WaitForDisplay(!loading);
        if (loading && !application->Paused() && !window->Hidden()) {
            next = Clock::now();
            continue;
        }
        const int rate = application->TargetFrameRate() > 0 ? std::min(application->TargetFrameRate(), 240) : 60;
        const double frame = 1.0 / rate;
        next += std::chrono::microseconds(1000000 / rate);
        const auto now = Clock::now();
        if (next < now) next = now;
        const double idle = application->IdleSeconds();
        if (application->Paused() || window->Hidden()) {
            window->WaitForEvent(std::clamp(idle, kHiddenLeast, kHiddenLook));
            next = Clock::now();
        } else if (idle > frame) {
            window->WaitForEvent(std::min(idle, kStillLook));
            next = Clock::now();
        } else {
            std::this_thread::sleep_until(next);
        }
    }
    application->Shutdown();
    return 0;
}

}  // namespace app
