#pragma once

#include <cstdint>

#include "engine/core/routine.h"
#include "engine/ui/text.h"

namespace Glyphweave {

/// Shows how many extra dictionary words the player has found in the level, and shakes when one
/// of them is spelled again.
class ExtraWords : public engine::Component {
public:
    engine::Ref<engine::TextGraphic> extraWordsText;

    void SetNumExtraWordsFound(std::int32_t count);
    void ShakeContainer();
    void Shake() { ShakeContainer(); }

    static void Describe(engine::TypeBuilder<ExtraWords>& b);

private:
    engine::Routine ShakeRoutine();
};

}  // namespace Glyphweave
