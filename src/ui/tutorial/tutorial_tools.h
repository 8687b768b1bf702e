#pragma once

#include <string>

#include "base/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mesh_renderer.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "framework/loading/loader.h"
#include "ui/tutorial/tutorial_manager.h"

namespace Vexmoor::Tutorial::Cheats {

/// A developer's switch that marks every tutorial complete, at start or when wired to a button.
class SkipTutorialsCheat : public engine::Component {
public:
    engine::Ref<ITutorialManager> _tutorialManager;
    bool _skipOnStart = false;

    void Skip();
    void OnCreated() override;
    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<SkipTutorialsCheat>& b);
};

}  // namespace Vexmoor::Tutorial::Cheats

namespace Vexmoor::Tutorial::Scripts {

/// Turns the start-up loader's last chunk into a scene-wired event.
class LoaderCompleteHelper : public engine::Component {
public:
    engine::ActionList OnLoadComplete;

    void OnCreated() override;
    void OnDestroyed() override;
    static void Describe(engine::TypeBuilder<LoaderCompleteHelper>& b);

private:
    void OnChksLoadComplete(int loaded, int total);
    engine::Ref<Loader> _loader;
    base::Event<int, int>::Key chunkKey = 0;
    bool listening = false;
};

/// A test piece: tints its object while a finger presses it.
class TestClicker : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Ref<engine::MeshRenderer> _renderer;  // tinted through its own copy of its material
    engine::Ref<engine::SpriteRenderer> _sprite;
    engine::Ref<engine::Graphic> _graphic;
    base::Color _upColor{1, 1, 1, 1};
    base::Color _downColor{0.8f, 0.8f, 0.8f, 1};

    void SetColor(base::Color color);
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;
    static void Describe(engine::TypeBuilder<TestClicker>& b);
};

}  // namespace Vexmoor::Tutorial::Scripts

namespace Vexmoor::Tutorial {

/// A sample that chains two tutorials once start-up is done, and shows which one is on.
class TutorialExampleGameController : public engine::Component {
public:
    std::string _firstTutorId;
    std::string _secondTutorId;
    engine::Ref<engine::TextGraphic> _label;

    /// Wired to the end of start-up.
    void OnLoaderComplete();
    void SkipTutorial();
    static void Describe(engine::TypeBuilder<TutorialExampleGameController>& b);

private:
    void StartUnlessComplete(const std::string& tutorialId);
    ITutorialManager* _tutorialManager = nullptr;
};

}  // namespace Vexmoor::Tutorial
