/*
 * Spreads each analytics call over the adapters chosen for the current store. Load reads the
 * config, instantiates the adapter templates and starts each one; the typed report methods then
 * build their own parameters and pass a Report to Send, which merges in the general and custom
 * ones and registers the event with the adapters. CustomEvent takes a separate path that first
 * waits for loading. Overloads taking a PLACE, a CURRENCY or a store product turn these into text
 * and call a text overload. LeaveOut must come before Load to have an effect on it.
 */
#include "analytics/service/analytics_service.h"

#include <algorithm>

#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/core/time.h"

namespace Vexmoor::Analytics {
namespace {

/// Adds each pair whose key is not there yet, in the source's order.
void Merge(AnalyticsParameters& into, const AnalyticsParameters* source) {
    // A null source means that the caller gave no parameters.
    if (source == nullptr) return;
    for (const auto& pair : *source) {
        // Keys already in the target win, so the order of Merge calls sets the priority. With
        // pr_amount "5" in place, a source of pr_amount "9" and pr_step 2 adds only pr_step. The
        // test also sees pairs added by this same call, so a key repeated in the source goes in
        // once.
        const bool present = std::any_of(into.begin(), into.end(), [&](const auto& p) { return p.first == pair.first; });
        if (!present) into.push_back(pair);
    }
}

// No currency gives an empty text, which is still sent as pr_currency.
std::string CurrencyName(std::optional<CURRENCY> currency) { return currency ? ToString(*currency) : std::string(); }

// Kept in application state, so the list does not depend on any one service object.
struct LeftOutTemplates {
    std::vector<std::string> addresses;
};

// Compares whole addresses, so a template must be listed exactly as the store config writes it.
bool IsLeftOut(const std::string& address) {
    const auto& left = engine::Application::Current().State<LeftOutTemplates>().addresses;
    return std::find(left.begin(), left.end(), address) != left.end();
}

}  // namespace

void Internal::AnalyticsServiceStoreConfig::Describe(engine::TypeBuilder<AnalyticsServiceStoreConfig>& b) {
    b.Field("Store", &AnalyticsServiceStoreConfig::Store);
    b.Field("AnalyticsPlatformConfigTemplates", &AnalyticsServiceStoreConfig::AnalyticsPlatformConfigTemplates);
}

void Internal::AnalyticsServiceConfig::Describe(engine::TypeBuilder<AnalyticsServiceConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("Stores", &AnalyticsServiceConfig::Stores);
}

void AnalyticsService::Describe(engine::TypeBuilder<AnalyticsService>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAs<IAnalyticsManager>());
}

// Sets the starting point for the first TutorialStep, whose duration therefore counts from
// construction. The guard keeps an object built without a running application or a clock from
// asking for the time.
AnalyticsService::AnalyticsService() {
    if (engine::Application::Exists() && engine::Application::Current().Platform().clock) _lastTutorialStepTime = LocalNowMillis();
}

// Shifts UTC by the local offset: 120 minutes add 7,200,000 ms. The offset is widened to 64 bits
// before the multiplication.
std::int64_t AnalyticsService::LocalNowMillis() const {
    return engine::Time::UtcNowMillis() + std::int64_t{engine::Time::UtcOffsetMinutes()} * 60000;
}

// A debug build counts as a tester; without a device the answer is no.
bool AnalyticsService::IsTesterUser() {
    auto* device = engine::Application::Current().Platform().device;
    return device != nullptr && device->IsDebugBuild();
}

// Adapters stay in the list, so later events are still handed to them and each one decides what to
// do with these.
void AnalyticsService::StopTracking() {
    for (const auto& adapter : _analyticsPlatforms) {
        if (AnalyticsServicePlatform* platform = adapter.Get()) platform->StopTracking();
    }
}

// Firebase Test Lab sets this Android system setting to "true" on its devices; a missing setting
// or device counts as a normal run.
bool AnalyticsService::IsTestEnvironment() {
    auto* device = engine::Application::Current().Platform().device;
    if (device == nullptr) return false;
    const auto mark = device->AndroidSystemSetting("firebase.test.lab");
    return mark && *mark == "true";
}

// Prints for testers only unless forced, which keeps event traffic out of the log of ordinary
// builds.
void AnalyticsService::LogDebug(const std::string& newMessage, bool force) {
    if (force || IsTesterUser()) base::Log::Info("AnalyticsService: {}", newMessage);
}

