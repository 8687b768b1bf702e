#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/decimal.h"
#include "platform/sdk_event.h"

namespace platform {

/// The Tervane analytics SDK as far as the game's own clients ask it for identities.
class ITervaneSdk {
public:
    virtual ~ITervaneSdk() = default;
    /// The player's id, stable for this install; empty when the SDK has none.
    virtual std::string CurrentUserId() = 0;
    /// The id of the session that begins now: each call opens a session, so the caller asks once
    /// at the start of each of its sessions.
    virtual std::string CurrentSessionId() = 0;
    /// Erases what the SDK holds of the player; a later call begins a new player.
    virtual void ForgetMe() = 0;
};

/// How the Tervane SDK is started.
struct TervaneStart {
    std::int32_t environment = 0;  // 0 development, 1 live
    std::string clientVersion;
    std::string collectUrl, engageUrl;
    std::string environmentKeyDev, environmentKeyLive;
    std::string hashSecret;  // may be empty
};

/// One purchase as a Tervane transaction: the item received and the real money spent.
struct TervanePurchase {
    std::string transactionName, transactionType;
    std::string itemName, itemType;
    std::int32_t itemAmount = 1;
    std::string realCurrency;
    std::int32_t realCurrencyAmount = 0;  // minor units
    std::string server, receipt;
    std::string receiptSignature;  // empty: none sent
    std::string productId;
};

/// What the SDK answers a recorded event with; running it carries out whatever the SDK's rules
/// attach to that event.
struct TervaneAction {
    std::function<void()> run;
    void Run() const {
        if (run) run();
    }
};

/// The Tervane SDK's analytics calls: start, record events and purchases. Calls may throw.
class ITervaneAnalytics : public ITervaneSdk {
public:
    virtual void Start(const TervaneStart& start) = 0;
    virtual bool HasStarted() = 0;
    /// The id of the session opened last; empty before any.
    virtual std::string LastSessionId() = 0;
    virtual TervaneAction RecordEvent(const std::string& name, const SdkParameters& parameters) = 0;
    virtual TervaneAction RecordPurchase(const TervanePurchase& purchase) = 0;
    /// An amount in the currency's minor units: 0.99 USD is 99.
    virtual std::int32_t ConvertCurrency(const std::string& currencyCode, base::Decimal amount) = 0;
};

}  // namespace platform
