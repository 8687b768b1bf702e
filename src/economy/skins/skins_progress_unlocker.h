#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "framework/services/service.h"

namespace Vexmoor::Skins {

/// A skin that a progress step unlocks.
struct SkinsProgressStep {
    /// The word game passes the completed level's number plus one.
    std::int32_t StepID = 0;
    std::string UnlockedSkinName;
    std::int32_t UnlockedGroupID = 0;
    static void Describe(engine::TypeBuilder<SkinsProgressStep>& b);
};

struct SkinsProgressUnlockerConfig : ServiceConfig {
    std::vector<SkinsProgressStep> SkinsProgressSteps;
    static void Describe(engine::TypeBuilder<SkinsProgressUnlockerConfig>& b);
};

/// Unlocks and activates the skins that the authors tied to progress steps, and tells the level map
/// which skin a step brings.
class SkinsProgressUnlocker : public ServiceWithConfig {
public:
    /// The name of each skin a step unlocked.
    base::Event<const std::string&> SkinUnlokedForProgressEvent;

    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<SkinsProgressUnlockerConfig>(); }

    /// Unlocks and activates every skin of that step, each time it is called.
    void TakeStepReward(std::int32_t stepId);
    /// -1 when no step unlocks the skin.
    std::int32_t GetStepIDForSkin(const std::string& skinName) const;
    /// "" for a step without a skin.
    std::string GetSkinForStepID(std::int32_t stepId) const;
    const std::vector<SkinsProgressStep>& GetAllSteps() const;

    static void Describe(engine::TypeBuilder<SkinsProgressUnlocker>& b);
};

}  // namespace Vexmoor::Skins
