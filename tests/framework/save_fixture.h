#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "framework/register_types.h"
#include "framework/saves/cloud_save_backends.h"
#include "framework/saves/save_interfaces.h"
#include "framework/saves/save_service.h"
#include "sandbox/sandbox_key_value_store.h"
#include "sandbox/sandbox_saved_games.h"
#include "tests/support/test_app.h"

namespace savetest {

/// Save documents whose tutorial progress stands at step 1 and at step 2.
inline const std::string kOld = R"({"tutorial-progress":{"tutorial-progress":"%7b%22tutorials%22%3a%5b%5d%2c%22step%22%3a1%7d"}})";
inline const std::string kNew = R"({"tutorial-progress":{"tutorial-progress":"%7b%22tutorials%22%3a%5b%5d%2c%22step%22%3a2%7d"}})";

/// A plain record like the tutorial's progress.
struct TutorialProgress {
    std::vector<std::string> tutorials;
    int step = 0;
    static void Describe(engine::TypeBuilder<TutorialProgress>& b) {
        b.Field("tutorials", &TutorialProgress::tutorials);
        b.Field("step", &TutorialProgress::step);
    }
};

/// A composed record like the sound switch.
struct SoundRecord : Vexmoor::Saves::ISaveable {
    std::string id = "sound_manager";
    bool on = true;
    std::string SaveId() const override { return id; }
    Vexmoor::Utils::JsonDictionary Save() override { return {{"is_sound_effects_on", on}}; }
};

/// A composed record like the wallet, whose first balance measures progress.
struct WalletRecord : Vexmoor::Saves::ISaveable {
    std::vector<std::int64_t> balances{0, 0};
    std::string SaveId() const override { return "Currencies"; }
    Vexmoor::Utils::JsonDictionary Save() override {
        Vexmoor::Utils::JsonList values;
        for (const auto b : balances) values.emplace_back(b);
        return {{"currency_values", values}};
    }
    void ReadFrom(Vexmoor::Saves::ISaveService& saves) {
        const auto entry = saves.LoadSave("Currencies");
        const base::Json* values = entry ? entry->Find("currency_values") : nullptr;
        if (values == nullptr) return;
        for (std::size_t i = 0; i < values->Size() && i < balances.size(); ++i) balances[i] = values->At(i).AsInt();
    }
};

inline std::string StoreConfig(const std::vector<std::string>& templates, const std::string& store = "GooglePlay") {
    std::string list;
    for (const auto& t : templates) list += (list.empty() ? "\"" : ",\"") + t + "\"";
    return R"({"Stores": [{"Store": ")" + store + R"(", "StorageTemplates": [)" + list + "]}]}";
}

/// Puts the storage templates and a configuration naming `templates` among the test's assets.
inline void PutSaveAssets(test::TestApp& t, const std::vector<std::string>& templates) {
    t.files.Put("assets/Saves/Local.json", R"({"components": [{"type": "LocalSavedStorage"}]})");
    t.files.Put("assets/Saves/GooglePlay.json", R"({"components": [{"type": "GooglePlaySaveStorage"}]})");
    t.files.Put("assets/Saves/ICloud.json", R"({"components": [{"type": "IOSSaveStorage"}]})");
    t.files.Put("assets/ServiceConfigs/SaveService.json", StoreConfig(templates));
}

/// A started application with the cloud stand-ins in place and the framework's types registered.
struct SaveApp {
    explicit SaveApp(const test::TestAppOptions& options = {}, std::vector<std::string> templates = {"Saves/Local"})
        : t(options) {
        Vexmoor::RegisterFrameworkTypes(t.app->Types());
        PutSaveAssets(t, templates);
        const std::string cloud = t.files.PersistentDataPath() + "/cloud";
        savedGames = &t.app->AddSystem<sandbox::SandboxSavedGames>(t.files, cloud + "/saved-games");
        keyValue = std::make_unique<sandbox::SandboxKeyValueStore>(t.files, cloud + "/key-value.json");
        auto& backends = Vexmoor::Saves::CloudSaveBackends::Current();
        backends.savedGames = savedGames;
        backends.keyValueStore = keyValue.get();
    }

    /// Makes the service on its own object; it binds itself and loads at its first frame.
    Vexmoor::Saves::SaveService& Start() {
        engine::Object* object = engine::Object::Create("SaveService");
        service = object->AddComponent<Vexmoor::Saves::SaveService>();
        t.Step();
        return *service;
    }

    /// A record that lives as long as the application, as the records of long-lived services do.
    template <typename T>
    T& Make() {
        auto made = std::make_shared<T>();
        records.push_back(made);
        return *made;
    }

    std::optional<std::string> SaveFile() { return t.files.ReadFile(t.files.PersistentDataPath() + "/save.json"); }

    // Declared first, so that they outlive the application, which writes them when it quits.
    std::vector<std::shared_ptr<void>> records;
    std::unique_ptr<sandbox::SandboxKeyValueStore> keyValue;
    test::TestApp t;
    sandbox::SandboxSavedGames* savedGames = nullptr;
    Vexmoor::Saves::SaveService* service = nullptr;
};

/// Options under which the game's file system is a `Files` made over the test's folder, which
/// `made` then points at.
template <typename Files>
test::TestAppOptions OverFiles(Files*& made) {
    test::TestAppOptions options;
    options.wrapFiles = [&made](test::TempFiles& folder) {
        auto files = std::make_unique<Files>(folder);
        made = files.get();
        return std::unique_ptr<platform::IFileSystem>(std::move(files));
    };
    return options;
}

}  // namespace savetest
