#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/core/application.h"

namespace engine {

/// Whether a load replaces the loaded scenes or joins them.
enum class LoadSceneMode : std::uint8_t { Single, Additive };
template <>
struct EnumTraits<LoadSceneMode> {
    static std::span<const EnumEntry<LoadSceneMode>> Entries();
};

/// A scene load that replaces the loaded scenes at the loads stage of a later frame.
class SceneLoadOperation : public IAsyncOperation {
public:
    bool IsDone() const override { return done; }
    float Progress() const override { return done ? 1.0f : 0.0f; }
    bool Succeeded() const { return succeeded; }

private:
    friend class SceneManager;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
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
    /// An additive load adds the scene beside the loaded ones and leaves the active scene as it is.
    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    int BuildIndexOf(const std::string& name);
    /// Checks a scene file without loading it: every error names the file and the place.
    bool Validate(const std::string& name, std::vector<std::string>& errors);

    base::Event<Scene&>& SceneLoaded() { return sceneLoaded; }
    base::Event<Scene*, Scene&>& ActiveSceneChanged() { return activeSceneChanged; }

    void OnLoads() override;
    /// While a scene load waits for the next frame's load stage.
    bool Busy() const override { return !pending.empty(); }
    bool Loading() const override { return !pending.empty(); }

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
