#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/core/routine.h"
#include "framework/services/service.h"
#include "ui/popups/popups_manager.h"

namespace Vexmoor::GDPR {

/// The terms the player must accept, set by the game's authors.
struct GDPRServiceConfig : ServiceConfig {
    /// The current terms version; 0 opens the gate for everybody.
    std::int32_t versionTos = 0;
    /// 1 shows the popup's age toggle.
    std::int32_t eighteenToggleActive = 0;
    /// 1 shows that toggle switched on at first.
    std::int32_t eighteenToggleChecked = 0;
    static void Describe(engine::TypeBuilder<GDPRServiceConfig>& b);
};

/// The start-up gate of the player's agreement to the current terms: it reports itself loaded only
/// once they are accepted, asking with the consent popup when they are not. It also erases the
/// player's data everywhere on request (forget-me).
class GDPRService : public ServiceWithConfig {
public:
    /// Seconds of real time that forget-me waits for its request to the data lake before quitting.
    static constexpr double kForgetMeQuitWaitSeconds = 4.0;

    void Load() override;
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<GDPRServiceConfig>(); }

    /// False before the record is loaded; then whether the accepted version is the current one or later.
    bool IsGDPRAccepted() const;

    /// Raised at the end of every loading: the terms were found accepted, or were just accepted.
    static base::Event<>& GDPRAcceptedEvent();
    /// Raised by forget-me just before the application quits.
    static base::Event<>& UserForgetedEvent();

    /// Erases the player's data from every outside SDK, the preferences and the save, and quits.
    /// Works with or without a consent service in the scene.
    static void ForgetMe();

    static void Describe(engine::TypeBuilder<GDPRService>& b);

private:
    const GDPRServiceConfig* Settings() const {
        return _serviceConfig ? &Config<GDPRServiceConfig>() : nullptr;
    }
    void AuditGDPR();
    void CallGDPRPopup();
    void GDPRPopupCallback();
    void AcceptGDPR();
    /// On the iPhone the completion runs as the first step of a routine that then lives one
    /// frame more.
    engine::Routine CheckIOSDataPermission();
    void CompleteLoading();

    engine::Ref<UI::IPopupsManager> _popupsManager;
};

}  // namespace Vexmoor::GDPR
