#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "ui/tutorial/tutorial_binder.h"
#include "ui/tutorial/tutorial_manager.h"

namespace Glyphweave {

/// A tutorial and the level from which it makes sense.
struct LevelTutorial {
    std::int32_t level = 1;
    std::string tutorialId;
    static void Describe(engine::TypeBuilder<LevelTutorial>& b);
};

/// Starts the game's tutorials on the levels where they first make sense, one at a time, and
/// keeps them from getting in the way: a step's mask shows only while its level is on screen,
/// and once a tutorial ends every object it blocked on the game screen answers again.
class LevelTutorials : public engine::Component {
public:
    /// In order: a tutorial runs only once the ones listed before it are complete.
    std::vector<LevelTutorial> tutorials;

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Describe(engine::TypeBuilder<LevelTutorials>& b);

private:
    /// The tutorial due on this level, or null.
    const LevelTutorial* DueTutorial(std::int32_t level) const;
    void OnTutorialComplete(const std::string& tutorialId);
    void ShowMask(bool shown) const;

    Vexmoor::Tutorial::ITutorialManager* manager = nullptr;
    std::string running;
    std::int32_t runningFrom = 0;  // the level from which the running tutorial makes sense
};

/// Finishes its binder's step as soon as the player finds a word of the level, whichever word it
/// is: spelling a word is what the step teaches.
class FoundWordTutorialTrigger : public engine::Component {
public:
    engine::Ref<Vexmoor::Tutorial::TutorialBinder> binder;

    void OnFrame() override;
    static void Describe(engine::TypeBuilder<FoundWordTutorialTrigger>& b);

private:
    std::string levelId;
    std::size_t foundCount = 0;
};

}  // namespace Glyphweave
