/*
 * Shows one skin in the shop and acts on taps, with three labels that follow it. Init picks a
 * status from the lock state, the active skin and the offer, switches on the matching view, loads
 * the icon and then raises InitedEvent. A tap acts on the stored status: it activates the skin,
 * buys it or promotes VIP. The labels listen to InitedEvent and also read an element that was set
 * up before they subscribed, so either order of creation works.
 */
#include "economy/skins/skins_shop_element.h"

#include "base/log.h"
#include "economy/skins/skins_progress_unlocker.h"

namespace Vexmoor::Skins {

void SkinsShopStatusObject::Describe(engine::TypeBuilder<SkinsShopStatusObject>& b) {
    b.Field("Status", &SkinsShopStatusObject::Status);
    b.Field("Object", &SkinsShopStatusObject::Object);
}

void SkinsShopElement::Describe(engine::TypeBuilder<SkinsShopElement>& b) {
    b.Base<UI::ButtonClickListener>();
    b.Field("_iconLoader", &SkinsShopElement::_iconLoader);
    b.Field("_onlyOneStatusObject", &SkinsShopElement::_onlyOneStatusObject);
    b.Field("_statusObjects", &SkinsShopElement::_statusObjects);
    b.Field("_ovverideThemeElements", &SkinsShopElement::_ovverideThemeElements);
}

void SkinsShopElement::OnCreated() { FetchServices(); }

// Called from both OnCreated and Init, since either may come first. The skins manager serves as
// the marker: while it is empty, each call looks up all four services again.
void SkinsShopElement::FetchServices() {
    if (_skinsManager) return;
    _skinsManager = ServiceLocator::Get<SkinsManager>();
    _currencyManager = ServiceLocator::Get<Currency::ICurrencyManager>();
    _popupManager = ServiceLocator::Get<UI::IPopupsManager>();
    _vipManager = ServiceLocator::Get<Vip::VipManager>();
}

// A name the group lacks gives a null skin, which the other overload handles by hiding the
// element.
void SkinsShopElement::Init(const std::string& skinName, std::int32_t groupID, const SkinsShopElementConfig* config) {
    Init(SkinsManager::GetSkinByID(skinName, groupID), groupID, config);
}

// Clears the status and hides the status views before choosing again, so a repeated call doesn't
// build on the earlier result.
void SkinsShopElement::Init(const Theme* skin, std::int32_t groupID, const SkinsShopElementConfig* config) {
    FetchServices();
    _skin = skin;
    _groupID = groupID;
    // Stored by value because the caller's entry lives in a list local to the shop's Refresh,
    // while taps and labels need the offer later.
    _config = config ? std::optional(*config) : std::nullopt;
    _statusObjectWasSetuped = false;
    _status = STATUS::None;
    for (const StatusObject& entry : _statusObjects) {
        if (engine::Object* view = entry.Object.Get()) view->SetActive(false);
    }
    if (skin == nullptr) {
        // A step naming a skin of another group: nothing the player could use or read.
        GetObject().SetActive(false);
        // Leaves before InitedEvent, so labels get no notification for a hidden element.
        return;
    }
    const bool locked = SkinsManager::IsSkinLocked(skin, groupID);
    // The order of offers is the priority, as OfferStatus keeps the first one. A locked skin with
    // only a price is offered LockedCurrency and then Locked, and stays LockedCurrency. A locked
    // total-value skin with a balance of 50 against a count of 100 becomes LockedVip; at 100 it
    // becomes Unlocked.
    if (_skinsManager && _skinsManager->GetActiveSkin(groupID) == skin) OfferStatus(STATUS::Active);
    if (!locked) OfferStatus(STATUS::Unlocked);
    if (_config && _config->UnlockByTotalValue) OfferStatus(UnlockedByVip() ? STATUS::Unlocked : STATUS::LockedVip);
    if (_config && _config->IsUnlockByPrice()) OfferStatus(STATUS::LockedCurrency);
    if (locked) OfferStatus(STATUS::Locked);

    if (UI::IconLoader* icons = _iconLoader.Get()) {
        const ThemeItem* icon = SkinsManager::GetSkinItem("ShopIcon", groupID, skin->name);
        // Only the plain Locked status hides the icon; skins locked behind a price or VIP still
        // show theirs.
        if (_status == STATUS::Locked || icon == nullptr) icons->Clear();
        else icons->LoadAsync(icon->GetResourcesPath());
    }
    for (const auto& preview : _ovverideThemeElements) {
        if (ThemeBehaviour* view = preview.Get()) view->OvverideSkin(skin->name);
    }
    // Comes last because the labels read Skin and Offer from their handlers.
    InitedEvent.Raise(skin->name);
}

// Keeps the first status offered since the reset and ignores later ones for _status. Views are
// separate: with _onlyOneStatusObject set, only the first offer may switch one on, otherwise each
// offer switches on its own view.
void SkinsShopElement::OfferStatus(STATUS status) {
    if (_status == STATUS::None) _status = status;
    if (!_statusObjectWasSetuped) {
        for (const StatusObject& entry : _statusObjects) {
            if (entry.Status != status) continue;
            if (engine::Object* view = entry.Object.Get()) view->SetActive(true);
            else base::Log::Error("SkinsShopElement: no object for the state {}", engine::EnumName(status));
        }
    }
    // The first offer counts as done even if no view matched it, so a later status doesn't show
    // its view in its place.
    _statusObjectWasSetuped = _onlyOneStatusObject;
}

// Reads the balance at the time of the call and spends nothing; a balance equal to the count is
// enough. Without an offer, a total-value flag or a currency manager the answer is false.
bool SkinsShopElement::UnlockedByVip() const {
    if (!_config || !_config->UnlockByTotalValue || !_currencyManager) return false;
    const auto currency = ConstantsConvert::StringToCurrency(_config->CurrencyPrice.currencyId);
    return _currencyManager->GetCurrency(currency) >= _config->CurrencyPrice.count;
}

void SkinsShopElement::Activate() { SkinsManager::SetActiveSkin(_skin, _groupID); }

void SkinsShopElement::OnButtonClick() {
    switch (_status) {
        case STATUS::Unlocked:
            Activate();
            return;
        case STATUS::LockedVip:
            // The balance is read again here, as it may have grown since Init fixed the status.
            if (UnlockedByVip()) Activate();
            else if (_vipManager) _vipManager->Promote();
            return;
        case STATUS::LockedCurrency:
            Buy();
            return;
        default:
            return;
    }
}

// Payment comes before the unlock: too low a balance opens a popup and a refused removal just
// returns, and in both cases the skin stays as it was.
void SkinsShopElement::Buy() {
    Currency::ICurrencyManager* wallet = _currencyManager.Get();
    if (wallet == nullptr || !_config) return;
    const auto currency = ConstantsConvert::StringToCurrency(_config->CurrencyPrice.currencyId);
    if (wallet->GetCurrency(currency) < _config->CurrencyPrice.count) {
        if (_popupManager) _popupManager->ShowPopupAsync(POPUP::NotEnoughCoins, UI::PopupShow::STACK);
        return;
    }
    if (!wallet->RemoveCurrency(currency, _config->CurrencyPrice.count, REASON::Buy, _config->SkinID, PLACE::Shop)) return;
    // Both raise the registry's events, and an open shop lists its skins again after each.
    const Theme* skin = _skin;
    // Local copies, so that the second call doesn't depend on this element after the first call's
    // event.
    const std::int32_t group = _groupID;
    SkinsManager::UnlockSkin(skin, group);
    SkinsManager::SetActiveSkin(skin, group);
}

void SkinsShopElementName::Describe(engine::TypeBuilder<SkinsShopElementName>& b) {
    b.Base<UI::UniversalText>();
    b.Field("_skinsShopElement", &SkinsShopElementName::_skinsShopElement);
}

// Without a localisation manager the label shows the skin's raw name, which is also its
// translation key.
void SkinsShopElementName::OnCreated() {
    UniversalText::OnCreated();
    _localisationManager = ServiceLocator::Get<ILocalisationManager>(true);
    SkinsShopElement* element = _skinsShopElement.Get();
    if (element == nullptr) return;
    auto show = [this](const std::string& name) {
        SetText(_localisationManager ? _localisationManager->GetTranslation(name) : name);
    };
    element->InitedEvent.Subscribe(GetLifetime(), show);
    // The shop may set its element up before the label's own creation call.
    if (element->Skin() != nullptr) show(element->Skin()->name);
}

void SkinsShopElementLevel::Describe(engine::TypeBuilder<SkinsShopElementLevel>& b) {
    b.Base<UI::UniversalText>();
    b.Field("_skinsShopElement", &SkinsShopElementLevel::_skinsShopElement);
}

void SkinsShopElementLevel::OnCreated() {
    UniversalText::OnCreated();
    _localisationManager = ServiceLocator::Get<ILocalisationManager>(true);
    _skinsProgressUnlocker = ServiceLocator::Get<SkinsProgressUnlocker>(true);
    SkinsShopElement* element = _skinsShopElement.Get();
    if (element == nullptr) return;
    // For a skin unlocked at step 5 the text is the translated label followed by 5. A missing
    // unlocker gives -1, just as a skin without a step does.
    auto show = [this](const std::string& name) {
        const std::string label = _localisationManager ? _localisationManager->GetTranslation("CompleteLevel") : "CompleteLevel";
        const std::int32_t step = _skinsProgressUnlocker ? _skinsProgressUnlocker->GetStepIDForSkin(name) : -1;
        SetText(label + " " + std::to_string(step));
    };
    element->InitedEvent.Subscribe(GetLifetime(), show);
    if (element->Skin() != nullptr) show(element->Skin()->name);
}

void SkinsShopElementPrice::Describe(engine::TypeBuilder<SkinsShopElementPrice>& b) {
    b.Base<UI::UniversalText>();
    b.Field("_skinsShopElement", &SkinsShopElementPrice::_skinsShopElement);
}

void SkinsShopElementPrice::OnCreated() {
    UniversalText::OnCreated();
    SkinsShopElement* element = _skinsShopElement.Get();
    if (element == nullptr) return;
    // The captured element is the one whose event calls this handler. The offer is fetched on each
    // call because Init may have replaced it.
    auto show = [this, element](const std::string&) {
        const SkinsShopElementConfig* offer = element->Offer();
        SetText(offer && offer->IsUnlockByPrice() ? std::to_string(offer->CurrencyPrice.count) : "");
    };
    element->InitedEvent.Subscribe(GetLifetime(), show);
    if (element->Skin() != nullptr) show(element->Skin()->name);
}

}  // namespace Vexmoor::Skins

std::span<const engine::EnumEntry<Vexmoor::Skins::SkinsShopElementStatus>>
engine::EnumTraits<Vexmoor::Skins::SkinsShopElementStatus>::Entries() {
    using S = Vexmoor::Skins::SkinsShopElementStatus;
    static constexpr engine::EnumEntry<S> entries[] = {{"None", S::None},     {"Active", S::Active},
                                                       {"Unlocked", S::Unlocked}, {"Locked", S::Locked},
                                                       {"LockedCurrency", S::LockedCurrency}, {"LockedVip", S::LockedVip}};
    return entries;
}
