/*
 * Passes each command on to the game manager or the save service, looked up at the moment of the
 * call, and does nothing when that one is absent.
 */
#include "game/cheats/words_cheats.h"

#include "framework/saves/save_interfaces.h"
#include "framework/services/service_locator.h"
#include "game/play/game_manager.h"

namespace Vexmoor::Words {

void WordsCheats::Describe(engine::TypeBuilder<WordsCheats>& b) {
    b.Action<&WordsCheats::AddCoins>("AddCoins");
    b.Action<&WordsCheats::DeleteUser>("DeleteUser");
    b.Action<&WordsCheats::OpenAllLevels>("OpenAllLevels");
}

void WordsCheats::AddCoins() {
    // The reason marks these coins as a cheat's, apart from earned ones.
    if (auto* game = Glyphweave::GameManager::Instance()) game->AddCoins(10000, REASON::Cheat, "");
}

void WordsCheats::DeleteUser() {
    if (auto* saves = ServiceLocator::Get<Saves::ISaveService>()) saves->DeleteSaveData();
}

void WordsCheats::OpenAllLevels() {
    if (auto* game = Glyphweave::GameManager::Instance()) game->CheatOpenAllLevels();
}

}  // namespace Vexmoor::Words
