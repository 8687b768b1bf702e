/*
 * Keeps the top bar and main screen in step with the game. The first frame caches translated
 * captions and subscribes to VIP and screen events, and the handlers then rewrite texts as events
 * arrive. UpdateUI is the shared refresh for the play button and the hint prices; VIP changes, new
 * levels and showing the home or pack screen go through it. Screen switches drive the back button
 * and captions, and SetBackground cross-fades two stacked images. Widgets are looked up when used,
 * so a missing one just isn't updated.
 */
#include "game/hud/ui_controller.h"

#include "base/text.h"
#include "economy/vip/vip_manager.h"
#include "framework/services/service_locator.h"
#include "game/hints/game_balance.h"
#include "game/kit/ui_animation.h"
#include "game/play/game_manager.h"
#include "game/progress/game_progress_service.h"
#include "game/screens/screen_manager.h"

namespace Glyphweave {

using Vexmoor::ServiceLocator;
using Vexmoor::Words::ScreenManager;
using Vexmoor::Words::UIAnimation;

void UIController::Describe(engine::TypeBuilder<UIController>& b) {
    b.Field("gamePointsText", &UIController::gamePointsText);
    b.Field("playButton", &UIController::playButton);
    b.Field("playButtonText", &UIController::playButtonText);
    b.Field("backgroundImage", &UIController::backgroundImage);
    b.Field("mainBackgroundSprite", &UIController::mainBackgroundSprite);
    b.Field("backgroundFadeDuration", &UIController::backgroundFadeDuration);
    b.Field("coinsPerHintText", &UIController::coinsPerHintText);
    b.Field("coinsPerMultiHintText", &UIController::coinsPerMultiHintText);
    b.Field("coinsPerTargetHintText", &UIController::coinsPerTargetHintText);
    b.Field("hintSelectIconNormalColor", &UIController::hintSelectIconNormalColor);
    b.Field("hintSelectIconActiveColor", &UIController::hintSelectIconActiveColor);
    b.Field("hintSelectIcon", &UIController::hintSelectIcon);
    b.Field("hintSelectOverlay", &UIController::hintSelectOverlay);
    b.Field("topBarBackButton", &UIController::topBarBackButton);
    b.Field("topBarPackText", &UIController::topBarPackText);
    b.Field("topBarCategoryText", &UIController::topBarCategoryText);
    b.Field("topBarLevelText", &UIController::topBarLevelText);
    b.Field("topBarLevelTextContainer", &UIController::topBarLevelTextContainer);
    b.Field("topBarAnimDuration", &UIController::topBarAnimDuration);
    b.Action<&UIController::OnMainScreenPlayClicked>("OnMainScreenPlayClicked");
}

namespace {

GameProgressService* Progress() { return ServiceLocator::Get<GameProgressService>(true); }

}  // namespace

void UIController::OnFirstFrame() {
    _localisationManager = ServiceLocator::Get<Vexmoor::ILocalisationManager>(true);
    _vipManager = ServiceLocator::Get<Vexmoor::Vip::VipManager>(true);
    if (Vexmoor::Vip::VipManager* vip = _vipManager.Get()) {
        vip->VipStatusChangedEvent.Subscribe(this, [this](bool isVip) { OnVipStatusChanged(isVip); });
    }
    // These must be cached before UpdateUI below formats _bakedPlayText. Without the service the
    // fields keep their defaults, which are the translation keys themselves.
    if (Vexmoor::ILocalisationManager* texts = _localisationManager.Get()) {
        _bakedLevelText = texts->GetTranslation("level");
        _bakedPlayText = texts->GetTranslation("playLevel");
        _bakedCompletedText = texts->GetTranslation("allLevelsCompleted");
    }
    GameManager* game = GameManager::Instance();
    if (game != nullptr && game->CurrentActiveLevel() != nullptr) UpdateSelectedCtegory();
    if (engine::TextGraphic* points = gamePointsText.Get(); points != nullptr && Progress() != nullptr) {
        points->SetText(std::to_string(Progress()->GamePoints));
    }
    UpdateUI();
    ScreenManager::OnShowingScreen().Subscribe(this, [this](const std::string& id) { OnScreenShowing(id); });
    ScreenManager::OnSwitchingScreens().Subscribe(
        this, [this](const std::string& from, const std::string& to) { OnSwitchingScreens(from, to); });
}

// Copies the pack and category pointers of the active level. With no active level the earlier
// selection stays, so the category caption still has a name to show.
void UIController::UpdateSelectedCtegory() {
    GameManager* game = GameManager::Instance();
    ActiveLevel* level = game != nullptr ? game->CurrentActiveLevel() : nullptr;
    if (level == nullptr) return;
    selectedPackInfo = level->packInfo;
    selectedCategoryInfo = level->categoryInfo;
}

void UIController::UpdateUI() {
    GameManager* game = GameManager::Instance();
    if (engine::TextGraphic* text = playButtonText.Get(); text != nullptr && game != nullptr) {
        if (game->IsLastLevelInGameCompleted()) {
            text->SetText(_bakedCompletedText);
        } else {
            // The button names the level after the last completed one: 41 completed gives 42, and
            // a missing progress service gives 1. OnMainScreenPlayClicked uses the same sum, so
            // the two must change together.
            const std::int32_t next = (Progress() != nullptr ? Progress()->LastCompletedLevelNumber() : 0) + 1;
            const std::string number = std::to_string(next);
            // One argument is put into the translated pattern; if formatting fails, the raw
            // pattern is shown rather than nothing. The span points at number, so that string has
            // to stay a named local.
            text->SetText(base::FormatComposite(_bakedPlayText, std::span(&number, 1)).value_or(_bakedPlayText));
        }
    }
    UpdateBoostersPrice();
}

void UIController::UpdateBoostersPrice() {
    GameBalance* balance = GameBalance::Instance();
    if (balance == nullptr) return;
    if (engine::TextGraphic* text = coinsPerHintText.Get()) text->SetText(std::to_string(balance->GetCoinCostPerHint()));
    if (engine::TextGraphic* text = coinsPerMultiHintText.Get()) {
        text->SetText(std::to_string(balance->GetCoinCostPerMultiHint()));
    }
    if (engine::TextGraphic* text = coinsPerTargetHintText.Get()) {
        text->SetText(std::to_string(balance->GetCoinCostPerTargetHint()));
    }
}

// The new status itself is ignored: the refresh rereads the hint prices from GameBalance.
void UIController::OnVipStatusChanged(bool) { UpdateUI(); }

std::string UIController::LevelCaption(std::int32_t number) const { return _bakedLevelText + " " + std::to_string(number); }

// Expects the game to have made the level active already, since everything here is read from
// CurrentActiveLevel.
void UIController::OnNewLevelStarted() {
    UpdateSelectedCtegory();
    GameManager* game = GameManager::Instance();
    ActiveLevel* level = game != nullptr ? game->CurrentActiveLevel() : nullptr;
    if (engine::TextGraphic* text = topBarLevelText.Get(); text != nullptr && level != nullptr) {
        text->SetText(LevelCaption(level->levelData->GameLevelNumber));
    }
    UpdateUI();
}

void UIController::OnMainScreenPlayClicked() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) return;
    // A level that can't start tells the player itself; the board behind would be empty.
    if (!game->StartLevel((Progress() != nullptr ? Progress()->LastCompletedLevelNumber() : 0) + 1)) return;
    if (ScreenManager* screens = ScreenManager::Instance()) screens->Show(Vexmoor::SCREEN::game);
}