// Replaces the value of a known key in place or appends a new pair. It applies to events sent from
// then on, where it yields to an event's own parameters but beats the caller's custom ones.
void AnalyticsService::SetGeneralParameterToAllEvents(const std::string& parameterKey, AnalyticsValue parameterValue) {
    for (auto& [key, value] : _generalEventParameters) {
        if (key == parameterKey) {
            value = std::move(parameterValue);
            return;
        }
    }
    _generalEventParameters.emplace_back(parameterKey, std::move(parameterValue));
}

void AnalyticsService::LeaveOut(std::vector<std::string> templateAddresses) {
    // Replaces the whole list; a second call does not add to the first.
    engine::Application::Current().State<LeftOutTemplates>().addresses = std::move(templateAddresses);
}

void AnalyticsService::Load() {
    base::Log::Info("AnalyticsService: Load");
    // Must come first, as the config read below depends on it.
    LoadServiceConfig();
    // On a test device the service reports loaded without adapters, so callers waiting for it go
    // on while their events reach nobody.
    if (IsTestEnvironment()) {
        ServiceLoadingComplete();
        return;
    }
    const auto& config = Config<Internal::AnalyticsServiceConfig>();
    const STORE current = StoreConstants::GetCurrentStore();
    // Entries for other stores are passed over. If none matches, the service still becomes loaded,
    // with no adapters; if several match, they are worked through in turn.
    for (const auto& entry : config.Stores) {
        if (entry.Store != current) continue;
        // Leaves before ServiceLoadingComplete, so the service does not report loaded and events
        // given to CustomEvent keep waiting.
        if (entry.AnalyticsPlatformConfigTemplates.empty()) {
            base::Log::Error("AnalyticsService::Load - Store {} added but hasn't any config", ToString(entry.Store));
            return;  // never loaded
        }
        for (std::size_t position = 0; position < entry.AnalyticsPlatformConfigTemplates.size(); ++position) {
            const std::string& address = entry.AnalyticsPlatformConfigTemplates[position];
            // An empty address gives up the rest of this entry, whereas a template that yields no
            // usable adapter costs only itself. With the second of three addresses empty, only the
            // first is used.
            if (address.empty()) {
                base::Log::Error("AnalyticsService::Load - Store {} has an empty analytics platform template at {}",
                                 ToString(entry.Store), position);
                break;
            }
            if (IsLeftOut(address)) continue;
            engine::Object* copy = engine::Assets::Current().Instantiate(address, &GetObject());
            auto* platform = copy ? copy->GetComponent<AnalyticsServicePlatform>() : nullptr;
            // An adapter that is already initialised is refused like a missing one, so TryToInit
            // below runs only on fresh adapters.
            if (platform == nullptr || platform->IsInited) {
                base::Log::Error("AnalyticsService::Load - can't get component with analytics platform for {}",
                                 copy ? copy->Name() : address);
                continue;
            }
            // Listed before it starts, so an event sent through this service during its
            // initialisation can already reach it.
            _analyticsPlatforms.emplace_back(platform);
            LogDebug(copy->Name() + " added to list of analytics platforms", true);
            platform->TryToInit();
        }
    }
    // Reached even when some templates failed. Loaded means that the adapters found have been
    // asked to start, not that each of them succeeded.
    ServiceLoadingComplete();
}

// The common path for all reports but CustomEvent. A report made before loading is not held back:
// it draws a warning and goes to the adapters listed so far, which may be none.
void AnalyticsService::Send(Report report) {
    LogDebug(report.logWord);
    if (!IsLoaded()) {
        base::Log::Warning(
            "AnalyticsService not loaded yet. Use IAnalyticsManager.IsLoaded for check service loading status before "
            "tracking events.");
    }
    // Only purchase checkouts and purchase successes set testersRule; for other reports a tester's
    // events go to the adapters without asking CanTesterBeTracked.
    const bool tester = report.testersRule && IsTesterUser();
    for (const auto& ref : _analyticsPlatforms) {
        AnalyticsServicePlatform* platform = ref.Get();
        if (platform == nullptr) continue;
        if (tester && !platform->CanTesterBeTracked()) continue;
        // Built anew for each adapter, so one adapter's changes to the list cannot reach the next.
        // The order gives the event's own parameters first claim on a key, then the general ones,
        // then the caller's.
        AnalyticsParameters parameters = report.own;
        Merge(parameters, &_generalEventParameters);
        Merge(parameters, report.custom);
        platform->RegisterEvent(report.eventKey, &parameters);
    }
    // A blank placement is logged only for testers and after the event has gone out, so it does
    // not hold the event back.
    if (report.blankCheck != nullptr && report.placement.empty() && IsTesterUser()) {
        base::Log::Error("AnalyticsService: {} placement parameter must be not blank!", report.blankCheck);
    }
}

