#pragma once

#include <string>

#include "base/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/services/service.h"

namespace engine {
class Scene;
}

namespace Vexmoor {

/// Changes the running scene by name and tells its listeners when a change begins and ends.
class ISceneLoadingHandler {
public:
    virtual ~ISceneLoadingHandler() = default;
    /// Raised when a scene load is asked for.
    base::Event<> LoadBeginEvent;
    /// Raised when the active scene has changed, whoever changed it.
    base::Event<> LoadCompletedEvent;
    virtual void LoadScene(const std::string& sceneName, bool fadeOverlay) = 0;
    virtual void OnSceneChanged(engine::Scene* previous, engine::Scene& current) = 0;
};

/// Scene changes behind an optional overlay that fades in over real time, with a progress bar.
/// It follows every change of the active scene, also those other code starts, to hide its
/// overlay again.
class SceneLoadingHandler : public Service, public ISceneLoadingHandler {
public:
    engine::Ref<engine::CanvasGroup> loaderCanvasGroup;
    float fadeTime = 0.25F;
    engine::Ref<engine::Image> processbar;
    /// Fades the overlay out while no load runs; set again after every scene change.
    bool hideOnStart = true;

    void OnCreated() override;
    void OnFrame() override;
    void LoadScene(const std::string& sceneName, bool fadeOverlay) override;
    void OnSceneChanged(engine::Scene* previous, engine::Scene& current) override;

    bool LoadingStarted() const { return _loadingStarted; }

    static void Describe(engine::TypeBuilder<SceneLoadingHandler>& b);

private:
    void StartLoading();
    engine::Routine LoadSceneRoutine();

    std::string _loadingScene;
    bool _loadingFade = false;
    bool _loadingStarted = false;
};

/// Asks the scene service for a scene: a button's scene-wired action calls `LoadScene`.
class SceneLoadingComponent : public engine::Component {
public:
    std::string sceneLoading;
    bool fade = false;

    void LoadScene();

    static void Describe(engine::TypeBuilder<SceneLoadingComponent>& b);
};

}  // namespace Vexmoor
