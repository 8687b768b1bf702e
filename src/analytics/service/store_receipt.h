#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Vexmoor::Analytics {

/// The parts of a store receipt that the outside services ask for. The receipt is JSON whose
/// "Payload" member is itself JSON text holding the purchase data and its signature.
struct StoreReceiptPayload {
    std::string json;       // the purchase data the store signed; empty when absent
    std::string signature;  // empty when absent
};

/// The receipt's payload, or none when the receipt is not in that form. Receipts come from the
/// store and may be anything: this never throws.
std::optional<StoreReceiptPayload> ReadStoreReceipt(std::string_view receipt);

}  // namespace Vexmoor::Analytics
