/*
 * Holds start-up until the current terms are accepted, and carries out the forget-me. Load reads
 * the configuration, lets a waiting forget-me go out and then audits the stored version; accepted
 * terms lead straight to AcceptGDPR, others go through the popup and its callback to the same
 * place. CompleteLoading is the one exit, raising the accepted event and then reporting the
 * service loaded. ForgetMe is separate and static: it silences tracking, tells the outside
 * clients, wipes the data and leaves the quit to ForgetMeFinisher.
 */
#include "analytics/consent/gdpr_service.h"

#include "analytics/consent/forget_me_delivery.h"
#include "analytics/consent/forget_me_finisher.h"
#include "analytics/consent/gdpr_popup.h"
#include "analytics/service/analytics_service.h"
#include "analytics/service/outside_sdks.h"
#include "base/log.h"
#include "datalake/vdl.h"
#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "framework/contracts/analytics_manager.h"
#include "platform/tervane.h"

namespace Vexmoor::GDPR {
namespace {

constexpr const char* kVersionKey = "VERSION_TOS";

struct ConsentEvents {
    base::Event<> accepted;
    base::Event<> forgeted;
};

// The events belong to the application and not to a service object, so ForgetMe can end with its
// event even where no consent service exists.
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
    // With versionTos 3, a stored 2 is refused, while 3 or 4 passes. A player who never answered
    // reads as 0.
    return engine::Prefs::GetInt(kVersionKey, 0) >= settings->versionTos;
}

void GDPRService::Load() {
    base::Log::Info("GDPRService Load");
    // Comes first, as the audit compares against the configured version and the popup takes its
    // toggle settings from the same record.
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
    // If the service is gone by the time the player accepts, nothing is stored and no event is
    // raised.
    const engine::Ref<GDPRService> self(this);
    popup->Init(
        [self] {
            if (GDPRService* service = self.Get()) service->GDPRPopupCallback();
        },
        Settings()->eighteenToggleActive, Settings()->eighteenToggleChecked);
}

void GDPRService::GDPRPopupCallback() {
    // Stores the version and not a mere yes, so raising versionTos from 2 to 3 asks everybody who
    // accepted 2 again.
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
    // The object created at the end of this method stays until the quit, so a second call finds it
    // and returns before anything is sent or wiped twice.
    if (engine::Application::Current().GetWorld().PersistentScene().FindRoot("ForgetMe") != nullptr) return;
    // Must go out before StopTracking below, or this last event would be lost.
    SendCustomEvent("vx_gdpr_forgeted");
    // Nothing reaches a service after it was told to forget.
    if (auto* analytics = dynamic_cast<Analytics::AnalyticsService*>(ServiceLocator::Get<Analytics::IAnalyticsManager>(true)))
        analytics->StopTracking();
    OutsideSdks& sdks = OutsideSdks::Current();
    if (sdks.mediation) sdks.mediation->SetHasUserConsent(false);
    // The clients are told before the wipe, because ErasePlayerData carries over only those resend
    // keys that exist when it runs.
    if (auto* vdl = VexmoorDL::VDL::Instance()) vdl->ForgetMe();
    if (auto* tervane = VexmoorDL::VDL::Tervane()) tervane->ForgetMe();
    if (sdks.facebook) sdks.facebook->SetAdvertiserIDCollectionEnabled(false);
    if (sdks.appsFlyer) sdks.appsFlyer->stopSDK(true);
    // Runs within this call and not in the finisher's first frame, so the data is gone even if the
    // game is ended right afterwards.
    ForgetMeFinisher::ErasePlayerData();
    auto* finisher = engine::Object::Create("ForgetMe");
    // A scene change during the wait must not take the finisher away, as it is what quits the
    // game.
    engine::Object::KeepAcrossSceneLoads(finisher);
    finisher->AddComponent<ForgetMeFinisher>();
}

}  // namespace Vexmoor::GDPR
