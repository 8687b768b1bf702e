#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "economy/skins/skins_manager.h"
#include "economy/skins/skins_progress_unlocker.h"
#include "economy/skins/skins_shop_service.h"
#include "economy/skins/theme_behaviour.h"
#include "economy/vip/vip_manager.h"
#include "framework/contracts/currency_manager.h"
#include "framework/localisation/localisation_manager.h"
#include "ui/popups/popups_manager.h"
#include "ui/widgets/button_click_listener.h"
#include "ui/widgets/icon_loader.h"
#include "ui/widgets/universal_text.h"

namespace Vexmoor::Skins {

/// What a skin in the shop is to the player.
enum class SkinsShopElementStatus : std::int32_t {
    None = 0, Active = 1, Unlocked = 2, Locked = 3, LockedCurrency = 4, LockedVip = 5,
};

/// The view shown while an element is in a state.
struct SkinsShopStatusObject {
    SkinsShopElementStatus Status = SkinsShopElementStatus::None;
    engine::Ref<engine::Object> Object;
    static void Describe(engine::TypeBuilder<SkinsShopStatusObject>& b);
};

/// One skin in the skins shop: shows its state, its icon and a preview, and buys, activates or
/// asks for VIP when tapped. The state is fixed when the element is set up.
class SkinsShopElement : public UI::ButtonClickListener {
public:
    using STATUS = SkinsShopElementStatus;
    using StatusObject = SkinsShopStatusObject;

    /// The skin's name, once the element is set up.
    base::Event<const std::string&> InitedEvent;

    void OnCreated() override;
    void Init(const std::string& skinName, std::int32_t groupID, const SkinsShopElementConfig* config);
    void Init(const Theme* skin, std::int32_t groupID, const SkinsShopElementConfig* config);
    void OnButtonClick() override;

    STATUS Status() const { return _status; }
    const Theme* Skin() const { return _skin; }
    /// The shop's offer for the skin, or null for a skin that only progress brings.
    const SkinsShopElementConfig* Offer() const { return _config ? &*_config : nullptr; }

    static void Describe(engine::TypeBuilder<SkinsShopElement>& b);

private:
    void FetchServices();
    void OfferStatus(STATUS status);
    /// A skin unlocked by total value whose currency balance reaches the count.
    bool UnlockedByVip() const;
    void Activate();
    void Buy();

    engine::Ref<SkinsManager> _skinsManager;
    engine::Ref<Currency::ICurrencyManager> _currencyManager;
    engine::Ref<UI::IPopupsManager> _popupManager;
    engine::Ref<Vip::VipManager> _vipManager;
    engine::Ref<UI::IconLoader> _iconLoader;
    bool _onlyOneStatusObject = true;
    std::vector<StatusObject> _statusObjects;
    std::vector<engine::Ref<ThemeBehaviour>> _ovverideThemeElements;

    STATUS _status = STATUS::None;
    bool _statusObjectWasSetuped = false;
    const Theme* _skin = nullptr;
    std::optional<SkinsShopElementConfig> _config;
    std::int32_t _groupID = 0;
};

/// The translated name of its element's skin.
class SkinsShopElementName : public UI::UniversalText {
public:
    void OnCreated() override;
    static void Describe(engine::TypeBuilder<SkinsShopElementName>& b);

private:
    engine::Ref<SkinsShopElement> _skinsShopElement;
    engine::Ref<ILocalisationManager> _localisationManager;
};

/// "Complete level" and the progress step that unlocks its element's skin (-1 for none).
class SkinsShopElementLevel : public UI::UniversalText {
public:
    void OnCreated() override;
    static void Describe(engine::TypeBuilder<SkinsShopElementLevel>& b);

private:
    engine::Ref<SkinsShopElement> _skinsShopElement;
    engine::Ref<ILocalisationManager> _localisationManager;
    engine::Ref<SkinsProgressUnlocker> _skinsProgressUnlocker;
};

/// The price of its element's skin, as a whole number; empty for a skin not sold.
class SkinsShopElementPrice : public UI::UniversalText {
public:
    void OnCreated() override;
    static void Describe(engine::TypeBuilder<SkinsShopElementPrice>& b);

private:
    engine::Ref<SkinsShopElement> _skinsShopElement;
};

}  // namespace Vexmoor::Skins

template <>
struct engine::EnumTraits<Vexmoor::Skins::SkinsShopElementStatus> {
    static std::span<const engine::EnumEntry<Vexmoor::Skins::SkinsShopElementStatus>> Entries();
};