void AnalyticsService::TutorialStarted(Params custom) { Send({"TutorialStarted", "vx_tutorial_started", {}, custom}); }

void AnalyticsService::TutorialStep(const std::string& stepName, Params custom) {
    const std::int64_t now = LocalNowMillis();
    // Whole seconds since the previous step, cut off and not rounded: a last step at 1,000 ms and
    // a present time of 8,500 ms give 7,500 / 1000 = 7.
    const auto seconds = static_cast<std::int32_t>((now - _lastTutorialStepTime) / 1000);
    Send({"TutorialStep", "vx_tutorial_step", {{"pr_content_id", stepName}, {"pr_amount", seconds}}, custom});
    // Stores the moment taken at the top, so time spent in Send counts towards the next step.
    _lastTutorialStepTime = now;
}

void AnalyticsService::TutorialCompleted(std::int32_t step, Params custom) {
    Send({"TutorialCompleted", "vx_tutorial_completed", {{"pr_step", step}}, custom});
}

void AnalyticsService::UserLevelAchieved(std::int32_t level, Params custom) {
    Send({"UserLevelAchieved", "vx_user_level", {{"pr_level", level}}, custom});
}

void AnalyticsService::LevelOpened(std::int32_t level, const std::string& levelType, Params custom) {
    Send({"LevelOpened", "vx_level_opened", {{"pr_level", level}, {"pr_level_type", levelType}}, custom});
}

void AnalyticsService::LevelStarted(std::int32_t level, const std::string& levelType, Params custom) {
    Send({"LevelStarted", "vx_level_started", {{"pr_level", level}, {"pr_level_type", levelType}}, custom});
}

void AnalyticsService::LevelFailed(std::int32_t level, const std::string& levelType, std::int32_t score, Params custom) {
    Send({"LevelFailed", "vx_level_failed",
          {{"pr_level", level}, {"pr_level_type", levelType}, {"pr_level_score", score}}, custom});
}

void AnalyticsService::LevelCompleted(std::int32_t level, const std::string& levelType, std::int32_t score,
                                      Params custom) {
    Send({"LevelCompleted", "vx_level_completed",
          {{"pr_level", level}, {"pr_level_type", levelType}, {"pr_level_score", score}}, custom});
}

void AnalyticsService::NewScore(std::int32_t level, const std::string& levelType, std::int32_t score, Params custom) {
    // The debug log names this PostScore; the adapters see only the event key.
    Send({"PostScore", "vx_new_score",
          {{"pr_level", level}, {"pr_level_type", levelType}, {"pr_level_score", score}}, custom});
}

void AnalyticsService::AchievementUnlocked(const std::string& achievementID, Params custom) {
    Send({"AchievementUnlocked", "vx_achievement", {{"pr_content_id", achievementID}}, custom});
}

void AnalyticsService::ResourceAdd(std::optional<CURRENCY> currency, std::int32_t amount, const std::string& itemID,
                                   const std::string& itemType, PLACE placement, std::int32_t userBalance,
                                   Params custom) {
    ResourceAdd(CurrencyName(currency), amount, itemID, itemType, ToString(placement), userBalance, custom);
}

void AnalyticsService::ResourceAdd(const std::string& currency, std::int32_t amount, const std::string& itemID,
                                   const std::string& itemType, const std::string& placement, std::int32_t userBalance,
                                   Params custom) {
    // Amount and balance travel as decimal text, while TutorialStep sends pr_amount as an integer;
    // the pr_amount read-out of AnalyticsEvent gives text for both.
    Send({"ResourceAdd", "vx_resources_add",
          {{"pr_amount", std::to_string(amount)}, {"pr_currency", currency}, {"pr_content_id", itemID},
           {"pr_content_type", itemType}, {"pr_placement", placement}, {"pr_balance_amount", std::to_string(userBalance)}},
          custom, false, "ResourceAdd", placement});
}

