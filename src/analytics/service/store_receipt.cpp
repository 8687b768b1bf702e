/*
 * Unwraps a receipt whose "Payload" member is itself JSON text.
 */
#include "analytics/service/store_receipt.h"

#include "base/json.h"

namespace Vexmoor::Analytics {
namespace {

// Deep enough for any receipt a store writes, shallow enough for the stack.
constexpr int kReceiptDepth = 16;

std::string MemberText(const base::Json& object, std::string_view key) {
    const base::Json* member = object.Find(key);
    return member != nullptr && member->IsString() ? member->AsString() : std::string();
}

}  // namespace

std::optional<StoreReceiptPayload> ReadStoreReceipt(std::string_view receipt) {
    const auto outer = base::Json::Parse(receipt, nullptr, kReceiptDepth);
    if (!outer || !outer->IsObject()) return std::nullopt;
    const std::string payloadText = MemberText(*outer, "Payload");
    // A missing or non-text payload arrives as empty text, which is not valid JSON, so the result
    // is nullopt.
    const auto payload = base::Json::Parse(payloadText, nullptr, kReceiptDepth);
    if (!payload || !payload->IsObject()) return std::nullopt;
    // A missing member gives an empty string, not a failure, so callers must check both.
    return StoreReceiptPayload{MemberText(*payload, "json"), MemberText(*payload, "signature")};
}

}  // namespace Vexmoor::Analytics
