/*
 * Starts tutorials according to the level in play and advances a tutorial step when a word is
 * found. LevelTutorials polls the game each frame, shows or hides the current mask to match, and
 * starts the next due tutorial when none is running; the manager's completion event frees it for
 * another. FoundWordTutorialTrigger polls separately, comparing the number of found words with the
 * last one it saw.
 */
#include "game/tutorial/level_tutorials.h"

#include "framework/services/service_locator.h"
#include "game/levels/level_data.h"
#include "game/play/game_manager.h"
#include "game/progress/level_save_data.h"
#include "game/screens/screen_manager.h"
#include "ui/tutorial/tutorial_mask.h"

namespace Glyphweave {
namespace {

ActiveLevel* PlayedLevel() {
    GameManager* game = GameManager::Instance();
    return game != nullptr ? game->CurrentActiveLevel() : nullptr;
}

bool GameOnScreen() {
    const auto* screens = Vexmoor::Words::ScreenManager::Instance();
    return screens != nullptr && screens->IsCurrent(Vexmoor::SCREEN::game);
}

bool AllWordsFound(ActiveLevel& level) {
    for (const WordData& word : level.levelData->Words()) {
        if (!level.levelSaveData->HasFoundWord(word.Word)) return false;
    }
    return true;
}

}  // namespace

void LevelTutorial::Describe(engine::TypeBuilder<LevelTutorial>& b) {
    b.Field("level", &LevelTutorial::level);
    b.Field("tutorialId", &LevelTutorial::tutorialId);
}

void LevelTutorials::Describe(engine::TypeBuilder<LevelTutorials>& b) {
    b.Field("tutorials", &LevelTutorials::tutorials);
}

void LevelTutorials::OnFirstFrame() {
    manager = Vexmoor::ServiceLocator::Get<Vexmoor::Tutorial::ITutorialManager>(true);
    if (manager == nullptr) return;
    manager->OnTutorialComplete.Subscribe(GetLifetime(), [this](const std::string& id) { OnTutorialComplete(id); });
}

// The first incomplete entry alone decides. With entries for levels 1 and 5 and the first
// complete, level 3 gives null and level 5 gives the second entry. Callers must have checked that
// the manager is not null.
const LevelTutorial* LevelTutorials::DueTutorial(std::int32_t level) const {
    for (const LevelTutorial& entry : tutorials) {
        if (manager->IsTutorialComplete(entry.tutorialId)) continue;
        return entry.level <= level ? &entry : nullptr;
    }
    return nullptr;
}

void LevelTutorials::OnFrame() {
    if (manager == nullptr || manager->IsTutorialsComplete()) return;
    ActiveLevel* level = PlayedLevel();
    const bool playing = level != nullptr && GameOnScreen() && !AllWordsFound(*level);
    const std::int32_t number = playing ? level->levelData->GameLevelNumber : 0;
    // A player who went back to an earlier level meanwhile is not shown a control it lacks a use for.
    ShowMask(playing && number >= runningFrom);
    if (!playing || !running.empty()) return;
    if (const LevelTutorial* due = DueTutorial(number)) {
        // Set before the start, so that a completion raised during that call would still match and
        // clear it.
        running = due->tutorialId;
        runningFrom = due->level;
        manager->StartTutorial(running);
    }
}

void LevelTutorials::OnTutorialComplete(const std::string& tutorialId) {
    if (tutorialId == running) running.clear();
    // A blocker stays blocking until told otherwise; the game screen is whole again between tutorials.
    std::vector<Vexmoor::Tutorial::TutorialBinder*> binders;
    GetObject().GetComponentsInChildren(binders, true);
    for (auto* binder : binders) binder->DeactivateBlocker();
}

void LevelTutorials::ShowMask(bool shown) const {
    auto* mediator = Vexmoor::Tutorial::FindMediator();
    auto* mask = mediator != nullptr ? mediator->CurrentMask() : nullptr;
    // This runs every frame, so the object is touched only when its state differs.
    if (mask != nullptr && mask->GetObject().ActiveSelf() != shown) mask->GetObject().SetActive(shown);
}

void FoundWordTutorialTrigger::Describe(engine::TypeBuilder<FoundWordTutorialTrigger>& b) {
    b.Field("binder", &FoundWordTutorialTrigger::binder);
}

void FoundWordTutorialTrigger::OnFrame() {
    ActiveLevel* level = PlayedLevel();
    if (level == nullptr) return;
    const std::size_t found = level->levelSaveData->foundWords.size();
    // On a level not seen before, the current count becomes the baseline, so words already found
    // in the saved progress do not finish a step.
    if (level->levelData->Id() != levelId) {
        levelId = level->levelData->Id();
        foundCount = found;
        return;
    }
    if (found <= foundCount) return;
    // Updated whether or not the binder is armed: a word found before the step is armed is used up
    // and does not trigger it later.
    foundCount = found;
    if (auto* armed = binder.Get(); armed != nullptr && armed->IsArmed()) armed->OnTriggerNow();
}

}  // namespace Glyphweave
