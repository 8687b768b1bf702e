#include "analytics/consent/gdpr_service.h"

#include <map>
#include <variant>

#include "analytics/consent/forget_me_delivery.h"
#include "analytics/consent/gdpr_popup.h"
#include "analytics/service/analytics_service.h"
#include "analytics/service/outside_sdks.h"
#include "base/log.h"
#include "datalake/vdl.h"
#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "framework/contracts/analytics_manager.h"
#include "framework/saves/save_interfaces.h"
#include "platform/tervane.h"

namespace Vexmoor {

OutsideSdks& OutsideSdks::Current() { return engine::Application::Current().State<OutsideSdks>(); }

}  // namespace Vexmoor

namespace Vexmoor::GDPR {
namespace {

constexpr const char* kVersionKey = "VERSION_TOS";

struct ConsentEvents {
    base::Event<> accepted;
    base::Event<> forgeted;
};

ConsentEvents& Events() { return engine::Application::Current().State<ConsentEvents>(); }

void SendCustomEvent(const char* key) {
    if (auto* analytics = ServiceLocator::Get<Analytics::IAnalyticsManager>(true)) analytics->CustomEvent(key, 0);
}

}  // namespace

void GDPRServiceConfig::Describe(engine::TypeBuilder<GDPRServiceConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("versionTos", &GDPRServiceConfig::versionTos);
    b.Field("eighteenToggleActive", &GDPRServiceConfig::eighteenToggleActive);
    b.Field("eighteenToggleChecked", &GDPRServiceConfig::eighteenToggleChecked);
}

void GDPRService::Describe(engine::TypeBuilder<GDPRService>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAsOwnClass());
    b.Inject("_popupsManager", &GDPRService::_popupsManager);
}

base::Event<>& GDPRService::GDPRAcceptedEvent() { return Events().accepted; }
base::Event<>& GDPRService::UserForgetedEvent() { return Events().forgeted; }

bool GDPRService::IsGDPRAccepted() const {
    const GDPRServiceConfig* settings = Settings();
    if (settings == nullptr) return false;
    return engine::Prefs::GetInt(kVersionKey, 0) >= settings->versionTos;
}

void GDPRService::Load() {
    base::Log::Info("GDPRService Load");
    LoadServiceConfig();
    // Before the popup: a player forgotten in an earlier run need not consent to be erased.
    ForgetMeDelivery::StartIfPending();
    AuditGDPR();
}

void GDPRService::AuditGDPR() {
    if (IsGDPRAccepted()) {
        AcceptGDPR();
        return;
    }
    CallGDPRPopup();
}

void GDPRService::CallGDPRPopup() {
    UI::IPopupsManager* popups = _popupsManager.Get();
    GDPRPopup* popup = popups ? popups->ShowPopup<GDPRPopup>(POPUP::GDPR, UI::PopupShow::STACK) : nullptr;
    if (popup == nullptr) {
        // Without the popup the player cannot be asked: consent stays not given, and start-up waits.
        base::Log::Error("GDPRService: the consent popup could not be shown");
        return;
    }
    const engine::Ref<GDPRService> self(this);
    popup->Init(
        [self] {
            if (GDPRService* service = self.Get()) service->GDPRPopupCallback();
        },
        Settings()->eighteenToggleActive, Settings()->eighteenToggleChecked);
}

void GDPRService::GDPRPopupCallback() {
    engine::Prefs::SetInt(kVersionKey, Settings()->versionTos);
    // The answer is worth keeping even if the game is ended before it goes to the background.
    engine::Prefs::Save();
    AcceptGDPR();
}

void GDPRService::AcceptGDPR() {
    platform::IDevice* device = engine::Application::Current().Platform().device;
    if (device != nullptr && device->PlatformName() == "iOS") {
        StartRoutine(CheckIOSDataPermission());
        return;
    }
    CompleteLoading();
}

engine::Routine GDPRService::CheckIOSDataPermission() {
    CompleteLoading();
    co_await engine::NextFrame{};
}

void GDPRService::CompleteLoading() {
    GDPRAcceptedEvent().Raise();
    ServiceLoadingComplete();
}

