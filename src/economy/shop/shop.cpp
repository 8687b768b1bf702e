/*
 * Builds the shop window in nested steps, each waiting for the one below it. The window makes one
 * category view at a time from the configured records and waits until that view reports it is
 * loaded; a store category in turn makes its element views one by one and then raises its loaded
 * flag. Both levels create their parts through one shared routine that leaves the result none on
 * failure, so a part that cannot be loaded is skipped and the rest still appear.
 */
#include "economy/shop/shop.h"

#include "base/log.h"
#include "economy/shop/currency_exchanger_service.h"
#include "engine/assets/assets.h"

namespace Vexmoor::Shop {

// The arguments are taken by value because the routine suspends while the part loads, and
// references to a caller's temporaries could dangle by then. The part is handed back through
// `made`, which the caller reads after awaiting.
engine::Routine MakeShopPart(std::string address, engine::Ref<engine::Object> parent, std::string what,
                             std::shared_ptr<engine::Ref<engine::Object>> made) {
    const auto operation = engine::Assets::Current().InstantiateAsync(address, parent.Get());
    // The wait is given only a raw pointer, so `operation` has to stay in scope until the result
    // has been read.
    const engine::WaitFor loaded{operation.get()};
    co_await loaded;
    engine::Object* instance = operation->Result();
    if (operation->GetStatus() != engine::InstantiateOperation::Status::Succeeded || instance == nullptr) {
        base::Log::Warning("{} {} can't be loaded", what, address);
        co_return;
    }
    instance->GetTransform().SetLocalPosition({});
    instance->GetTransform().SetLocalEulerAngles({});
    *made = instance;
}

void Shop::Describe(engine::TypeBuilder<Shop>& b) {
    b.Field("Container", &Shop::Container);
    b.Field("ProductPurchasesEvent", &Shop::ProductPurchasesEvent);
    b.Inject("_iapManager", &Shop::_iapManager);
    b.Inject("_shopService", &Shop::_shopService);
}

void Shop::OnEnabled() {
    // Must come first: the building routine and the purchase subscription below both read the
    // references that are injected here.
    ServiceLocator::ResolveServicesInComponent(*this);
    StartRoutine(BuildCategories());
    if (IAP::IIapManager* iap = _iapManager.Get()) {
        iap->PurchaseSuccess.Subscribe(this, [this](const IAP::ProductConfig&) { ProductPurchasesEvent.Run(); });
    }
}

void Shop::OnDisabled() {
    // Ends the subscription made in OnEnabled, whose handler captures this window. Without it,
    // enabling the window again could run the purchase event twice for one purchase.
    if (IAP::IIapManager* iap = _iapManager.Get()) iap->PurchaseSuccess.Unsubscribe(GetLifetime());
}

engine::Routine Shop::BuildCategories() {
    engine::Object* container = Container.Get();
    if (container == nullptr) co_return;
    for (std::size_t i = 0; i < container->ChildCount(); ++i) engine::Assets::Current().ReleaseInstance(container->Child(i));
    // A copy: the record may be replaced from remote values while the window builds.
    const std::vector<ShopCategoryConfig> categories =
        _shopService ? _shopService->ShopCategories() : std::vector<ShopCategoryConfig>{};
    for (const ShopCategoryConfig& category : categories) {
        auto made = std::make_shared<engine::Ref<engine::Object>>();
        auto making = MakeShopPart(category.TemplateResourceName, Container, "Shop category", made);
        co_await making;
        engine::Object* instance = made->Get();
        if (instance == nullptr) continue;
        IShopCategory* view = instance->GetComponent<IShopCategory>();
        if (view == nullptr) continue;
        // The view has to clear its loaded flag inside this call; a flag left over from an earlier
        // build would end the wait below at once.
        view->InitCategory(category);
        // The view may go while it builds; a category that is gone holds nothing up.
        const engine::Ref<engine::Object> alive(instance);
        while (alive && !view->IsLoaded()) {
            const engine::NextFrame frame;
            co_await frame;
        }
    }
}

void ShopCategoryIaps::Describe(engine::TypeBuilder<ShopCategoryIaps>& b) {
    b.Field("_titleText", &ShopCategoryIaps::_titleText);
    b.Field("ContentContainer", &ShopCategoryIaps::ContentContainer);
    b.Field("DefaultElementTemplate", &ShopCategoryIaps::DefaultElementTemplate);
}

void ShopCategoryIaps::InitCategory(const ShopCategoryConfig& config) {
    if (UI::LocalizedText* title = _titleText.Get()) title->SetKey(config.Name);
    // Cleared before the routine starts, because a build with nothing to wait for may set the flag
    // straight away. Clearing it afterwards would leave the window waiting on this category.
    _isLoaded = false;
    StartRoutine(BuildElements(config.Elements));
}

// The elements are a copy of their own, since the routine goes on after InitCategory has returned
// and its config reference may be gone.
engine::Routine ShopCategoryIaps::BuildElements(std::vector<ShopElementConfig> elements) {
    if (ServiceLocator::Get<IAP::IIapManager>() == nullptr) {
        // Without a store no elements are made, but the flag is still raised so that the window
        // moves on to the next category.
        _isLoaded = true;
        co_return;
    }
    for (const ShopElementConfig& element : elements) {
        const std::string address = element.TemplateResourceName.empty() ? DefaultElementTemplate : element.TemplateResourceName;
        auto made = std::make_shared<engine::Ref<engine::Object>>();
        auto making = MakeShopPart(address, ContentContainer, "ShopCategoryIaps element", made);
        co_await making;
        engine::Object* instance = made->Get();
        if (instance == nullptr) continue;
        if (IShopElement* view = instance->GetComponent<IShopElement>()) view->Init(element);
    }
    // Reached even when some elements failed to load, as those are only skipped; the window's wait
    // depends on it.
    _isLoaded = true;
}

void ShopElement::Describe(engine::TypeBuilder<ShopElement>& b) {
    b.Field("ProductButton", &ShopElement::ProductButton);
    b.Field("ProductGoodsList", &ShopElement::ProductGoodsList);
    b.Field("ProductGoodsSingle", &ShopElement::ProductGoodsSingle);
    b.Field("_iconLoader", &ShopElement::_iconLoader);
}

// Each widget is optional, so one element class serves different templates. An empty product ID
// leaves the three product widgets as the template has them, while the icon depends only on its
// own address.
void ShopElement::Init(const ShopElementConfig& config) {
    const std::string& id = config.ProductID;
    if (IAP::IAPProductButton* button = ProductButton.Get(); button != nullptr && !id.empty()) {
        button->GetObject().SetActive(true);
        button->Init(id, PLACE::Shop);
    }
    if (IAP::IAPProductGoodsList* goods = ProductGoodsList.Get(); goods != nullptr && !id.empty()) {
        goods->GetObject().SetActive(true);
        goods->Init(id);
    }
    if (IAP::IAPProductCurrencyView* single = ProductGoodsSingle.Get(); single != nullptr && !id.empty()) {
        single->GetObject().SetActive(true);
        single->Init(id, 0);
    }
    if (UI::IconLoader* icon = _iconLoader.Get(); icon != nullptr && !config.IconResourceName.empty()) {
        icon->LoadAsync(config.IconResourceName);
    }
}

void ShopExchangeElement::Describe(engine::TypeBuilder<ShopExchangeElement>& b) {
    b.Field("_iconLoader", &ShopExchangeElement::_iconLoader);
    b.Field("_fromCurrencyText", &ShopExchangeElement::_fromCurrencyText);
    b.Field("_toCurrencyTexts", &ShopExchangeElement::_toCurrencyTexts);
}

void ShopExchangeElement::Init(const ShopElementConfig& config) {
    const auto* exchanger = ServiceLocator::Get<CurrencyExchangerService>();
    // For this kind of element the ProductID holds the name of an exchange rate, not a store
    // product. When no rate is found the texts keep their template content.
    const auto* rate = exchanger ? exchanger->GetExchangeRate(config.ProductID) : nullptr;
    if (rate != nullptr) {
        if (engine::Text* from = _fromCurrencyText.Get()) from->SetText(std::to_string(rate->FromCurrency.Value));
        // Stops at the shorter list: with three texts and two received amounts, texts 0 and 1 are
        // written and text 2 keeps what the template shows.
        for (std::size_t i = 0; i < _toCurrencyTexts.size() && i < rate->ToCurrency.size(); ++i) {
            if (engine::Text* to = _toCurrencyTexts[i].Get()) to->SetText(std::to_string(rate->ToCurrency[i].Value));
        }
    }
    if (UI::IconLoader* icon = _iconLoader.Get(); icon != nullptr && !config.IconResourceName.empty()) {
        icon->LoadAsync(config.IconResourceName);
    }
}

}  // namespace Vexmoor::Shop
