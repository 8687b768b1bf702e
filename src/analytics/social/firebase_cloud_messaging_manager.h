#pragma once

#include <cstdint>
#include <string>

#include "analytics/consent/gdpr_service.h"
#include "engine/core/object.h"

namespace Vexmoor::FirebaseSDK {

/// Switches on the push-token registration once the player has consented, and hands every new
/// push token to the attribution SDK's uninstall tracking.
class FirebaseCloudMessagingManager : public engine::Component {
public:
    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<FirebaseCloudMessagingManager>& b);

private:
    void Init();
    void GDPRInit();
    void EnableTokenRegistration();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& from);

    engine::Ref<GDPR::GDPRService> _gdprService;
    std::int32_t _tryLoadCounter = 0;
    bool consentAsked = false;     // the consent step has found the service and decided
    bool consentRetrying = false;  // a retry of the consent step is due
};

}  // namespace Vexmoor::FirebaseSDK
