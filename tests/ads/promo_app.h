#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/promo/promo_manager_local.h"
#include "ads/promo/promo_popups.h"
#include "economy/store/iap_manager.h"
#include "sandbox/sandbox_mediation.h"
#include "sandbox/sandbox_store.h"
#include "tests/ads/ads_app.h"
#include "ui/popups/popups_manager.h"

namespace Vexmoor::Promo::Testing {

using Ads::Testing::AdsApp;

/// A custom behaviour whose answer a test sets.
class AnsweringBehavior : public engine::Component, public IPromoCustomBehavior {
public:
    bool answer = false;
    std::string boundTo;
    void InitPromo(const PromoConfig& promo) override { boundTo = promo.PromoID; }
    bool CanBeShowed() override { return answer; }
    static void Describe(engine::TypeBuilder<AnsweringBehavior>& b) { b.Field("answer", &AnsweringBehavior::answer); }
};

struct PromoAppOptions {
    /// The members of the manager's record, without braces.
    std::string record;
    /// The advert service over the desktop's stand-in SDK in place of the fake adapter.
    bool simulatedAdverts = false;
    sandbox::SandboxMediation::Rules advertRules;
    /// The run before, quit; this one is the game started again over its files.
    const Vexmoor::Testing::EconomyApp* previous = nullptr;
    std::int64_t awayMillis = 0;
    /// The purchase service over the stand-in store, selling these products.
    std::string products;
    std::string catalog;
};

/// The wallet, saves, recording analytics, the popup service, an advert service with one
/// interstitial placement and the promotion manager over the record, loaded.
struct PromoApp {
    AdsApp ads;
    std::unique_ptr<sandbox::SandboxMediation> sdk;
    UI::PopupsManager* popups = nullptr;
    Ads::AdsService* adverts = nullptr;
    PromoManagerLocal* manager = nullptr;
    sandbox::SandboxStore* store = nullptr;
    IAP::IapManagerOffline* iap = nullptr;

