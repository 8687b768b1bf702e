/*
 * Draws the shop's product widgets from the data of IIapManager and hands taps back to it as
 * purchases. A button's Init stores the product id, draws its texts, passes the id down to its
 * goods views and then runs OnInited, which the description text and the owned marker wait for
 * before they read the button's id. Purchase results come back through the service's events, so
 * the button redraws and the spinner hides without being called directly. The product id links the
 * widgets: prices, goods and ownership are looked up from it at each draw.
 */
#include "economy/store/iap_product_views.h"

#include <cmath>

#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/ui/selectable.h"

namespace Vexmoor::IAP {

// The saving is counted in steps of 5 per cent, rounded to a whole step and scaled back. A price
// of 7 against 8 saves 12.5 per cent, which is 2.5 steps, rounds to 2 and returns 10; 4.99 against
// 9.99 is about 10.01 steps and returns 50.
std::optional<std::int32_t> DiscountPercent(float price, float oldPrice) {
    // The negated comparison turns away NaN as well as 0 and negative prices before the division.
    if (!(oldPrice > 0)) return std::nullopt;
    const double steps = (1.0 - static_cast<double>(price) / static_cast<double>(oldPrice)) * 100.0 / 5.0;
    // Halves go to the even step.
    return static_cast<std::int32_t>(std::nearbyint(steps)) * 5;
}

// ---- goods entry -------------------------------------------------------------------------------

void IAPProductCurrencyView::Describe(engine::TypeBuilder<IAPProductCurrencyView>& b) {
    b.Field("productId", &IAPProductCurrencyView::productId);
    b.Field("goodIndex", &IAPProductCurrencyView::goodIndex);
    b.Field("_iconLoader", &IAPProductCurrencyView::_iconLoader);
    b.Field("_iconBig", &IAPProductCurrencyView::_iconBig);
    b.Field("countText", &IAPProductCurrencyView::countText);
}

// An empty id means that whoever made the entry will call Init. If Init has already run, the id
// and position it stored are simply drawn again.
void IAPProductCurrencyView::OnFirstFrame() {
    if (engine::Application::Current().Platform().inEditor || productId.empty()) return;
    Init(productId, goodIndex);
}

void IAPProductCurrencyView::Init(const std::string& id, std::int32_t position) {
    _iapManager = ServiceLocator::Get<IIapManager>();
    productId = id;
    goodIndex = position;
    ShowEntry();
}

void IAPProductCurrencyView::ShowEntry() {
    auto* wallet = ServiceLocator::Get<Currency::ICurrencyManager>();
    const ProductConfig* config = _iapManager ? _iapManager->GetProductConfig(productId) : nullptr;
    // goodIndex is a position in the product's currencies: with two of them, 0 and 1 are drawn and
    // 2 hides the entry. A button with more fixed entries than its product has goods relies on
    // this to drop the spare ones.
    if (config == nullptr || goodIndex < 0 || static_cast<std::size_t>(goodIndex) >= config->currencies.size()) {
        GetObject().SetActive(false);
        return;
    }
    const Currency::CurrencyReward& reward = config->currencies[static_cast<std::size_t>(goodIndex)];
    const auto currency = reward.CurrencyType();
    if (UI::UniversalText* text = countText.Get()) {
        // Without a wallet, or a prefix for this currency, the bare amount is shown: a count of
        // 500 reads "500".
        const auto prefix = wallet ? wallet->GetCurrencyBonusPrefix(currency) : std::nullopt;
        text->SetText(prefix.value_or("") + std::to_string(reward.count));
    }
    // An entry without a loader stays visible with its amount alone, while one whose loader gets
    // no address is hidden below.
    UI::IconLoader* icons = _iconLoader.Get();
    if (icons == nullptr) return;
    // An empty address covers both a missing wallet and a currency without an icon.
    const std::string address = wallet ? wallet->GetCurrencyIconAddress(currency, _iconBig) : std::string();
    if (!address.empty()) {
        icons->LoadAsync(address);
        return;
    }
    GetObject().SetActive(false);
    if (engine::IsDeveloperBuildOrEditor()) {
        base::Log::Warning("icon not founded for {}", reward.currencyId);
    }
}

// ---- goods list --------------------------------------------------------------------------------

void IAPProductGoodsList::Describe(engine::TypeBuilder<IAPProductGoodsList>& b) {
    b.Field("productId", &IAPProductGoodsList::productId);
    b.Field("CurrencyViewTemplate", &IAPProductGoodsList::CurrencyViewTemplate);
}

// Builds the list in the editor too, where a single entry does not start by itself; the entries
// made here get their product from Refresh.
void IAPProductGoodsList::OnFirstFrame() {
    if (!productId.empty()) Init(productId);
}

void IAPProductGoodsList::Init(const std::string& id) {
    _iapManager = ServiceLocator::Get<IIapManager>();
    productId = id;
    Refresh();
}

void IAPProductGoodsList::Refresh() {
    engine::Object& list = GetObject();
    // The index climbs while children are destroyed, so this reaches each child only as long as
    // Destroy leaves the child list unchanged until later.
    for (std::size_t i = 0; i < list.ChildCount(); ++i) engine::Object::Destroy(list.Child(i));
    // Looked up after the old entries are gone, so an unknown product or a missing service leaves
    // an empty list instead of the previous product's goods.
    const ProductConfig* config = _iapManager ? _iapManager->GetProductConfig(productId) : nullptr;
    if (config == nullptr) return;
    for (std::size_t i = 0; i < config->currencies.size(); ++i) {
        engine::Object* entry = engine::Assets::Current().Instantiate(CurrencyViewTemplate, &list);
        // The entries share one template, so after one failure the rest are not tried.
        if (entry == nullptr) return;
        entry->GetTransform().SetLocalPosition({});
        entry->GetTransform().SetLocalEulerAngles({});
        // The loop index becomes the entry's goodIndex, which keeps the entries in the order of
        // the configured currencies.
        if (auto* view = entry->GetComponent<IAPProductCurrencyView>()) view->Init(productId, static_cast<std::int32_t>(i));
    }
}

// ---- buy button --------------------------------------------------------------------------------

void IAPProductButton::Describe(engine::TypeBuilder<IAPProductButton>& b) {
    b.Base<UI::ButtonClickListener>();
    b.Field("productId", &IAPProductButton::productId);
    b.Field("Placement", &IAPProductButton::Placement);
    b.Field("_priceText", &IAPProductButton::_priceText);
    b.Field("_priceOldText", &IAPProductButton::_priceOldText);
    b.Field("_percentText", &IAPProductButton::_percentText);
    b.Field("_bonusText", &IAPProductButton::_bonusText);
    b.Field("GoodList", &IAPProductButton::GoodList);
    b.Field("CurrencyViewList", &IAPProductButton::CurrencyViewList);
    b.Field("OnInited", &IAPProductButton::OnInited);
    b.Field("OnPurchased", &IAPProductButton::OnPurchased);
}

void IAPProductButton::OnFirstFrame() {
    UI::ButtonClickListener::OnFirstFrame();
    _localisationManager = ServiceLocator::Get<ILocalisationManager>(true);
    if (ILocalisationManager* localisation = _localisationManager.Get()) {
        // Fetched before Init, because SetupButton joins this word to the bonus. If other code
        // called Init earlier, the id it stored makes Init run again below, now with the word in
        // place.
        _bakedMoreText = localisation->GetTranslation("more");
    }
    if (!productId.empty()) Init(productId, Placement);
}

void IAPProductButton::Init(const std::string& id, PLACE placement) {
    _iapManager = ServiceLocator::Get<IIapManager>();
    productId = id;
    Placement = placement;
    SetupButton();
    if (IAPProductGoodsList* goods = GoodList.Get()) goods->Init(id);
    // Fixed entries, as opposed to the ones GoodList creates: entry i shows good i, and an unset
    // reference is skipped without shifting the numbers of those after it.
    for (std::size_t i = 0; i < CurrencyViewList.size(); ++i) {
        if (IAPProductCurrencyView* view = CurrencyViewList[i].Get()) view->Init(id, static_cast<std::int32_t>(i));
    }
    // Comes last, so that listeners find the new product id and a button already drawn.
    OnInited.Run();
}

void IAPProductButton::OnEnabled() {
    _iapManager = ServiceLocator::Get<IIapManager>(true);
    IIapManager* iap = _iapManager.Get();
    if (iap == nullptr) return;
    // The store may become ready after the button was drawn, and its own prices can then replace
    // the configured dollar ones.
    iap->Initialized.Subscribe(this, [this] { SetupButton(); });
    iap->PurchaseSuccess.Subscribe(this, [this](const ProductConfig& config) { OnProductPurchased(config); });
}

// Takes back both subscriptions of OnEnabled, so turning the button off and on does not pile up
// handlers.
void IAPProductButton::OnDisabled() {
    IIapManager* iap = _iapManager.Get();
    if (iap == nullptr) return;
    iap->Initialized.Unsubscribe(GetLifetime());
    iap->PurchaseSuccess.Unsubscribe(GetLifetime());
}

void IAPProductButton::OnButtonClick() {
    if (IIapManager* iap = _iapManager.Get()) iap->BuyProduct(productId, Placement);
}

// Runs on Init, when the store becomes ready and after a purchase, so it must bear repeating. The
// object is shown even when the product is not configured; the texts and the tap then stay as they
// were.
void IAPProductButton::SetupButton() {
    GetObject().SetActive(true);
    IIapManager* iap = _iapManager.Get();
    const ProductConfig* config = iap ? iap->GetProductConfig(productId) : nullptr;
    if (config == nullptr) return;
    // What the player owns for good is not sold again: a tap would only end in a refusal.
    if (auto* tap = GetComponent<engine::Button>()) {
        // Written in both directions, so a button given another product by Init is unlocked again.
        tap->SetInteractable(!(config->productType == platform::ProductType::NonConsumable &&
                               iap->IsProductWasPurchased(productId)));
    }
    if (UI::UniversalText* price = _priceText.Get()) price->SetText(iap->GetProductPrice(productId));
    if (!config->productIdOldPrice.empty()) SetupOldPrice(*config, *iap);
    // A bonus of 20 reads "20% " followed by the translated word; 0 or less clears the text.
    if (UI::UniversalText* bonus = _bonusText.Get()) {
        bonus->SetText(config->currenciesMoreBonus > 0
                           ? std::to_string(config->currenciesMoreBonus) + "% " + _bakedMoreText
                           : std::string());
    }
}

// The old price is shown as the service words it, but the discount is worked out from the
// configured dollars of both products, since a price text cannot be divided. The percentage
// therefore does not depend on the store's currency.
void IAPProductButton::SetupOldPrice(const ProductConfig& config, IIapManager& iap) {
    if (UI::UniversalText* old = _priceOldText.Get()) old->SetText(iap.GetProductPrice(config.productIdOldPrice));
    const ProductConfig* oldConfig = iap.GetProductConfig(config.productIdOldPrice);
    // An old price that is unknown or 0 gives no discount to show.
    const auto discount = oldConfig ? DiscountPercent(config.priceManualUSD, oldConfig->priceManualUSD) : std::nullopt;
    if (UI::UniversalText* percent = _percentText.Get()) {
        percent->SetText(discount ? std::to_string(*discount) + "%" : std::string());
    }
}

void IAPProductButton::OnProductPurchased(const ProductConfig& config) {
    // The event is raised for whichever product was bought, so each button picks out its own.
    if (config.productId != productId) return;
    SetupButton();
    OnPurchased.Run();
}

// ---- description, owned marker, spinner, restore -----------------------------------------------

void IAPProductDescriptionText::Describe(engine::TypeBuilder<IAPProductDescriptionText>& b) {
    b.Base<UI::UniversalText>();
    b.Field("iapButton", &IAPProductDescriptionText::iapButton);
    b.Field("textTag", &IAPProductDescriptionText::textTag);
}

void IAPProductDescriptionText::OnFirstFrame() {
    _iapManager = ServiceLocator::Get<IIapManager>(true);
    _localisationManager = ServiceLocator::Get<ILocalisationManager>(true);
    IAPProductButton* button = iapButton.Get();
    if (button == nullptr) return;
    // Listening and also calling at once covers both orders: a button that was set up earlier is
    // read now, one set up later is read through OnInited.
    button->OnInited.AddListener(GetLifetime(), [this] { Initialise(); });
    Initialise();
}

void IAPProductDescriptionText::Initialise() {
    IAPProductButton* button = iapButton.Get();
    if (button == nullptr || button->ProductId().empty() || textTag.empty()) {
        base::Log::Warning("IAPProductDescriptionText ot configured correct!");
        return;
    }
    if (!_iapManager || !_localisationManager) {
        base::Log::Warning("IAPProductDescriptionText dependencies not found!");
        return;
    }
    // Checked before the text is built, because the price of an unconfigured product is "" and
    // would leave a gap in the sentence.
    if (_iapManager->GetProductConfig(button->ProductId()) == nullptr) {
        base::Log::Warning("IAPProductDescriptionText productConfig not found!");
        return;
    }
    SetText(_localisationManager->GetTranslation(textTag, {_iapManager->GetProductPrice(button->ProductId())}));
}

void IAPProductActiveBeforeBuy::Describe(engine::TypeBuilder<IAPProductActiveBeforeBuy>& b) {
    b.Field("iapButton", &IAPProductActiveBeforeBuy::iapButton);
    b.Field("activeAfterBuy", &IAPProductActiveBeforeBuy::activeAfterBuy);
}

void IAPProductActiveBeforeBuy::OnFirstFrame() {
    _iapManager = ServiceLocator::Get<IIapManager>(true);
    IAPProductButton* button = iapButton.Get();
    if (button == nullptr) return;
    button->OnInited.AddListener(GetLifetime(), [this] { Check(); });
    Check();
}

void IAPProductActiveBeforeBuy::Check() {
    IAPProductButton* button = iapButton.Get();
    if (button == nullptr || button->ProductId().empty()) {
        base::Log::Warning("IAPProductActiveBeforeBuy not configured correct!");
        return;
    }
    if (!_iapManager) {
        base::Log::Warning("IAPProductActiveBeforeBuy dependencies not found!");
        return;
    }
    // With activeAfterBuy false, an unbought product compares false with false and is shown, and a
    // bought one is hidden; with activeAfterBuy true both answers swap.
    GetObject().SetActive(_iapManager->IsProductWasPurchased(button->ProductId()) == activeAfterBuy);
}

void IAPSpinner::Describe(engine::TypeBuilder<IAPSpinner>& b) {
    b.Field("SpinnerHideObject", &IAPSpinner::SpinnerHideObject);
}

// Hides the spinner before the look-up, so it is hidden even without a purchase service.
// Subscribing at creation rather than on enabling lets a purchase start reach the spinner while
// its object is inactive.
void IAPSpinner::OnCreated() {
    Show(false);
    _iapManager = ServiceLocator::Get<IIapManager>(true);
    IIapManager* iap = _iapManager.Get();
    if (iap == nullptr) return;
    iap->PurchaseStarted.Subscribe(this, [this] { Show(true); });
    // Failure and success both have to hide it, since a purchase may end either way.
    iap->PurchaseFailed.Subscribe(this, [this] { Show(false); });
    iap->PurchaseSuccess.Subscribe(this, [this](const ProductConfig&) { Show(false); });
}

// The handlers hold a plain pointer to this spinner, so they are taken back before it goes.
void IAPSpinner::OnDestroyed() {
    IIapManager* iap = _iapManager.Get();
    if (iap == nullptr) return;
    iap->PurchaseStarted.Unsubscribe(GetLifetime());
    iap->PurchaseFailed.Unsubscribe(GetLifetime());
    iap->PurchaseSuccess.Unsubscribe(GetLifetime());
}

void IAPSpinner::Show(bool shown) {
    if (engine::Object* spinner = SpinnerHideObject.Get()) spinner->SetActive(shown);
}

// Nothing to bind: the button is found on the object itself and the service at the click.
void IAPRestorePurchasesButton::Describe(engine::TypeBuilder<IAPRestorePurchasesButton>&) {}

void IAPRestorePurchasesButton::OnFirstFrame() {
    // The editor keeps the button on any platform, so it can be tried there.
    if (!engine::Application::Current().Platform().inEditor && !OnApplePlatform()) {
        GetObject().SetActive(false);
        return;
    }
    auto* button = GetObject().GetComponent<engine::Button>();
    if (button == nullptr) return;
    // Looked up at the click: without a purchase service the button does nothing.
    button->AddListener(GetLifetime(), [] {
        if (auto* iap = ServiceLocator::Get<IIapManager>()) iap->RestorePurchases();
    });
}

}  // namespace Vexmoor::IAP
