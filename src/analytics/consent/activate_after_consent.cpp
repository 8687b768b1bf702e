/*
 * Switches on an object's children once consent is settled, or at once if no consent service
 * exists or it is already loaded.
 */
#include "analytics/consent/activate_after_consent.h"

#include "analytics/consent/gdpr_service.h"

namespace Vexmoor::GDPR {

void ActivateAfterConsent::Describe(engine::TypeBuilder<ActivateAfterConsent>& b) { b.Info(); }

void ActivateAfterConsent::OnEnabled() {
    const GDPRService* gdpr = ServiceLocator::Get<GDPRService>(true);
    if (gdpr == nullptr || gdpr->IsLoaded()) {
        ActivateChildren();
        return;
    }
    // Enabling the object again while it waits must not subscribe a second time.
    if (std::exchange(waiting, true)) return;
    GDPRService::GDPRAcceptedEvent().Subscribe(this, [this] { ActivateChildren(); });
}

void ActivateAfterConsent::ActivateChildren() {
    engine::Object& holder = GetObject();
    // Reaches direct children; deeper ones keep their own state.
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) holder.Child(i)->SetActive(true);
}

}  // namespace Vexmoor::GDPR
