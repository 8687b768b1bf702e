/*
 * Resends at start-up a forget-me request whose marker is still in the preferences, and follows it
 * to its end. StartIfPending decides from the preference keys and the client's state whether to
 * send, starts the data-lake client and creates a watcher object. The watcher's OnFrame polls
 * until the delivered key appears or the upload ends. The preferences are the only state carried
 * from one run to the next, so they are tidied up only after a delivery.
 */
#include "analytics/consent/forget_me_delivery.h"

#include "analytics/consent/forget_me_finisher.h"
#include "analytics/consent/gdpr_service.h"
#include "analytics/datalake_adapter/vexmoor_data_lake_analytic_service_platform.h"
#include "analytics/service/adapter_settings.h"
#include "base/log.h"
#include "datalake/vdl.h"
#include "engine/prefs/prefs.h"
#include "framework/contracts/analytics_manager.h"
#include "framework/services/service_locator.h"

namespace Vexmoor::GDPR {
namespace {

constexpr const char* kRequestedKey = "VDLSDK_FORGET_ME";

Analytics::EndpointConfiguration DataLake() {
    Analytics::EndpointConfiguration configuration;
    configuration.TakeNamed(Analytics::AdapterSettings::Current().dataLake);
    return configuration;
}

// An empty hash secret does not hold the request back; these four are what a send cannot do
// without.
bool Configured(const Analytics::EndpointConfiguration& c) {
    return !c.collectUrl.empty() && !c.engageUrl.empty() && !c.environmentKeyDev.empty() && !c.environmentKeyLive.empty();
}

bool Tester() {
    auto* analytics = ServiceLocator::Get<Analytics::IAnalyticsManager>(true);
    return analytics != nullptr && analytics->IsTesterUser();
}

// Without a consent service this is false, so a delivered forget-me then leaves the client
// stopped.
bool ConsentGiven() {
    const auto* consent = ServiceLocator::Get<GDPRService>(true);
    return consent != nullptr && consent->IsGDPRAccepted();
}

}  // namespace

void ForgetMeDelivery::Describe(engine::TypeBuilder<ForgetMeDelivery>& b) { b.Info(); }

void ForgetMeDelivery::StartIfPending() {
    if (!engine::Prefs::HasKey(kRequestedKey)) return;
    // Delivered before a run ended too soon to tidy up after it.
    if (engine::Prefs::HasKey(ForgetMeFinisher::kForgottenKey)) return RemoveKeptKeys();
    const Analytics::EndpointConfiguration lake = DataLake();
    // The kept keys are not touched here, so the request still waits for a start at which the
    // endpoints are set.
    if (!Configured(lake)) return;
    VexmoorDL::VDL* vdl = VexmoorDL::VDL::Instance();
    if (vdl == nullptr || vdl->HasStarted()) return;
    base::Log::Info("GDPRService: sending the forget-me of an earlier run");
    // The client chose its non-tracking side at its creation: its start sends the request.
    vdl->StartSDK(Analytics::DataLakeStartRecord(lake, Tester()));
    auto* watcher = engine::Object::Create("ForgetMeDelivery");
    engine::Object::KeepAcrossSceneLoads(watcher);
    watcher->AddComponent<ForgetMeDelivery>();
}

void ForgetMeDelivery::OnFrame() {
    if (finished) return;
    VexmoorDL::VDL* vdl = VexmoorDL::VDL::Existing();
    const bool delivered = engine::Prefs::HasKey(ForgetMeFinisher::kForgottenKey);
    // Once the delivered key is there the wait ends, even if the client is still uploading; a
    // missing client ends it as not delivered.
    if (!delivered && vdl != nullptr && vdl->IsUploading()) return;
    if (delivered && vdl != nullptr) {
        // The player is forgotten: what follows is a new player, tracked once they consent.
        vdl->StopSDK();
        // Cleared between the stop and the new start, so that the restarted client does not go on
        // with the forgotten player's data.
        vdl->ClearPersistentData();
        if (ConsentGiven()) vdl->StartSDK(Analytics::DataLakeStartRecord(DataLake(), Tester()));
    }
    if (delivered) RemoveKeptKeys();
    base::Log::Info(delivered ? "GDPRService: forget-me delivered"
                              : "GDPRService: forget-me not delivered yet; it is sent again at the next start");
    // Keeps a further frame from repeating the stop and restart, should the object outlive the
    // Destroy call.
    finished = true;
    engine::Object::Destroy(&GetObject());
}

void ForgetMeDelivery::RemoveKeptKeys() {
    for (const auto& key : ForgetMeFinisher::ResendKeys()) engine::Prefs::DeleteKey(key);
    engine::Prefs::DeleteKey(ForgetMeFinisher::kForgottenKey);
    engine::Prefs::Save();
}

}  // namespace Vexmoor::GDPR
