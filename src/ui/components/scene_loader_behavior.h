#pragma once

#include <optional>
#include <string>

#include "base/event.h"
#include "engine/core/object.h"
#include "engine/scene/scene_manager.h"

namespace Vexmoor::Components {

/// Loads a scene by name, at the first frame or when asked, and runs authored actions once the
/// engine reports the load.
class SceneLoaderBehavior : public engine::Component {
public:
    engine::ActionList OnSceneLoaded;

    void LoadScene();
    void OnFirstFrame() override;
    void OnDestroyed() override;
    static void Describe(engine::TypeBuilder<SceneLoaderBehavior>& b);

private:
    void StopListening();

    std::string _sceneToLoad;
    bool _loadAtStart = false;
    engine::LoadSceneMode _loadMode = engine::LoadSceneMode::Single;
    std::optional<base::Event<engine::Scene&>::Key> listening;
};

}  // namespace Vexmoor::Components
