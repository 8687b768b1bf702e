#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/shop/shop_service.h"
#include "economy/store/iap_manager.h"
#include "economy/store/iap_product_views.h"
#include "engine/ui/text.h"
#include "ui/widgets/icon_loader.h"
#include "ui/widgets/localized_text.h"

namespace Vexmoor::Shop {

/// Makes a part of the shop from its address under `parent`, at the parent's origin and unturned,
/// as the shop window and its categories build their content. `made` holds the part afterwards; it
/// stays none, with a warning that names `what`, when the part cannot be made.
engine::Routine MakeShopPart(std::string address, engine::Ref<engine::Object> parent, std::string what,
                             std::shared_ptr<engine::Ref<engine::Object>> made);

/// A category view of the shop window: set up from its record, it reports when it has finished
/// building.
class IShopCategory {
public:
    virtual ~IShopCategory() = default;
    virtual void InitCategory(const ShopCategoryConfig& config) = 0;
    virtual bool IsLoaded() const = 0;
};

/// One element view inside a category.
class IShopElement {
public:
    virtual ~IShopElement() = default;
    virtual void Init(const ShopElementConfig& config) = 0;
};

/// The shop window, built from the shop service's record each time it is enabled: one category
/// view after another, each finished before the next is made.
class Shop : public engine::Component {
public:
    /// The parent of the category views.
    engine::Ref<engine::Object> Container;
    /// Scene-bound: after every completed purchase, whatever was bought.
    engine::ActionList ProductPurchasesEvent;

    void OnEnabled() override;
    void OnDisabled() override;
    static void Describe(engine::TypeBuilder<Shop>& b);

private:
    engine::Routine BuildCategories();

    engine::Ref<IAP::IIapManager> _iapManager;
    engine::Ref<ShopService> _shopService;
};

/// A category that lists store products and exchange rates, one element view each.
class ShopCategoryIaps : public engine::Component, public IShopCategory {
public:
    engine::Ref<UI::LocalizedText> _titleText;
    engine::Ref<engine::Object> ContentContainer;
    std::string DefaultElementTemplate = "ShopElement/Default";

    void InitCategory(const ShopCategoryConfig& config) override;
    bool IsLoaded() const override { return _isLoaded; }
    static void Describe(engine::TypeBuilder<ShopCategoryIaps>& b);

private:
    engine::Routine BuildElements(std::vector<ShopElementConfig> elements);

    bool _isLoaded = false;
};

/// One product of the shop: its buy button, its goods and its icon.
class ShopElement : public engine::Component, public IShopElement {
public:
    engine::Ref<IAP::IAPProductButton> ProductButton;
    engine::Ref<IAP::IAPProductGoodsList> ProductGoodsList;
    engine::Ref<IAP::IAPProductCurrencyView> ProductGoodsSingle;
    engine::Ref<UI::IconLoader> _iconLoader;

    void Init(const ShopElementConfig& config) override;
    static void Describe(engine::TypeBuilder<ShopElement>& b);
};

/// Shows a named exchange rate: the amount given and the amounts received.
class ShopExchangeElement : public engine::Component, public IShopElement {
public:
    engine::Ref<UI::IconLoader> _iconLoader;
    engine::Ref<engine::Text> _fromCurrencyText;
    std::vector<engine::Ref<engine::Text>> _toCurrencyTexts;

    void Init(const ShopElementConfig& config) override;
    static void Describe(engine::TypeBuilder<ShopExchangeElement>& b);
};

}  // namespace Vexmoor::Shop
