/*
 * Starts loading a scene by name and runs the authored actions at the next loaded event, holding
 * at most one subscription, which ends with that event, a new request or destruction.
 */
#include "ui/components/scene_loader_behavior.h"

namespace Vexmoor::Components {

void SceneLoaderBehavior::Describe(engine::TypeBuilder<SceneLoaderBehavior>& b) {
    b.Field("_sceneToLoad", &SceneLoaderBehavior::_sceneToLoad);
    b.Field("_loadAtStart", &SceneLoaderBehavior::_loadAtStart);
    b.Field("_loadMode", &SceneLoaderBehavior::_loadMode);
    b.Field("OnSceneLoaded", &SceneLoaderBehavior::OnSceneLoaded);
    b.Action<&SceneLoaderBehavior::LoadScene>("LoadScene");
}

void SceneLoaderBehavior::OnFirstFrame() {
    if (_loadAtStart) LoadScene();
}

void SceneLoaderBehavior::LoadScene() {
    engine::SceneManager& scenes = engine::SceneManager::Current();
    StopListening();
    // Subscribed before the load is requested, so that its report cannot come too early to be
    // heard.
    listening = scenes.SceneLoaded().Subscribe(this, [this](engine::Scene&) {
        // The subscription is released before the actions run; in the other order, an action that
        // calls LoadScene again would lose its new subscription.
        StopListening();
        OnSceneLoaded.Run();
    });
    scenes.LoadSceneAsync(_sceneToLoad, _loadMode);
}

void SceneLoaderBehavior::OnDestroyed() { StopListening(); }

void SceneLoaderBehavior::StopListening() {
    if (!listening) return;
    // The scene manager may have gone first when the application ends.
    if (auto* scenes = engine::Application::Current().FindSystem<engine::SceneManager>()) {
        scenes->SceneLoaded().Unsubscribe(*listening);
    }
    listening.reset();
}

}  // namespace Vexmoor::Components