void AnalyticsService::ResourceRemove(std::optional<CURRENCY> currency, std::int32_t amount, const std::string& itemID,
                                      const std::string& itemType, PLACE placement, std::int32_t userBalance,
                                      Params custom) {
    ResourceRemove(CurrencyName(currency), amount, itemID, itemType, ToString(placement), userBalance, custom);
}

void AnalyticsService::ResourceRemove(const std::string& currency, std::int32_t amount, const std::string& itemID,
                                      const std::string& itemType, const std::string& placement,
                                      std::int32_t userBalance, Params custom) {
    // The amount keeps the sign the caller gave it; the event key is what tells a removal from an
    // addition.
    Send({"ResourceRemove", "vx_resources_remove",
          {{"pr_amount", std::to_string(amount)}, {"pr_currency", currency}, {"pr_content_id", itemID},
           {"pr_content_type", itemType}, {"pr_placement", placement}, {"pr_balance_amount", std::to_string(userBalance)}},
          custom, false, "ResourceRemove", placement});
}

// The overloads that take a store product share this, so they report prices in the same form.
std::string AnalyticsService::PriceText(const platform::StoreProduct& product) { return product.localizedPrice.ToString(); }

void AnalyticsService::PurchaseCanceled(const platform::StoreProduct& product, PLACE placement) {
    PurchaseCanceled(product.isoCurrencyCode, PriceText(product), product.id, ToString(placement));
}

// The price has no name because it is not sent: a cancelled purchase is reported without
// pr_amount.
void AnalyticsService::PurchaseCanceled(const std::string& currency, const std::string&, const std::string& itemID,
                                        const std::string& placement) {
    Send({"PurchaseCanceled", "vx_purchase_canceled",
          {{"pr_currency", currency}, {"pr_content_id", itemID}, {"pr_placement", placement}}, nullptr, false,
          "PurchaseCanceled", placement});
}

void AnalyticsService::PurchaseFailed(const platform::StoreProduct& product, PurchaseFailureReason reason,
                                      PLACE placement) {
    PurchaseFailed(product, reason, ToString(placement));
}

void AnalyticsService::PurchaseFailed(const platform::StoreProduct& product, PurchaseFailureReason reason,
                                      const std::string& placement) {
    PurchaseFailed(product.isoCurrencyCode, PriceText(product), product.id, reason, placement);
}

// The other PurchaseFailed overloads end here, so a cancellation by the user is reported as
// vx_purchase_canceled whichever one was called, and then carries no pr_reason.
void AnalyticsService::PurchaseFailed(const std::string& currency, const std::string& price, const std::string& itemID,
                                      PurchaseFailureReason reason, const std::string& placement) {
    if (reason == PurchaseFailureReason::UserCancelled) {
        PurchaseCanceled(currency, price, itemID, placement);
        return;
    }
    Send({"PurchaseFailed", "vx_purchase_error",
          {{"pr_currency", currency}, {"pr_content_id", itemID}, {"pr_placement", placement},
           {"pr_reason", engine::EnumName(reason)}},
          nullptr, false, "PurchaseFailed", placement});
}

void AnalyticsService::PurchaseInitiatedCheckout(const platform::StoreProduct& product, PLACE placement) {
    PurchaseInitiatedCheckout(product.isoCurrencyCode, PriceText(product), product.id, ToString(placement));
}

void AnalyticsService::PurchaseInitiatedCheckout(const std::string& currency, const std::string& price,
                                                 const std::string& itemID, const std::string& placement) {
    // The true turns on the testers rule: in a debug build only adapters that accept testers get
    // this event.
    Send({"PurchaseInitiatedCheckout", "vx_purchase_checkout",
          {{"pr_currency", currency}, {"pr_amount", price}, {"pr_content_id", itemID}, {"pr_placement", placement}},
          nullptr, true, "PurchaseInitiatedCheckout", placement});
}

void AnalyticsService::PurchaseSuccess(const platform::StoreProduct& product, PLACE placement,
                                       const std::string& receipt) {
    PurchaseSuccess(product.isoCurrencyCode, PriceText(product), product.id, ToString(placement), receipt);
}

void AnalyticsService::PurchaseSuccess(const std::string& currency, const std::string& price, const std::string& itemID,
                                       const std::string& placement, const std::string& receipt) {
    Send({"PurchaseSuccess", "vx_purchase_success",
          {{"pr_currency", currency}, {"pr_amount", price}, {"pr_content_id", itemID}, {"pr_placement", placement},
           {"pr_receipt", receipt}},
          nullptr, true, "PurchaseSuccess", placement});
}

