/*
 * Gives game code one set of reporting calls and holds the per-store settings that name the
 * adapters behind them. The reporting methods differ mainly in their arguments, while Report is
 * the common shape that Send takes: a key, the event's own parameters, the caller's extras and a
 * few switches. After the hand-over each adapter filters, queues and paces its own copy, so a
 * report that has returned may still be waiting in a queue. LeaveOut concerns the start-up, so it
 * has to be called before the adapters are made.
 */
#pragma once

#include <string>
#include <vector>

#include "analytics/service/analytics_service_platform.h"
#include "framework/contracts/analytics_manager.h"
#include "framework/services/service.h"

namespace Vexmoor::Analytics {

namespace Internal {
// The adapters of one store. A default entry stands for STORE::Unknown and names no adapter.
struct AnalyticsServiceStoreConfig {
    STORE Store = STORE::Unknown;
    /// Template addresses of objects carrying one adapter each, in creation order; "" is an empty
    /// position.
    std::vector<std::string> AnalyticsPlatformConfigTemplates;
    static void Describe(engine::TypeBuilder<AnalyticsServiceStoreConfig>& b);
};

// Stores is a plain list, so the type itself does not keep two entries from naming the same store.
struct AnalyticsServiceConfig : ServiceConfig {
    std::vector<AnalyticsServiceStoreConfig> Stores;
    static void Describe(engine::TypeBuilder<AnalyticsServiceConfig>& b);
};
}  // namespace Internal

/// The one entry point for analytics: turns each report into a key and parameters and hands a
/// copy to every adapter made for the current store, in creation order.
class AnalyticsService : public ServiceWithConfig, public IAnalyticsManager {
public:
    AnalyticsService();

    void Load() override;
    // Ties the service to its configuration type; a change of that type has to be made here too.
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<Internal::AnalyticsServiceConfig>(); }
    // The qualified name matters: a plain IsLoaded() here would call this override again without
    // end.
    bool IsLoaded() const override { return ServiceWithConfig::IsLoaded(); }

    // Default arguments are picked by the static type of the caller's object, not by the override
    // that runs, so the nullptr defaults below need to stay equal to those of IAnalyticsManager.
    void TutorialCompleted(std::int32_t step, Params custom = nullptr) override;
    void TutorialStarted(Params custom = nullptr) override;
    // Not marked override, like the text forms of ShareCheckout and ShareSuccess, so the compiler
    // does not check these signatures against the interface.
    void TutorialStep(const std::string& stepName, Params custom = nullptr);
    void UserLevelAchieved(std::int32_t level, Params custom = nullptr) override;
    void LevelCompleted(std::int32_t level, const std::string& levelType, std::int32_t score,
                        Params custom = nullptr) override;
    void LevelFailed(std::int32_t level, const std::string& levelType, std::int32_t score,
                     Params custom = nullptr) override;
    void LevelOpened(std::int32_t level, const std::string& levelType, Params custom = nullptr) override;
    void LevelStarted(std::int32_t level, const std::string& levelType, Params custom = nullptr) override;
    // Level and score are both 32-bit integers on either side of the type, so swapped values
    // compile without a warning.
    void NewScore(std::int32_t level, const std::string& levelType, std::int32_t score,
                  Params custom = nullptr) override;
    void AchievementUnlocked(const std::string& achievementID, Params custom = nullptr) override;
    // The currency may be absent here, whereas the text form below takes a plain string that can
    // at most be empty. Amount and userBalance share one type, so their order needs care.
    void ResourceAdd(std::optional<CURRENCY> currency, std::int32_t amount, const std::string& itemID,
                     const std::string& itemType, PLACE placement, std::int32_t userBalance,
                     Params custom = nullptr) override;
    void ResourceAdd(const std::string& currency, std::int32_t amount, const std::string& itemID,
                     const std::string& itemType, const std::string& placement, std::int32_t userBalance,
                     Params custom = nullptr) override;
    void ResourceRemove(std::optional<CURRENCY> currency, std::int32_t amount, const std::string& itemID,
                        const std::string& itemType, PLACE placement, std::int32_t userBalance,
                        Params custom = nullptr) override;
    void ResourceRemove(const std::string& currency, std::int32_t amount, const std::string& itemID,
                        const std::string& itemType, const std::string& placement, std::int32_t userBalance,
                        Params custom = nullptr) override;
    void PurchaseCanceled(const platform::StoreProduct& product, PLACE placement) override;
    // All four arguments are strings, so only their order tells them apart: currency, price, item,
    // placement.
    void PurchaseCanceled(const std::string& currency, const std::string& price, const std::string& itemID,
                          const std::string& placement) override;
    void PurchaseFailed(const platform::StoreProduct& product, PurchaseFailureReason reason, PLACE placement) override;
    void PurchaseFailed(const platform::StoreProduct& product, PurchaseFailureReason reason,
                        const std::string& placement) override;
    void PurchaseFailed(const std::string& currency, const std::string& price, const std::string& itemID,
                        PurchaseFailureReason reason, const std::string& placement) override;
    void PurchaseInitiatedCheckout(const platform::StoreProduct& product, PLACE placement) override;
    void PurchaseInitiatedCheckout(const std::string& currency, const std::string& price, const std::string& itemID,
                                   const std::string& placement) override;
    void PurchaseSuccess(const platform::StoreProduct& product, PLACE placement, const std::string& receipt) override;
    void PurchaseSuccess(const std::string& currency, const std::string& price, const std::string& itemID,
                         const std::string& placement, const std::string& receipt) override;
    // Differs from the form above only by itemType in fourth place, and the number of strings
    // selects the overload. With five strings the fourth is the placement; with six it is the item
    // type and the placement moves to fifth.
    void PurchaseSuccess(const std::string& currency, const std::string& price, const std::string& itemID,
                         const std::string& itemType, const std::string& placement, const std::string& receipt) override;
    void RequestCheckout(const std::string& id, PLACE placement, Params custom = nullptr) override;
    void RequestCheckout(const std::string& id, const std::string& placement, Params custom = nullptr) override;
    void RequestSuccess(const std::string& id, PLACE placement, Params custom = nullptr) override;
    void RequestSuccess(const std::string& id, const std::string& placement, Params custom = nullptr) override;
    void ShareCheckout(const std::string& id, PLACE placement, Params custom = nullptr) override;
    void ShareCheckout(const std::string& id, const std::string& placement, Params custom = nullptr);
    void ShareSuccess(const std::string& id, PLACE placement, Params custom = nullptr) override;
    void ShareSuccess(const std::string& id, const std::string& placement, Params custom = nullptr);
    void SocialSignUp(Params custom = nullptr) override;
    void CustomEvent(const std::string& eventKey, std::int32_t value, Params parameters = nullptr) override;
    bool IsTesterUser() override;
    void LogDebug(const std::string& newMessage, bool force = false) override;