void GDPRService::ForgetMe() {
    if (engine::Application::Current().GetWorld().PersistentScene().FindRoot("ForgetMe") != nullptr) return;
    SendCustomEvent("vx_gdpr_forgeted");
    // Nothing reaches a service after it was told to forget.
    if (auto* analytics = dynamic_cast<Analytics::AnalyticsService*>(ServiceLocator::Get<Analytics::IAnalyticsManager>(true)))
        analytics->StopTracking();
    OutsideSdks& sdks = OutsideSdks::Current();
    if (sdks.mediation) sdks.mediation->SetHasUserConsent(false);
    if (auto* vdl = VexmoorDL::VDL::Instance()) vdl->ForgetMe();
    if (auto* tervane = VexmoorDL::VDL::Tervane()) tervane->ForgetMe();
    if (sdks.facebook) sdks.facebook->SetAdvertiserIDCollectionEnabled(false);
    if (sdks.appsFlyer) sdks.appsFlyer->stopSDK(true);
    ForgetMeFinisher::ErasePlayerData();
    auto* finisher = engine::Object::Create("ForgetMe");
    engine::Object::KeepAcrossSceneLoads(finisher);
    finisher->AddComponent<ForgetMeFinisher>();
}

// ---- the end of a forget-me ----------------------------------------------------------------------

const std::vector<std::string>& ForgetMeFinisher::ResendKeys() {
    static const std::vector<std::string> keys = {"VDLSDK_FORGET_ME", "VDLSDK_USER_ID", "VDLSDK_ADVERTISING_ID"};
    return keys;
}

void ForgetMeFinisher::ErasePlayerData() {
    using Kept = std::variant<int, std::string>;
    std::map<std::string, Kept> kept;
    for (const auto& key : ResendKeys()) {
        if (!engine::Prefs::HasKey(key)) continue;
        if (key == "VDLSDK_FORGET_ME") {
            kept[key] = engine::Prefs::GetInt(key);
        } else {
            kept[key] = engine::Prefs::GetString(key);
        }
    }
    engine::Prefs::DeleteAll();
    for (const auto& [key, value] : kept) {
        if (const int* number = std::get_if<int>(&value)) {
            engine::Prefs::SetInt(key, *number);
        } else {
            engine::Prefs::SetString(key, std::get<std::string>(value));
        }
    }
    // Written now, should the game be ended while it waits. Until the quit only the data-lake
    // client's own keys may change; nothing that still runs may write the player's data back.
    std::vector<std::string> changeable = ResendKeys();
    changeable.emplace_back(kForgottenKey);
    engine::Prefs::Seal(std::move(changeable));
    if (auto* save = ServiceLocator::Get<Saves::ISaveService>(true)) {
        save->DeleteSaveData();
        save->StopSaving();
    }
}

void ForgetMeFinisher::Describe(engine::TypeBuilder<ForgetMeFinisher>& b) { b.Info(); }

void ForgetMeFinisher::OnFirstFrame() {
    startedAt = engine::Time::RealtimeSinceStartup();
    // The notice keeps the player's hands off the game while it waits; without it the wait is the same.
    engine::Assets::Current().Instantiate("Popups/Forgetting", &GetObject());
}

void ForgetMeFinisher::OnFrame() {
    if (finished) return;
    const bool delivered = engine::Prefs::HasKey(kForgottenKey);
    const auto* vdl = VexmoorDL::VDL::Existing();
    const bool sending = vdl != nullptr && vdl->HasStarted() && vdl->IsUploading();
    const bool waitedEnough = engine::Time::RealtimeSinceStartup() - startedAt >= GDPRService::kForgetMeQuitWaitSeconds;
    if (delivered || !sending || waitedEnough) Finish();
}

void ForgetMeFinisher::Finish() {
    finished = true;
    const bool delivered = engine::Prefs::HasKey(kForgottenKey);
    if (delivered) {
        for (const auto& key : ResendKeys()) engine::Prefs::DeleteKey(key);
        engine::Prefs::DeleteKey(kForgottenKey);
    }
    engine::Prefs::Seal();
    base::Log::Info(delivered ? "GDPRService: forget-me delivered"
                              : "GDPRService: forget-me not delivered yet; it is sent again at the next start");
    GDPRService::UserForgetedEvent().Raise();
    engine::Application::Current().RequestQuit();
}

}  // namespace Vexmoor::GDPR