// Takes six texts where the overload above takes five, with the item type placed before the
// placement. As all are strings, arguments in the wrong order still compile and show only in the
// reported data.
void AnalyticsService::PurchaseSuccess(const std::string& currency, const std::string& price, const std::string& itemID,
                                       const std::string& itemType, const std::string& placement,
                                       const std::string& receipt) {
    Send({"PurchaseSuccess", "vx_purchase_success",
          {{"pr_currency", currency}, {"pr_amount", price}, {"pr_content_id", itemID}, {"pr_content_type", itemType},
           {"pr_placement", placement}, {"pr_receipt", receipt}},
          nullptr, true, "PurchaseSuccess", placement});
}

void AnalyticsService::RequestCheckout(const std::string& id, PLACE placement, Params custom) {
    RequestCheckout(id, ToString(placement), custom);
}
void AnalyticsService::RequestCheckout(const std::string& id, const std::string& placement, Params custom) {
    // The request and share reports give no blankCheck, so an empty placement goes out without the
    // error that purchase and resource reports log for testers.
    Send({"RequestCheckout", "vx_request_checkout", {{"pr_content_id", id}, {"pr_placement", placement}}, custom});
}
void AnalyticsService::RequestSuccess(const std::string& id, PLACE placement, Params custom) {
    RequestSuccess(id, ToString(placement), custom);
}
void AnalyticsService::RequestSuccess(const std::string& id, const std::string& placement, Params custom) {
    Send({"RequestSuccess", "vx_request_success", {{"pr_content_id", id}, {"pr_placement", placement}}, custom});
}
void AnalyticsService::ShareCheckout(const std::string& id, PLACE placement, Params custom) {
    ShareCheckout(id, ToString(placement), custom);
}
void AnalyticsService::ShareCheckout(const std::string& id, const std::string& placement, Params custom) {
    Send({"ShareCheckout", "vx_share_checkout", {{"pr_content_id", id}, {"pr_placement", placement}}, custom});
}
void AnalyticsService::ShareSuccess(const std::string& id, PLACE placement, Params custom) {
    ShareSuccess(id, ToString(placement), custom);
}
void AnalyticsService::ShareSuccess(const std::string& id, const std::string& placement, Params custom) {
    Send({"ShareSuccess", "vx_share_success", {{"pr_content_id", id}, {"pr_placement", placement}}, custom});
}
void AnalyticsService::SocialSignUp(Params custom) { Send({"SocialSignUp", "vx_social_signup", {}, custom}); }

// Does not go through Send: it waits for loading, applies no testers rule and puts value into
// pr_amount ahead of any general or custom one. Called with 0 and a custom pr_amount of "7", it
// sends "0".
void AnalyticsService::CustomEvent(const std::string& eventKey, std::int32_t value, Params parameters) {
    if (!IsLoaded()) {
        // The parameters are copied now, because the pointer may refer to a caller's local that is
        // gone by the time the service has loaded.
        StartRoutine(SendWhenLoaded(eventKey, value, parameters ? *parameters : AnalyticsParameters{}, parameters != nullptr));
        return;
    }
    LogDebug("CustomEvent " + eventKey + " " + std::to_string(value));
    for (const auto& ref : _analyticsPlatforms) {
        AnalyticsServicePlatform* platform = ref.Get();
        if (platform == nullptr) continue;
        AnalyticsParameters own{{"pr_amount", std::to_string(value)}};
        Merge(own, &_generalEventParameters);
        Merge(own, parameters);
        platform->RegisterEvent(eventKey, &own);
    }
}

// Takes its arguments by value, since a coroutine keeps its own copies of these across waits,
// while a reference could outlive what it refers to.
engine::Routine AnalyticsService::SendWhenLoaded(std::string eventKey, std::int32_t value,
                                                 AnalyticsParameters parameters, bool hadParameters) {
    LogDebug("CustomEventAsync wait service loaded " + eventKey + " " + std::to_string(value));
    while (!IsLoaded()) co_await engine::NextFrame{};
    // The service is loaded by now, so this call takes the direct path and starts no further
    // routine. General parameters are merged only here, so those set during the wait are included.
    CustomEvent(eventKey, value, hadParameters ? &parameters : nullptr);
}

}  // namespace Vexmoor::Analytics
