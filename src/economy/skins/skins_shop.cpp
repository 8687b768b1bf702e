/*
 * Builds the shop's list of skins for one group, creating an element from a template for each skin
 * name. Enabling the component resolves its services, subscribes to the skin events and fills the
 * list; each event then rebuilds it from nothing through Refresh. Add creates and sets up the
 * elements, and the names it records keep a skin from appearing twice.
 */
#include "economy/skins/skins_shop.h"

#include <algorithm>

#include "economy/skins/skins_shop_element.h"
#include "engine/assets/assets.h"

namespace Vexmoor::Skins {

void SkinsShop::Describe(engine::TypeBuilder<SkinsShop>& b) {
    b.Inject("_skinsManager", &SkinsShop::_skinsManager);
    b.Inject("_skinsShopConfig", &SkinsShop::_skinsShopConfig);
    b.Inject("_skinsProgressUnlocker", &SkinsShop::_skinsProgressUnlocker);
    b.Field("_contentContainer", &SkinsShop::_contentContainer);
    b.Field("_contentItemTemplate", &SkinsShop::_contentItemTemplate);
    b.Field("_skinsGroupID", &SkinsShop::_skinsGroupID);
}

void SkinsShop::OnEnabled() {
    ServiceLocator::ResolveServicesInComponent(*this);
    SkinsManager::SkinActivatedEvent().Subscribe(GetLifetime(), [this] { Refresh(); });
    SkinsManager::SkinUnlockedEvent().Subscribe(GetLifetime(), [this] { Refresh(); });
    Refresh();
}

// Pairs with OnEnabled, which subscribes on each enabling; without this, handlers would pile up
// and one event would rebuild the list several times.
void SkinsShop::OnDisabled() {
    SkinsManager::SkinActivatedEvent().Unsubscribe(GetLifetime());
    SkinsManager::SkinUnlockedEvent().Unsubscribe(GetLifetime());
}

void SkinsShop::Refresh() {
    engine::Object* container = _contentContainer.Get();
    if (container == nullptr) return;
    for (std::size_t i = 0; i < container->ChildCount(); ++i) engine::Object::Destroy(container->Child(i));
    _allReadyAddedList.clear();
    if (const SkinsShopService* shop = _skinsShopConfig.Get()) {
        // A copy: elements set up below may reach the service again.
        const std::vector<SkinsShopElementConfig> entries = shop->Skins();
        // The order of the passes sets both the display order and which offer wins. An entry with
        // total value and a currency id matches both price passes, but the second is dropped by
        // Add because the name is already listed.
        for (const auto& entry : entries) {
            if (entry.UnlockByTotalValue && entry.GroupID == _skinsGroupID) Add(entry.SkinID, &entry);
        }
        for (const auto& entry : entries) {
            if (entry.IsUnlockByPrice() && entry.GroupID == _skinsGroupID) Add(entry.SkinID, &entry);
        }
    }
    if (const SkinsProgressUnlocker* progress = _skinsProgressUnlocker.Get()) {
        const std::vector<SkinsProgressStep> steps = progress->GetAllSteps();
        // Steps come last and carry no offer, so a skin that is also in the shop's entries keeps
        // the offer it was added with.
        for (const auto& step : steps) Add(step.UnlockedSkinName, nullptr);
    }
}

void SkinsShop::Add(const std::string& skinName, const SkinsShopElementConfig* entry) {
    if (std::find(_allReadyAddedList.begin(), _allReadyAddedList.end(), skinName) != _allReadyAddedList.end()) return;
    engine::Object* copy = engine::Assets::Current().Instantiate(_contentItemTemplate, _contentContainer.Get());
    if (copy != nullptr) {
        copy->GetTransform().SetLocalPosition({});
        copy->GetTransform().SetLocalEulerAngles({});
        if (auto* element = copy->GetComponent<SkinsShopElement>()) element->Init(skinName, _skinsGroupID, entry);
    }
    // Recorded even when no copy was made, so a later source with the same name is skipped during
    // this rebuild.
    _allReadyAddedList.push_back(skinName);
}

}  // namespace Vexmoor::Skins
