#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "economy/skins/skins_manager_config.h"
#include "economy/skins/skins_save_vo.h"
#include "framework/saves/save_interfaces.h"
#include "framework/services/service.h"
#include "ui/widgets/button_click_listener.h"

namespace Vexmoor::Skins {

/// Keeps the game's alternative looks: groups of skins, one active per group, some locked until
/// bought or reached. Its registry, record, save and events are process-wide, so themed views
/// reach them without an instance; the object loads the record, the save and the preloaded items.
class SkinsManager : public ServiceWithConfig {
public:
    // ---- process-wide operations ----
    static base::Event<>& SkinUnlockedEvent();
    /// Raised after a skin was activated and every registered view was shown again.
    static base::Event<>& SkinActivatedEvent();
    static bool Enabled();
    static bool Debug_UnlockAllThemes();
    /// Themed views apply skins only while this is true.
    static bool IsCanChangeTheme();
    static void Register(IThemeBehaviour& view);
    static void UnRegister(IThemeBehaviour& view);

    static void SetActiveSkin(std::int32_t skinIndex, std::int32_t groupID);
    static void SetActiveSkin(const Theme* skin, std::int32_t groupID);
    /// The active skin's item and its id entry; false (both null) when the group lacks the id.
    static bool GetSkinItem(const std::string& id, std::int32_t groupID, ThemeItem*& item, const ItemId*& itemId);
    /// The named skin's item; null when there is no such skin or id.
    static ThemeItem* GetSkinItem(const std::string& id, std::int32_t groupID, const std::string& skinName);
    /// The last skin of the group with that name.
    static Theme* GetSkinByID(const std::string& skinName, std::int32_t groupID);
    static bool IsSkinLocked(const Theme* skin, std::int32_t groupID);
    static bool IsSkinLocked(const std::string& skinName, std::int32_t groupID);
    static void UnlockSkin(const Theme* skin, std::int32_t groupID);
    static void UnlockSkin(std::int32_t skinIndex, std::int32_t groupID);
    /// The group's configured skins; empty for a group that is not configured.
    static const std::vector<Theme>& Skins(std::int32_t groupID);
    /// The process-wide save record, for inspection.
    static const SkinsSaveVO& SaveRecord();

    // ---- the service object ----
    std::string SaveId() const { return "theme_manager"; }
    void OnCreated() override;
    void Load() override;
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<SkinsManagerConfig>(); }
    void LoadSave();
    void SetActiveSkin(const std::string& skinName, std::int32_t groupID);
    std::int32_t GetActiveSkinIndex(std::int32_t groupID);
    /// The active skin; the first skin when the saved index no longer names one; null for a group
    /// without skins.
    const Theme* GetActiveSkin(std::int32_t groupID);
    ThemeItem* GetSkinItem(const std::string& id, std::int32_t groupID);
    bool IsSkinLocked(std::int32_t skinIndex, std::int32_t groupID);
    void UnlockSkin(const std::string& skinName, std::int32_t groupID);

    static void Describe(engine::TypeBuilder<SkinsManager>& b);

private:
    void RegisterSave();
    void StartPreloading();
    engine::Routine PreloadRoutine(std::vector<std::pair<ThemeItem*, SkinType>> items);

    bool _isEnabled = true;
    engine::Ref<Saves::ISaveService> _saveManager;
};

/// A button that activates one configured skin.
class ButtonSkinSwitch : public UI::ButtonClickListener {
public:
    SkinId skinId;
    void OnButtonClick() override;
    static void Describe(engine::TypeBuilder<ButtonSkinSwitch>& b);
};

}  // namespace Vexmoor::Skins
