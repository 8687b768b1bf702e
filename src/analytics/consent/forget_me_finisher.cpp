/*
 * Wipes the player's preferences and save, then keeps the game open briefly for the forget-me
 * request and quits. GDPRService calls ErasePlayerData before it creates the component, whose
 * OnFrame then polls the delivered key, the client and the clock. Finish runs once from there and
 * either removes the resend keys or leaves them for ForgetMeDelivery at the next start. The
 * preferences stay sealed from the wipe on.
 */
#include "analytics/consent/forget_me_finisher.h"

#include <map>
#include <variant>

#include "analytics/consent/gdpr_service.h"
#include "base/log.h"
#include "datalake/vdl.h"
#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "framework/saves/save_interfaces.h"
#include "framework/services/service_locator.h"

namespace Vexmoor::GDPR {

// The first key holds an integer and the other two hold text. ErasePlayerData tells them apart by
// name, so another integer key added here needs its own case there.
const std::vector<std::string>& ForgetMeFinisher::ResendKeys() {
    static const std::vector<std::string> keys = {"VDLSDK_FORGET_ME", "VDLSDK_USER_ID", "VDLSDK_ADVERTISING_ID"};
    return keys;
}

void ForgetMeFinisher::ErasePlayerData() {
    using Kept = std::variant<int, std::string>;
    std::map<std::string, Kept> kept;
    for (const auto& key : ResendKeys()) {
        // An absent key is skipped, not put back as 0 or empty text: ForgetMeDelivery tests only
        // whether the marker exists, so an invented one would count as a waiting request.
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
    // The client sets this key on delivery, and both OnFrame and Finish look for it, so it must
    // stay writable under the seal.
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
    // With a start at 12.5 seconds and a limit of 4, this turns true at 16.5.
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
    // Comes after the deletions above, as this seal names no key that may still change.
    engine::Prefs::Seal();
    base::Log::Info(delivered ? "GDPRService: forget-me delivered"
                              : "GDPRService: forget-me not delivered yet; it is sent again at the next start");
    GDPRService::UserForgetedEvent().Raise();
    engine::Application::Current().RequestQuit();
}

}  // namespace Vexmoor::GDPR
