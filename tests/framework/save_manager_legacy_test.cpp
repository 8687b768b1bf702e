/*
 * Runs the legacy save manager and the configured save service inside a test application, and
 * judges them mostly by the text of save.json. A stored file is put in place before the component
 * is started, because the document is loaded during the first frame. Records are then registered,
 * saves are asked for, and time, pause or quit decides when the write happens. Records come from
 * SaveApp, which keeps them alive past the application, since quitting still writes them.
 */
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/register_types.h"
#include "framework/saves/google_play_save_storage.h"
#include "framework/saves/ios_save_storage.h"
#include "framework/saves/local_saved_storage.h"
#include "framework/saves/save_manager_legacy.h"
#include "framework/services/service_locator.h"
#include "tests/framework/save_fixture.h"

namespace {

using savetest::SaveApp;
using savetest::SoundRecord;
using savetest::TutorialProgress;
using Vexmoor::Saves::ISaveService;
using Vexmoor::Saves::SaveManagerLegacy;

// Adds the manager to an object of its own and runs one frame, in which it loads. Whatever it
// should find on disk must be there before this call.
SaveManagerLegacy& StartLegacy(test::TestApp& t) {
    engine::Object* object = engine::Object::Create("SaveManager");
    auto* manager = object->AddComponent<SaveManagerLegacy>();
    t.Step();
    return *manager;
}

TEST(SaveManagerLegacy, WritesTheSameDocumentAndKeepsItsFirstReading) {
    SaveApp s;
    s.t.files.Put("data/save.json", R"({"sound_manager":{"is_sound_effects_on":false}})");
    SaveManagerLegacy& manager = StartLegacy(s.t);
    ASSERT_TRUE(manager.IsLoaded());
    EXPECT_EQ(Vexmoor::ServiceLocator::Get<ISaveService>(), &manager);
    auto& tutorial = s.Make<TutorialProgress>();
    auto& other = s.Make<TutorialProgress>();
    auto& sound = s.Make<SoundRecord>();
    manager.RegisterAndLoad("tutorial-progress", tutorial);
    EXPECT_TRUE(s.t.log.Contains("SaveManager : key not founded : tutorial-progress"));
    // Unlike SaveService, which loads the same record again, this manager refuses a key already
    // taken even when the very same record comes back.
    EXPECT_THROW(manager.RegisterAndLoad("tutorial-progress", tutorial), std::invalid_argument);
    EXPECT_THROW(manager.RegisterAndLoad("tutorial-progress", other), std::invalid_argument);
    // Register does not load: sound.on stays true although the file says false, so the next write
    // turns the stored value to true.
    manager.Register(sound);
    manager.Save(false);
    manager.Save(false);
    // The delay is half a second: at 0.45 s the old file still stands, and the next 0.1 s brings
    // the time to 0.55 s, past the write.
    s.t.StepSeconds(0.45);
    EXPECT_EQ(s.SaveFile(), R"({"sound_manager":{"is_sound_effects_on":false}})");
    s.t.StepSeconds(0.1);
    EXPECT_EQ(s.SaveFile(), R"({"tutorial-progress":{"tutorial-progress":"%7b%22tutorials%22%3a%5b%5d%2c%22step%22%3a0%7d"},)"
                            R"("sound_manager":{"is_sound_effects_on":true}})");
    // The first reading is kept: later writes don't change what is read.
    EXPECT_FALSE(manager.LoadSave("sound_manager")->Find("is_sound_effects_on")->AsBool(true));
}

TEST(SaveManagerLegacy, FlushesOnQuitAndDeletedDataStaysDeleted) {
    auto first = std::make_unique<SaveApp>();
    {
        SaveManagerLegacy& manager = StartLegacy(first->t);
        auto& tutorial = first->Make<TutorialProgress>();
        manager.RegisterAndLoad("tutorial-progress", tutorial);
        tutorial.step = 4;
        manager.Save(false);
        // No time passes between the delayed save and the quit, so step 4 can only reach the file
        // through the flush on quit.
        first->t.Quit();
    }
    test::TestAppOptions again;
    again.filesFrom = &first->t.files;
    SaveApp second(again);
    // The options point at the files of the first application, so it may go only after the second
    // has been built from them.
    first.reset();
    SaveManagerLegacy& manager = StartLegacy(second.t);
    auto& tutorial = second.Make<TutorialProgress>();
    manager.RegisterAndLoad("tutorial-progress", tutorial);
    EXPECT_EQ(tutorial.step, 4);
    // This save is still pending when the data is deleted. The second that follows outlasts its
    // delay and the pause would flush it, yet no file may appear.
    manager.Save(false);
    manager.DeleteSaveData();
    second.t.StepSeconds(1);
    second.t.app->SetPaused(true);
    EXPECT_FALSE(second.SaveFile());
    // Once it stops saving, not even a forced save or the quit writes again.
    manager.StopSaving();
    manager.Save(true);
    second.t.Quit();
    EXPECT_FALSE(second.t.files.Exists(second.t.files.PersistentDataPath() + "/save.json"));
}

TEST(SaveFlush, APauseDuringStartUpDoesNotDropRecordsNotYetRegistered) {
    SaveApp s;
    // The stored step has no tutorials field, while a written record has one. Any rewrite would
    // therefore show in the exact comparison below, even with the step still at 3.
    const std::string stored = R"({"tutorial-progress":{"tutorial-progress":"%7b%22step%22%3a3%7d"},)"
                               R"("sound_manager":{"is_sound_effects_on":false}})";
    s.t.files.Put("data/save.json", stored);
    auto& service = s.Start();
    auto& tutorial = s.Make<TutorialProgress>();
    service.RegisterAndLoad("tutorial-progress", tutorial);
    // sound_manager is stored but not registered yet. A document written now would lack it, so the
    // pause has to leave the file alone.
    s.t.app->SetPaused(true);
    s.t.app->SetPaused(false);
    EXPECT_EQ(s.SaveFile(), stored);
    // Once every stored record is registered, a pause writes changes nobody asked to save.
    auto& sound = s.Make<SoundRecord>();
    service.Register(sound);
    tutorial.step = 8;
    s.t.app->SetPaused(true);
    EXPECT_NE(s.SaveFile()->find("step%22%3a8"), std::string::npos);
    EXPECT_NE(s.SaveFile()->find("\"is_sound_effects_on\":true"), std::string::npos);
}

// The shipped start-up keeps the save in the local file first, then in the saved game and the
// key-value store, over the stand-ins the desktop gives them; the local file wins a tie.
TEST(SaveConfig, TheShippedStartUpUsesTheLocalStorageFirstAndBothCloudCopies) {
    test::TestApp t(false);
    Vexmoor::RegisterFrameworkTypes(t.app->Types());
    engine::RegisterEngineTypes(t.app->Types());
    engine::InstallEngineSystems(*t.app, {GLYPHWEAVE_SOURCE_ASSETS});
    const std::string cloud = t.files.PersistentDataPath() + "/cloud";
    sandbox::SandboxKeyValueStore keyValue(t.files, cloud + "/key-value.json");
    // The backends are filled before the service is made, so the cloud storages find them when
    // they start.
    auto& backends = Vexmoor::Saves::CloudSaveBackends::Current();
    backends.savedGames = &t.app->AddSystem<sandbox::SandboxSavedGames>(t.files, cloud + "/saved-games");
    backends.keyValueStore = &keyValue;
    auto* service = engine::Object::Create("SaveService")->AddComponent<Vexmoor::Saves::SaveService>();
    t.Step(3);
    ASSERT_TRUE(service->IsLoaded());
    // An assertion rather than an expectation, since the lines below index the three storages.
    ASSERT_EQ(service->Storages().size(), 3u);
    EXPECT_NE(dynamic_cast<Vexmoor::Saves::LocalSavedStorage*>(service->Storages()[0].Get()), nullptr);
    EXPECT_NE(dynamic_cast<Vexmoor::Saves::GooglePlaySaveStorage*>(service->Storages()[1].Get()), nullptr);
    EXPECT_NE(dynamic_cast<Vexmoor::Saves::IOSSaveStorage*>(service->Storages()[2].Get()), nullptr);
    for (const auto& storage : service->Storages()) EXPECT_TRUE(storage->IsSynchronize) << storage->GetObject().Name();
    EXPECT_EQ(t.log.Count(base::LogLevel::Error), 0);
    // keyValue is declared after t and so is destroyed before it. Quitting here lets the shutdown
    // run while the store the backends point to still exists.
    t.Quit();
}

}  // namespace
