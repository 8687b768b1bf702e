#pragma once

#include <string>
#include <vector>

#include "economy/skins/skins_manager.h"
#include "economy/skins/skins_progress_unlocker.h"
#include "economy/skins/skins_shop_service.h"
#include "engine/core/object.h"

namespace Vexmoor::Skins {

/// Lists the skins of one group that come with VIP, for a price or with progress, one element
/// each, and lists them again whenever a skin is activated or unlocked.
class SkinsShop : public engine::Component {
public:
    void OnEnabled() override;
    void OnDisabled() override;
    void Refresh();
    static void Describe(engine::TypeBuilder<SkinsShop>& b);

private:
    void Add(const std::string& skinName, const SkinsShopElementConfig* entry);

    engine::Ref<SkinsManager> _skinsManager;
    engine::Ref<SkinsShopService> _skinsShopConfig;
    engine::Ref<SkinsProgressUnlocker> _skinsProgressUnlocker;
    engine::Ref<engine::Object> _contentContainer;
    /// The address of one element's template.
    std::string _contentItemTemplate;
    std::int32_t _skinsGroupID = 0;
    std::vector<std::string> _allReadyAddedList;
};

}  // namespace Vexmoor::Skins