    void SetGeneralParameterToAllEvents(const std::string& parameterKey, AnalyticsValue parameterValue);
    /// True on a device of a test farm: one whose Android system setting "firebase.test.lab" is
    /// "true". False wherever that setting cannot be read, as off the phone.
    virtual bool IsTestEnvironment();
    // Refers to the live list, not a copy: the reference must not outlive the service, and
    // iterators into it break if the list grows.
    const std::vector<engine::Ref<AnalyticsServicePlatform>>& Platforms() const { return _analyticsPlatforms; }
    /// Every adapter sends what it holds and then nothing more, for the rest of the process.
    void StopTracking();
    /// Adapter templates that this run leaves out of the start-up, silently: those whose endpoints
    /// the game's settings do not name. Kept in the running application.
    static void LeaveOut(std::vector<std::string> templateAddresses);

    static void Describe(engine::TypeBuilder<AnalyticsService>& b);

private:
    // Everything one report needs on its way to the adapters. The two leading pointers have no
    // default and must be set. They and blankCheck own nothing, so they should point at string
    // literals or other text that outlives the report.
    struct Report {
        const char* logWord;
        const char* eventKey;
        AnalyticsParameters own;
        // Null means that the caller gave no extras.
        Params custom = nullptr;
        bool testersRule = false;
        const char* blankCheck = nullptr;  // the operation's name, when its placement must not be blank
        std::string placement;
    };
    // Takes the report by value, so the parameters in it belong to this call and can be changed
    // without touching the caller's.
    void Send(Report report);
    // The arguments are values because a routine can go on after its caller has returned, when
    // references to the caller's strings would dangle. The flag keeps a fact that an empty
    // parameter set cannot show by itself: whether any parameters were passed.
    engine::Routine SendWhenLoaded(std::string eventKey, std::int32_t value, AnalyticsParameters parameters,
                                   bool hadParameters);
    static std::string PriceText(const platform::StoreProduct& product);
    std::int64_t LocalNowMillis() const;

    // The order of this list is the order in which adapters receive a report; while it is empty, a
    // report reaches nobody.
    std::vector<engine::Ref<AnalyticsServicePlatform>> _analyticsPlatforms;
    // Needs 64 bits: a signed 32-bit count of milliseconds overflows after about 24.8 days. Zero
    // is the value before any step has been timed.
    std::int64_t _lastTutorialStepTime = 0;  // local milliseconds
    // Lives as long as the service, unlike Report::own, which belongs to a single report.
    AnalyticsParameters _generalEventParameters;
};

}  // namespace Vexmoor::Analytics
