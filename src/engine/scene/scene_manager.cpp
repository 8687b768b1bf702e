/*
 * Loads scenes from JSON assets in two stages: ReadScene builds the objects under a holder in the
 * world's prototype scene, then LoadScene instantiates the holder's children into a new scene and
 * destroys the holder. Names become build indexes through the list that BuildOrder reads, so loads
 * by name, by index and from the queue all end in the same LoadScene. LoadSceneAsync only queues
 * an operation; OnLoads carries it out and marks it done.
 */
#include "engine/scene/scene_manager.h"

#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/scene/object_reader.h"

namespace engine {

std::span<const EnumEntry<LoadSceneMode>> EnumTraits<LoadSceneMode>::Entries() {
    static constexpr EnumEntry<LoadSceneMode> entries[] = {{"Single", LoadSceneMode::Single},
                                                           {"Additive", LoadSceneMode::Additive}};
    return entries;
}

SceneManager& SceneManager::Current() {
    SceneManager* manager = Application::Current().FindSystem<SceneManager>();
    if (manager == nullptr) throw std::logic_error("the application has no scene manager");
    return *manager;
}

// The flag is set before the read, so a missing or broken index is logged once; the list then
// stays empty and later lookups find nothing.
const std::vector<std::string>& SceneManager::BuildOrder() {
    if (buildOrderRead) return buildOrder;
    buildOrderRead = true;
    const auto text = Assets::Current().ReadFile("scenes/index.json");
    const auto json = text ? base::Json::Parse(*text) : std::nullopt;
    if (!json || !json->Find("scenes")) {
        base::Log::Error("SceneManager: scenes/index.json is missing or has no \"scenes\" list");
        return buildOrder;
    }
    for (const auto& name : json->Find("scenes")->Items()) buildOrder.push_back(name.AsString());
    return buildOrder;
}

// The first match wins when a name is listed twice. An unknown name gives -1, which LoadScene also
// rejects as an index.
int SceneManager::BuildIndexOf(const std::string& name) {
    const auto& order = BuildOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// The caller owns the returned holder and must destroy it. Null means nothing is left to clean up.
Object* SceneManager::ReadScene(const std::string& name, std::vector<std::string>* errors) {
    const std::string file = "scenes/" + name + ".json";
    ReadContext report;
    report.file = file;
    report.errors = errors;
    const auto text = Assets::Current().ReadFile(file);
    if (!text) {
        report.Error("not found among the assets");
        return nullptr;
    }
    base::Json::ParseError parseError;
    const auto json = base::Json::Parse(*text, &parseError);
    if (!json || !json->Find("objects") || !json->Find("objects")->IsArray()) {
        // Only a parse failure has a position, so it is reported as, say, scenes/Game.json:3:14,
        // while sound JSON without an "objects" array is reported under the bare file name.
        report.file += json ? "" : ":" + std::to_string(parseError.line) + ":" + std::to_string(parseError.column);
        report.Error(json ? "expected {\"objects\": [ … ]}" : parseError.message);
        return nullptr;
    }
    World& world = World::Current();
    Object* holder = world.CreateObject(name, nullptr, &world.PrototypeScene(), false);
    ObjectReader reader(file, errors);
    std::vector<Object*> roots;
    for (const auto& entry : json->Find("objects")->Items()) {
        if (Object* root = reader.Read(entry, holder)) roots.push_back(root);
    }
    // References wait until the last root is read, because an object may refer to one further down
    // the file.
    reader.ResolveReferences(roots, true);
    if (reader.Failed()) {
        Object::Destroy(holder);
        return nullptr;
    }
    return holder;
}

bool SceneManager::Validate(const std::string& name, std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    Object* holder = ReadScene(name, &errors);
    if (holder) Object::Destroy(holder);
    // Comparing counts lets the caller pass a list that already holds errors from other scenes.
    return holder != nullptr && errors.size() == before;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const auto& order = BuildOrder();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(order.size())) {
        base::Log::Error("SceneManager: no scene at build index {}", buildIndex);
        return false;
    }
    const std::string& name = order[static_cast<std::size_t>(buildIndex)];
    // The scene is read before anything is unloaded, so a failed load leaves the loaded scenes in
    // place.
    Object* holder = ReadScene(name, nullptr);
    if (holder == nullptr) {
        base::Log::Error("SceneManager: scene \"{}\" could not be loaded", name);
        return false;
    }
    World& world = World::Current();
    Scene* previous = &world.ActiveScene();
    const bool single = mode == LoadSceneMode::Single;
    if (single) world.UnloadLoadedScenes();
    Scene& scene = world.AddScene(name, buildIndex, single);
    std::vector<Object*> roots;
    for (std::size_t i = 0; i < holder->ChildCount(); ++i) roots.push_back(holder->Child(i));
    Object::InstantiateRoots(roots, scene);
    Object::Destroy(holder);
    if (single) activeSceneChanged.Raise(previous == &scene ? nullptr : previous, scene);
    sceneLoaded.Raise(scene);
    return true;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        base::Log::Error("SceneManager: no scene named \"{}\" in the build", name);
        return false;
    }
    return LoadScene(index, mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->buildIndex = buildIndex;
    operation->mode = mode;
    pending.push_back(operation);
    return operation;
}

// An unknown name is queued as index -1; the operation still finishes, with Succeeded() false.
std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return LoadSceneAsync(BuildIndexOf(name), mode);
}

void SceneManager::OnLoads() {
    if (pending.empty()) return;
    std::vector<std::shared_ptr<SceneLoadOperation>> due;
    // Swapping the queue out first means a load requested by an event handler during this loop
    // waits for the next call, and the loop never walks a vector that is growing.
    due.swap(pending);
    for (auto& operation : due) {
        operation->succeeded = LoadScene(operation->buildIndex, operation->mode);
        operation->done = true;
    }
}

}  // namespace engine
