/*
 * Holds the name table through which the engine's enum functions turn a purchase failure reason
 * into the text that analytics sends.
 */
#include "framework/contracts/analytics_manager.h"

using Vexmoor::Analytics::PurchaseFailureReason;

std::span<const engine::EnumEntry<PurchaseFailureReason>> engine::EnumTraits<PurchaseFailureReason>::Entries() {
    // Static, because the returned span only points at these rows. Changing a string changes the
    // reason text that is reported.
    static constexpr engine::EnumEntry<PurchaseFailureReason> entries[] = {
        {"PurchasingUnavailable", PurchaseFailureReason::PurchasingUnavailable},
        {"ExistingPurchasePending", PurchaseFailureReason::ExistingPurchasePending},
        {"ProductUnavailable", PurchaseFailureReason::ProductUnavailable},
        {"SignatureInvalid", PurchaseFailureReason::SignatureInvalid},
        {"UserCancelled", PurchaseFailureReason::UserCancelled},
        {"PaymentDeclined", PurchaseFailureReason::PaymentDeclined},
        {"DuplicateTransaction", PurchaseFailureReason::DuplicateTransaction},
        {"Unknown", PurchaseFailureReason::Unknown}};
    return entries;
}
