#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "framework/contracts/promo_manager.h"

namespace Vexmoor::Words {

/// Reports the word game's placements to the promotion manager: every screen shown once the player
/// has some progress, and the play-next action of the level-complete popup.
class WordsPromoManager : public engine::Component {
public:
    void OnFirstFrame() override;
    void OnShowingScreen(const std::string& screenId);
    static void OnPlayNextClicked();

    static void Describe(engine::TypeBuilder<WordsPromoManager>& b);

private:
    engine::Ref<Promo::IPromoManager> promoManager;
    std::int32_t screenShowCount = 0;
};

}  // namespace Vexmoor::Words