void UIController::UpdatePlayerSelectingHint() {
    GameManager* game = GameManager::Instance();
    // No game counts as not selecting, which restores the normal colour and hides the overlay.
    const bool selecting = game != nullptr && game->PlayerSelectingHint();
    if (engine::Image* icon = hintSelectIcon.Get()) {
        icon->SetColor(selecting ? hintSelectIconActiveColor : hintSelectIconNormalColor);
    }
    if (engine::Object* overlay = hintSelectOverlay.Get()) overlay->SetActive(selecting);
}

void UIController::OnScreenShowing(const std::string& id) {
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr || (id != screens->homeScreenId && id != "pack")) return;
    SetBackground(mainBackgroundSprite);
    if (engine::TextGraphic* points = gamePointsText.Get(); points != nullptr && Progress() != nullptr) {
        points->SetText(std::to_string(Progress()->GamePoints));
    }
    // A level completed since the last start moves the play button on: it names the level it starts.
    UpdateUI();
}

// Animates both captions between two opacities, 0 to 1 to show and 1 to 0 to hide.
// startOnFirstFrame writes the starting opacity within Play, so a caption doesn't show a frame at
// its old opacity first.
void UIController::FadeCaptions(float from, float to) {
    for (engine::TextGraphic* caption : {topBarPackText.Get(), topBarCategoryText.Get()}) {
        if (caption == nullptr) continue;
        UIAnimation* fade = UIAnimation::Alpha(caption->GetObject(), from, to, topBarAnimDuration);
        fade->style = UIAnimation::Style::EaseOut;
        fade->startOnFirstFrame = true;
        fade->Play();
    }
}

