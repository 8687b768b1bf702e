/*
 * Declares the interface through which game code reports progress, resource changes, purchases and
 * requests to analytics, without knowing the services behind it. Many events come in two forms:
 * one takes typed values such as PLACE, CURRENCY or a store product, the other plain text for
 * callers that have no such value. Extra data travels as an optional, ordered parameter list. All
 * methods are pure virtual, so adding one obliges every concrete implementation to define it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "framework/constants/constants.h"
#include "framework/services/service.h"
#include "platform/store.h"

namespace Vexmoor::Analytics {

/// A parameter value keeps its kind up to the outside services: a 32-bit integer or a text.
using AnalyticsValue = std::variant<std::int32_t, std::string>;
/// Parameters in the order they were added; a key appears once.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

/// Why a store purchase failed; the member's name is sent.
using PurchaseFailureReason = platform::PurchaseFailureReason;

/// The one entry point for analytics. Nothing it does fails towards the caller.
class IAnalyticsManager : public virtual IService {
public:
    using Params = const AnalyticsParameters*;

    // The parameter list is passed as a plain pointer: null means no extra parameters, and the
    // caller keeps ownership. An implementation that uses the list after the call returns has to
    // copy it. Default arguments follow the static type of the object, so an override should
    // repeat the same nullptr.
    virtual void TutorialCompleted(std::int32_t step, Params custom = nullptr) = 0;
    virtual void TutorialStarted(Params custom = nullptr) = 0;
    virtual void UserLevelAchieved(std::int32_t level, Params custom = nullptr) = 0;
    virtual void LevelCompleted(std::int32_t level, const std::string& levelType, std::int32_t score,
                                Params custom = nullptr) = 0;
    // Has the same signature as LevelCompleted and NewScore, so a call to the wrong one of the
    // three still compiles.
    virtual void LevelFailed(std::int32_t level, const std::string& levelType, std::int32_t score,
                             Params custom = nullptr) = 0;
    virtual void LevelOpened(std::int32_t level, const std::string& levelType, Params custom = nullptr) = 0;
    virtual void LevelStarted(std::int32_t level, const std::string& levelType, Params custom = nullptr) = 0;
    virtual void NewScore(std::int32_t level, const std::string& levelType, std::int32_t score,
                          Params custom = nullptr) = 0;
    virtual void AchievementUnlocked(const std::string& achievementID, Params custom = nullptr) = 0;
    // Takes an optional currency so that the result of CurrencyReward::CurrencyType() can be
    // passed on unchecked; an implementation therefore has to handle an empty one.
    virtual void ResourceAdd(std::optional<CURRENCY> currency, std::int32_t amount, const std::string& itemID,
                             const std::string& itemType, PLACE placement, std::int32_t userBalance,
                             Params custom = nullptr) = 0;
    // For a currency or placement outside the enums. Overloads are chosen by type, and PLACE, a
    // scoped enum, never converts to text by itself, so a call cannot mix a CURRENCY with a text
    // placement.
    virtual void ResourceAdd(const std::string& currency, std::int32_t amount, const std::string& itemID,
                             const std::string& itemType, const std::string& placement, std::int32_t userBalance,
                             Params custom = nullptr) = 0;
    virtual void ResourceRemove(std::optional<CURRENCY> currency, std::int32_t amount, const std::string& itemID,
                                const std::string& itemType, PLACE placement, std::int32_t userBalance,
                                Params custom = nullptr) = 0;
    virtual void ResourceRemove(const std::string& currency, std::int32_t amount, const std::string& itemID,
                                const std::string& itemType, const std::string& placement, std::int32_t userBalance,
                                Params custom = nullptr) = 0;
    virtual void PurchaseCanceled(const platform::StoreProduct& product, PLACE placement) = 0;
    // Four texts in a row: the compiler cannot notice swapped arguments, so the order currency,
    // price, item, placement has to be checked at the call. The price is text here, unlike the
    // integer amounts of the resource events.
    virtual void PurchaseCanceled(const std::string& currency, const std::string& price, const std::string& itemID,
                                  const std::string& placement) = 0;
    virtual void PurchaseFailed(const platform::StoreProduct& product, PurchaseFailureReason reason,
                                PLACE placement) = 0;
    // Combines a store product with a free-text placement, a form that the other purchase events
    // do not offer.
    virtual void PurchaseFailed(const platform::StoreProduct& product, PurchaseFailureReason reason,
                                const std::string& placement) = 0;
    virtual void PurchaseFailed(const std::string& currency, const std::string& price, const std::string& itemID,
                                PurchaseFailureReason reason, const std::string& placement) = 0;
    virtual void PurchaseInitiatedCheckout(const platform::StoreProduct& product, PLACE placement) = 0;
    virtual void PurchaseInitiatedCheckout(const std::string& currency, const std::string& price,
                                           const std::string& itemID, const std::string& placement) = 0;
    virtual void PurchaseSuccess(const platform::StoreProduct& product, PLACE placement,
                                 const std::string& receipt) = 0;
    virtual void PurchaseSuccess(const std::string& currency, const std::string& price, const std::string& itemID,
                                 const std::string& placement, const std::string& receipt) = 0;
    // Differs from the overload above only by itemType, inserted before the placement. With five
    // texts the fourth is the placement; with six it is the item type and the fifth is the
    // placement. Dropping one argument therefore still compiles, but shifts the meaning of the
    // rest.
    virtual void PurchaseSuccess(const std::string& currency, const std::string& price, const std::string& itemID,
                                 const std::string& itemType, const std::string& placement,
                                 const std::string& receipt) = 0;
    virtual void RequestCheckout(const std::string& id, PLACE placement, Params custom = nullptr) = 0;
    virtual void RequestCheckout(const std::string& id, const std::string& placement, Params custom = nullptr) = 0;
    virtual void RequestSuccess(const std::string& id, PLACE placement, Params custom = nullptr) = 0;
    virtual void RequestSuccess(const std::string& id, const std::string& placement, Params custom = nullptr) = 0;
    // Unlike the request events, the share events accept only a PLACE, so a free-text placement
    // does not compile here.
    virtual void ShareCheckout(const std::string& id, PLACE placement, Params custom = nullptr) = 0;
    virtual void ShareSuccess(const std::string& id, PLACE placement, Params custom = nullptr) = 0;
    virtual void SocialSignUp(Params custom = nullptr) = 0;
    // The value is mandatory and a 32-bit integer; text belongs in the parameters, whose values
    // can hold either kind.
    virtual void CustomEvent(const std::string& eventKey, std::int32_t value, Params parameters = nullptr) = 0;
    virtual bool IsTesterUser() = 0;
    virtual void LogDebug(const std::string& newMessage, bool force = false) = 0;
};

}  // namespace Vexmoor::Analytics

// PurchaseFailureReason is an alias, so this specialises the trait for the platform's own enum,
// and a second specialisation elsewhere would clash with it. It has to be visible before the trait
// is first used for that enum, which including this header ensures.
template <>
struct engine::EnumTraits<Vexmoor::Analytics::PurchaseFailureReason> {
    // Declared only; the body stays in the source file, so the program holds a single table.
    static std::span<const engine::EnumEntry<Vexmoor::Analytics::PurchaseFailureReason>> Entries();
};
