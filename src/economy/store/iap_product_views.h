#pragma once

#include <string>
#include <vector>

#include "economy/store/iap_manager.h"
#include "framework/localisation/localisation_manager.h"
#include "ui/widgets/button_click_listener.h"
#include "ui/widgets/icon_loader.h"
#include "ui/widgets/universal_text.h"

namespace Vexmoor::IAP {

/// The discount of a product against its old price, in per cent rounded to a multiple of 5, from
/// the configured dollar prices; none when the old price is not above 0.
std::optional<std::int32_t> DiscountPercent(float price, float oldPrice);

/// One goods entry of a product: the icon of one of its currencies and the amount.
class IAPProductCurrencyView : public engine::Component {
public:
    std::string productId;
    std::int32_t goodIndex = 0;
    engine::Ref<UI::IconLoader> _iconLoader;
    bool _iconBig = false;
    engine::Ref<UI::UniversalText> countText;

    void OnFirstFrame() override;
    void Init(const std::string& id, std::int32_t position);

    static void Describe(engine::TypeBuilder<IAPProductCurrencyView>& b);

private:
    void ShowEntry();

    engine::Ref<IIapManager> _iapManager;
};

/// The list of everything a product grants, one entry per currency, made from a template.
class IAPProductGoodsList : public engine::Component {
public:
    std::string productId;
    /// Address of the entry's template; it carries an IAPProductCurrencyView.
    std::string CurrencyViewTemplate;

    void OnFirstFrame() override;
    void Init(const std::string& id);

    static void Describe(engine::TypeBuilder<IAPProductGoodsList>& b);

private:
    void Refresh();

    engine::Ref<IIapManager> _iapManager;
};

/// The buy button of one product, with its price, old price, discount and bonus texts.
class IAPProductButton : public UI::ButtonClickListener {
public:
    std::string productId;
    PLACE Placement = PLACE::Loading;
    engine::Ref<UI::UniversalText> _priceText;
    engine::Ref<UI::UniversalText> _priceOldText;
    engine::Ref<UI::UniversalText> _percentText;
    engine::Ref<UI::UniversalText> _bonusText;
    engine::Ref<IAPProductGoodsList> GoodList;
    std::vector<engine::Ref<IAPProductCurrencyView>> CurrencyViewList;
    /// Scene-bound: after each Init, and after this button's product was bought.
    engine::ActionList OnInited;
    engine::ActionList OnPurchased;

    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnButtonClick() override;

    void Init(const std::string& id, PLACE placement);
    const std::string& ProductId() const { return productId; }

    static void Describe(engine::TypeBuilder<IAPProductButton>& b);

private:
    void SetupButton();
    void SetupOldPrice(const ProductConfig& config, IIapManager& iap);
    void OnProductPurchased(const ProductConfig& config);

    engine::Ref<IIapManager> _iapManager;
    engine::Ref<ILocalisationManager> _localisationManager;
    std::string _bakedMoreText;
};

/// A localised text about a button's product, with its price inserted as {0}.
class IAPProductDescriptionText : public UI::UniversalText {
public:
    engine::Ref<IAPProductButton> iapButton;
    std::string textTag;

    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<IAPProductDescriptionText>& b);

private:
    void Initialise();

    engine::Ref<IIapManager> _iapManager;
    engine::Ref<ILocalisationManager> _localisationManager;
};

/// Keeps its object shown only until the button's product was first bought, or, for a line that
/// tells an owner what is theirs, only from then on.
class IAPProductActiveBeforeBuy : public engine::Component {
public:
    engine::Ref<IAPProductButton> iapButton;
    bool activeAfterBuy = false;

    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<IAPProductActiveBeforeBuy>& b);

private:
    void Check();

    engine::Ref<IIapManager> _iapManager;
};

/// Shows an object from the start of a purchase until its success or failure.
class IAPSpinner : public engine::Component {
public:
    engine::Ref<engine::Object> SpinnerHideObject;

    void OnCreated() override;
    void OnDestroyed() override;
    static void Describe(engine::TypeBuilder<IAPSpinner>& b);

private:
    void Show(bool shown);

    engine::Ref<IIapManager> _iapManager;
};

/// A button that restores earlier purchases, shown only where the store restores them.
class IAPRestorePurchasesButton : public engine::Component {
public:
    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<IAPRestorePurchasesButton>& b);
};

}  // namespace Vexmoor::IAP
