#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/core/application.h"

namespace engine {

/// A scene load that replaces the loaded scenes at the loads stage of a later frame.
class SceneLoadOperation : public IAsyncOperation {
public:
    bool IsDone() const override { return done; }
    float Progress() const override { return done ? 1.0f : 0.0f; }
    bool Succeeded() const { return succeeded; }

private:
    friend class SceneManager;
    int buildIndex = -1;
    bool done = false;
    bool succeeded = false;
};

/// Loads scenes by build index or name. The build order is the asset "scenes/index" ({"scenes":
/// ["Loading", "Game"]}); a scene is the asset "scenes/" + its name: {"objects": [ … ]}.
class SceneManager : public EngineSystem {
public:
    SceneManager() = default;
    static SceneManager& Current();

    /// Loads at once, replacing the loaded scenes; false (and errors in the log) when it can't.
    bool LoadScene(int buildIndex);
    bool LoadScene(const std::string& name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);

    int BuildIndexOf(const std::string& name);
    int SceneCountInBuild();
    /// Checks a scene file without loading it: every error names the file and the place.
    bool Validate(const std::string& name, std::vector<std::string>& errors);

    base::Event<Scene&>& SceneLoaded() { return sceneLoaded; }
    base::Event<Scene*, Scene&>& ActiveSceneChanged() { return activeSceneChanged; }

    void OnLoads() override;

private:
    const std::vector<std::string>& BuildOrder();
    Object* ReadScene(const std::string& name, std::vector<std::string>* errors);

    std::vector<std::string> buildOrder;
    bool buildOrderRead = false;
    std::vector<std::shared_ptr<SceneLoadOperation>> pending;
    base::Event<Scene&> sceneLoaded;
    base::Event<Scene*, Scene&> activeSceneChanged;
};

}  // namespace engine
