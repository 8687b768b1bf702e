/*
 * Declares the component that keeps the top bar and main screen current. The public references and
 * settings are registered by name in Describe, while the private part holds services, borrowed
 * level info and texts cached on the first frame. OnFirstFrame has to run before events reach the
 * handlers, as it makes the subscriptions and fills the cached texts.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/localisation/localisation_manager.h"
#include "game/kit/singleton.h"
#include "game/levels/level_data.h"

namespace Vexmoor::Vip {
class VipManager;
}

namespace Glyphweave {

/// The top bar and the main screen: level caption, play-button text, game points, hint prices,
/// the target-hint overlay, and the cross-fade of the background between screens.
class UIController : public Vexmoor::Words::SingletonComponent<UIController> {
public:
    engine::Ref<engine::TextGraphic> gamePointsText;
    engine::Ref<engine::Object> playButton;
    engine::Ref<engine::TextGraphic> playButtonText;
    engine::Ref<engine::Image> backgroundImage;
    std::shared_ptr<engine::Sprite> mainBackgroundSprite;
    float backgroundFadeDuration = 0.35F;
    engine::Ref<engine::TextGraphic> coinsPerHintText;
    engine::Ref<engine::TextGraphic> coinsPerMultiHintText;
    engine::Ref<engine::TextGraphic> coinsPerTargetHintText;
    // Both colours start white, so the selected state looks no different until they are set.
    base::Color hintSelectIconNormalColor = base::Color::White();
    base::Color hintSelectIconActiveColor = base::Color::White();
    engine::Ref<engine::Image> hintSelectIcon;
    engine::Ref<engine::Object> hintSelectOverlay;
    engine::Ref<engine::Object> topBarBackButton;
    engine::Ref<engine::TextGraphic> topBarPackText;
    engine::Ref<engine::TextGraphic> topBarCategoryText;
    engine::Ref<engine::TextGraphic> topBarLevelText;
    engine::Ref<engine::Object> topBarLevelTextContainer;
    float topBarAnimDuration = 0.35F;

    void OnFirstFrame() override;
    void UpdateUI();
    void UpdateBoostersPrice();
    void OnNewLevelStarted();
    void OnMainScreenPlayClicked();
    void UpdatePlayerSelectingHint();
    void SetBackground(const std::shared_ptr<engine::Sprite>& picture);
    void UpdateSelectedCtegory();
    void OnScreenShowing(const std::string& id);
    void OnSwitchingScreens(const std::string& from, const std::string& to);
    void OnVipStatusChanged(bool vip);

    static void Describe(engine::TypeBuilder<UIController>& b);

private:
    std::string LevelCaption(std::int32_t number) const;
    void FadeCaptions(float from, float to);

    engine::Ref<Vexmoor::ILocalisationManager> _localisationManager;
    engine::Ref<Vexmoor::Vip::VipManager> _vipManager;
    // Borrowed from the active level and null until one has been seen; not cleared when no level
    // is active, so check before use.
    PackInfo* selectedPackInfo = nullptr;
    CategoryInfo* selectedCategoryInfo = nullptr;
    // Empty until the first background change; from then on it shows the current picture and
    // backgroundImage the one before.
    engine::Ref<engine::Image> backgroundCopy;
    // Lookup keys stand in until OnFirstFrame replaces them with translations.
    std::string _bakedLevelText = "level";
    std::string _bakedPlayText = "playLevel";
    std::string _bakedCompletedText = "allLevelsCompleted";
};

}  // namespace Glyphweave
