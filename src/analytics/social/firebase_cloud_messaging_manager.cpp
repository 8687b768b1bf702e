/*
 * Runs two start-up steps side by side: one waits for the Firebase dependencies and the messaging
 * SDK to attach the handlers, the other waits for the consent service to allow token registration.
 * Each repeats itself by a one-second Invoke, but only the first gives up. Tokens that arrive go
 * on to AppsFlyer.
 */
#include "analytics/social/firebase_cloud_messaging_manager.h"

#include "analytics/remote_config/remote_config_manager_firebase.h"
#include "analytics/service/outside_sdks.h"
#include "base/log.h"

namespace Vexmoor::FirebaseSDK {

void FirebaseCloudMessagingManager::Describe(engine::TypeBuilder<FirebaseCloudMessagingManager>& b) {
    b.Inject("_gdprService", &FirebaseCloudMessagingManager::_gdprService);
}

void FirebaseCloudMessagingManager::OnFirstFrame() {
    base::Log::Info("FirebaseCloudMessagingManager Start");
    Init();
}

void FirebaseCloudMessagingManager::Init() {
    // Comes before the SDK check, so consent is handled even when messaging never becomes
    // available.
    GDPRInit();
    platform::IMessagingSdk* sdk = OutsideSdks::Current().messaging;
    if (FirebaseDependencies::Status() == FirebaseDependencies::DependencyStatus::Available && sdk != nullptr) {
        const engine::Ref<FirebaseCloudMessagingManager> self(this);
        sdk->OnTokenReceived([self](const std::string& token) {
            if (auto* manager = self.Get()) manager->OnTokenReceived(token);
        });
        sdk->OnMessageReceived([self](const std::string& from) {
            if (auto* manager = self.Get()) manager->OnMessageReceived(from);
        });
        return;
    }
    // The counter allows five retries after the first attempt: it goes from 0 to 5, and the sixth
    // call stops here, about five seconds after the start.
    if (_tryLoadCounter > 4) return;
    ++_tryLoadCounter;
    Invoke(1.0, [this] { Init(); });
}

void FirebaseCloudMessagingManager::GDPRInit() {
    if (consentAsked) return;
    if (!_gdprService) _gdprService = ServiceLocator::Get<GDPR::GDPRService>(true);
    GDPR::GDPRService* gdpr = _gdprService.Get();
    if (gdpr == nullptr) {
        // Init calls this method on its own retries too; the flag keeps a single consent retry
        // pending instead of one more chain for each call.
        if (std::exchange(consentRetrying, true)) return;
        Invoke(1.0, [this] {
            consentRetrying = false;
            GDPRInit();
        });
        return;
    }
    // From here on later calls return at once, so the accepted event gets no second subscription.
    consentAsked = true;
    if (gdpr->IsGDPRAccepted()) {
        EnableTokenRegistration();
        return;
    }
    GDPR::GDPRService::GDPRAcceptedEvent().Subscribe(this, [this] { EnableTokenRegistration(); });
}

void FirebaseCloudMessagingManager::EnableTokenRegistration() {
    if (platform::IMessagingSdk* sdk = OutsideSdks::Current().messaging) sdk->SetTokenRegistrationOnInitEnabled(true);
}

void FirebaseCloudMessagingManager::OnTokenReceived(const std::string& token) {
    // The token identifies the device: it goes to the SDK and never into the log.
    base::Log::Info("Received Registration Token");
    if (platform::IAppsFlyer* appsFlyer = OutsideSdks::Current().appsFlyer) {
        appsFlyer->updateServerUninstallToken(token);
    }
}

void FirebaseCloudMessagingManager::OnMessageReceived(const std::string& from) {
    base::Log::Info("Received a new message from: {}", from);
}

}  // namespace Vexmoor::FirebaseSDK
