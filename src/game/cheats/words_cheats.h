#pragma once

#include "engine/core/object.h"

namespace Vexmoor::Words {

/// Three commands for testing the word game, bound to controls of the developer panel: ten
/// thousand coins, a deleted save, and every level opened.
class WordsCheats : public engine::Component {
public:
    void AddCoins();
    void DeleteUser();
    void OpenAllLevels();

    static void Describe(engine::TypeBuilder<WordsCheats>& b);
};

}  // namespace Vexmoor::Words
