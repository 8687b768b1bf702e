/*
 * Registers the framework's types in a fresh test application, then hands a fixed list of type
 * names to a shared probe and expects no name back from it.
 */
#include <gtest/gtest.h>

#include "framework/register_types.h"
#include "tests/support/scene_data_probe.h"
#include "tests/support/test_app.h"

namespace {

TEST(FrameworkTypes, EveryComponentIsMadeFromSceneData) {
    test::TestApp t;
    Vexmoor::RegisterFrameworkTypes(t.app->Types());
    static constexpr const char* kComponents[] = {
        "ServiceClassBinder", "ServiceInterfaceBinder", "ProjectEntryPoint", "Loader", "LoaderWait",
        "LoaderProgressBar", "LocalisationManager", "NetworkManager", "SceneLoadingHandler",
        "SceneLoadingComponent", "CommandsInvoker", "LootDropTable", "ServiceLoader", "ServiceLoadingStep",
        "ServiceLoaderProgressBar", "SaveService", "SaveManagerLegacy", "LocalSavedStorage",
        "GooglePlaySaveStorage", "IOSSaveStorage", "SoundService", "MusicService", "FilesLoadService",
        "AddressedAssetLoader", "ObjectPool", "BehaviourInstance", "TargetFrameRate"};
    // Comparing with an empty vector, not with a flag, makes a failed run print the names that
    // came back.
    EXPECT_EQ(test::NotMadeFromSceneData(t.files, kComponents), std::vector<std::string>{});
}

}  // namespace