// The back button changes when the home screen is left or entered: from main to pack it appears,
// from pack to level it stays, and back to main it hides. The level and game checks are separate
// chains, so going from level to game both fades the captions out and shows the level caption.
void UIController::OnSwitchingScreens(const std::string& from, const std::string& to) {
    ScreenManager* screens = ScreenManager::Instance();
    const std::string home = screens != nullptr ? screens->homeScreenId : "main";
    if (engine::Object* back = topBarBackButton.Get()) {
        if (to == home) {
            back->SetActive(false);
        } else if (from == home) {
            back->SetActive(true);
        }
    }
    if (to == "level") {
        if (engine::TextGraphic* category = topBarCategoryText.Get(); category != nullptr && selectedCategoryInfo) {
            category->SetText(selectedCategoryInfo->displayName);
        }
        FadeCaptions(0, 1);
    } else if (from == "level") {
        FadeCaptions(1, 0);
    }
    if (to == "game") {
        GameManager* game = GameManager::Instance();
        ActiveLevel* level = game != nullptr ? game->CurrentActiveLevel() : nullptr;
        if (engine::TextGraphic* text = topBarLevelText.Get(); text != nullptr && level != nullptr) {
            text->SetText(LevelCaption(level->levelData->GameLevelNumber));
        }
        if (engine::Object* shown = topBarLevelTextContainer.Get()) shown->SetActive(true);
    } else if (from == "game") {
        if (engine::Object* shown = topBarLevelTextContainer.Get()) shown->SetActive(false);
    }
}

// Cross-fades with two images: the base holds the old picture and a copy, its child, fades the new
// one in over it. With A on the base, setting B creates the copy with B; setting C then moves B to
// the base and puts C on the copy.
void UIController::SetBackground(const std::shared_ptr<engine::Sprite>& picture) {
    engine::Image* base = backgroundImage.Get();
    if (base == nullptr || picture == nullptr) return;
    engine::Image* showing = backgroundCopy ? backgroundCopy.Get() : base;
    // Compares with the copy once it exists, since the base then lags one picture behind. Asking
    // for the picture already showing starts no fade.
    if (showing->GetSprite() == picture) return;
    if (!backgroundCopy) {
        engine::Object* copy = engine::Object::Instantiate(base->GetObject(), &base->GetObject());
        backgroundCopy = copy->GetComponent<engine::Image>();
    } else {
        // Must come before the copy's sprite is replaced, or the old picture would be lost.
        base->SetSprite(backgroundCopy->GetSprite());
    }
    engine::Image* copy = backgroundCopy.Get();
    copy->SetSprite(picture);
    UIAnimation* fade = UIAnimation::Color(*copy, base::Color{1, 1, 1, 0}, base::Color::White(), backgroundFadeDuration);
    // The copy gets its new picture at whatever opacity it had; applying the transparent start at
    // once stops that picture from flashing.
    fade->startOnFirstFrame = true;
    fade->Play();
}

}  // namespace Glyphweave