    static constexpr const char* kWallet = R"({"CurrencyTypes": [{"UniqueID": "Coins", "DefaultValue": 100},
        {"UniqueID": "Level"}, {"UniqueID": "Vip"}]})";
    static constexpr const char* kPlacements = R"("_interstitialEnabled": true, "_bannerEnabled": true,
        "_adsPlacesInterstitial": [{"Name": "Playnext", "Enabled": true}, {"Name": "Promo", "Enabled": true}],
        "_adsPlacesBanner": [{"Name": "Main", "Enabled": true, "Position": "BOTTOM"}])";

    explicit PromoApp(const PromoAppOptions& o) : ads(kWallet, o.previous) {
        auto& files = ads.economy.t.files;
        if (o.previous != nullptr) ads.economy.t.clock.wallMillis = o.previous->t.clock.wallMillis + o.awayMillis;
        ads.economy.t.app->Types().Register<AnsweringBehavior>();
        files.Put("assets/ServiceConfigs/PopupsManager.json", R"({"ControlTimeScale": false})");
        // Promotion popups without animation close at once, as a player's close would.
        for (const char* id : {"Vip", "starter_pack", "Sale", "Shop"}) {
            files.Put(std::string("assets/Popups/") + id + ".json",
                      std::string(R"({"name": "P", "active": false, "components": [{"type": "PromoPopup", "PopupUniqueID": ")") +
                          id + R"("}]})");
        }
        files.Put("assets/Popups/Settings.json",
                  R"({"name": "Plain", "active": false, "components": [{"type": "Popup", "PopupUniqueID": "Settings"}]})");
        files.Put("assets/Test/Yes.json", R"({"name": "B", "active": false, "components": [{"type": "AnsweringBehavior", "answer": true}]})");
        files.Put("assets/Test/No.json", R"({"name": "B", "active": false, "components": [{"type": "AnsweringBehavior"}]})");
        files.Put("assets/Test/Nothing.json", R"({"name": "B"})");
        popups = ads.economy.Start<UI::PopupsManager>("Popups");
        if (o.simulatedAdverts) {
            auto& answers = ads.economy.t.app->AddSystem<sandbox::LateAnswers>();
            sdk = std::make_unique<sandbox::SandboxMediation>(answers);
            sdk->rules = o.advertRules;
            Ads::MediationBackend::Current() = {sdk.get(), "key", "inter", "reward", "banner"};
            files.Put("assets/Ads/Real.json", R"({"name": "Adapter", "components": [{"type": "AdsPlatformApplovin"}]})");
            files.Put("assets/Sandbox/Advert.json", R"({"name": "SimulatedAdvert", "active": false, "children": [
                {"name": "Card", "children": [{"name": "Close", "components": [{"type": "Button"}]}]}]})");
            files.Put("assets/ServiceConfigs/AdsService.json",
                      std::string("{") + kPlacements + R"(, "Stores": [{"Store": "GooglePlay", "AdsPlatformConfigTemplate": "Ads/Real"}]})");
            adverts = ads.economy.Start<Ads::AdsService>("AdsService");
            ads.Pass(1.5);  // the adverts load
        } else {
            adverts = ads.StartService(kPlacements);
        }
        if (!o.products.empty()) StartStore(o.products, o.catalog);
        files.Put("assets/ServiceConfigs/PromoManagerLocal.json", "{" + o.record + "}");
        manager = ads.economy.Start<PromoManagerLocal>("PromoManager");
        ads.economy.t.Step(2);  // custom behaviours arrive
        ads.analytics->events.clear();
    }

    /// `catalog` is the store's own list of the products with their prices.
    void StartStore(const std::string& products, const std::string& catalog) {
        auto& files = ads.economy.t.files;
        files.Put("assets/ServiceConfigs/IapManagerOffline.json", products);
        files.Put("assets/Data/SandboxStore.json",
                  R"({"isoCurrencyCode": "USD", "currencySymbol": "$", "products": [)" + catalog + "]}");
        files.Put("assets/Popups/PurchaseSheet.json", R"({"name": "PurchaseSheet", "active": false, "children": [
            {"name": "Panel", "children": [{"name": "Product", "components": [{"type": "Text"}]},
            {"name": "Price", "components": [{"type": "Text"}]}, {"name": "Buy", "components": [{"type": "Button"}]},
            {"name": "Cancel", "components": [{"type": "Button"}]}]}]})");
        store = &ads.economy.t.app->AddSystem<sandbox::SandboxStore>(*ads.economy.t.platform.files, "sandbox/store.json");
        IAP::StoreBackend::Current().store = store;
        iap = ads.economy.Start<IAP::IapManagerOffline>("Iap");
        Step(2);
    }
    /// The player buys a product and pays on the store's sheet.
    void Buy(const std::string& id) {
        iap->BuyProduct(id, PLACE::Promo);
        Step();
        store->Buy();
        ads.Pass(1);
    }

    test::TestApp& T() { return ads.economy.t; }
    void Step(int frames = 1) { ads.economy.t.Step(frames); }
    /// Moves the wall clock, as time spent or a changed device clock.
    void Later(std::int64_t millis) { ads.economy.MoveClock(millis); }

    /// The promotions shown since the last look, by the analytics event each sends.
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (const auto& line : ads.analytics->events) {
            const std::string prefix = "vx_promo_showed 0 pr_content_id=";
            if (line.rfind(prefix, 0) == 0) shown.push_back(line.substr(prefix.size()));
        }
        ads.analytics->events.clear();
        return shown;
    }
    std::string Reason(const std::string& id) {
        const PromoConfig* promo = manager->GetPromoConfigByID(id);
        if (promo == nullptr) {
            ADD_FAILURE() << "no promotion " << id;
            return "<none>";
        }
        return manager->IsPromoCanBeShowedReason(*promo);
    }
    /// The player closes the popup in front; the next queued promotion comes when none is left.
    void CloseFront() {
        if (UI::Popup* popup = popups->GetCurrentPopup()) popup->Close();
        Step(2);
    }
};

}  // namespace Vexmoor::Promo::Testing
