#pragma once

#include <cstdint>
#include <functional>

#include "engine/ui/selectable.h"
#include "framework/contracts/analytics_manager.h"
#include "ui/popups/popup.h"

namespace Vexmoor::GDPR {

/// The consent popup: the terms in plain words and one accept button; the age toggle, when
/// shown, is for the player to read and is not needed to accept.
class GDPRPopup : public UI::Popup {
public:
    /// The callback runs when the player accepts; the two integers are the record's toggle settings.
    void Init(std::function<void()> acceptCallback, std::int32_t eighteenToggleActive,
              std::int32_t eighteenToggleChecked);

    static void Describe(engine::TypeBuilder<GDPRPopup>& b);

private:
    void AcceptClicked();

    engine::Ref<engine::Button> _acceptButon;
    engine::Ref<engine::Toggle> _eigteenToggle;
    engine::Ref<Analytics::IAnalyticsManager> _analyticsManager;
    std::function<void()> acceptCallback;
    bool accepted = false;
};

}  // namespace Vexmoor::GDPR
