/*
 * Checks how translated text is looked up and filled in, and how a network check at start-up holds
 * back loading. Missing texts and failed formatting both fall back to the key with an exclamation
 * mark. The network part switches the test device's reachability and counts, through a component
 * wired in scene data, how often the no-network action runs.
 */
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/localisation/localisation.h"
#include "framework/localisation/localisation_manager.h"
#include "framework/network/network_manager.h"
#include "framework/register_types.h"
#include "tests/support/test_app.h"

namespace Vexmoor::Testing {

/// Counts the no-network actions that scene data wires to it.
class Alarm : public engine::Component {
public:
    int rings = 0;
    void Ring() { ++rings; }
    // Makes Ring known by name, so the "action" entry in the scene data can find it.
    static void Describe(engine::TypeBuilder<Alarm>& b) { b.Action<&Alarm::Ring>("Ring"); }
};

TEST(LocalisationManager, TranslatesInsertsAndFallsBackToTheKey) {
    test::TestApp t;
    t.files.Put("assets/texts/English.json", R"({"level": "Level {0}", "of": "{0} of {1}", "plain": "Shop {x}"})");
    ASSERT_TRUE(engine::Localisation::SetLanguage("English"));
    LocalisationManager manager;
    EXPECT_EQ(manager.GetTranslation("shop_title"), "!shop_title");
    EXPECT_EQ(manager.GetTranslation("level", {"5"}), "Level 5");
    EXPECT_EQ(manager.GetTranslation("level"), "Level {0}");  // no values: unformatted
    EXPECT_EQ(manager.GetTranslation("plain"), "Shop {x}");
    // Checked before the failing case: a missing key gives "!shop_title" without logging an error.
    EXPECT_EQ(t.log.Count(base::LogLevel::Error), 0);
    // The text needs {0} and {1} but gets one value, so formatting fails and the key is returned
    // instead of a half-filled text.
    EXPECT_EQ(manager.GetTranslation("of", {"1"}), "!of");
    EXPECT_TRUE(t.log.Contains("LocalisationManager GetTranslation Exception"));
}

TEST(NetworkManager, HoldsStartUpUntilTheInternetComesBack) {
    test::TestApp t;
    RegisterFrameworkTypes(t.app->Types());
    t.app->Types().Register<Alarm>();
    t.files.Put("assets/Gate.json", R"({"components": [{"type": "Alarm"},
        {"type": "NetworkManager", "_blockLoadingWithoutInternet": true,
         "NoNetworkOnCheck": [{"object": "", "component": "Alarm", "action": "Ring"}]}]})");
    // Set before Instantiate, because the first check belongs to the component's loading.
    t.device.reachable = false;
    engine::Object* gate = engine::Assets::Current().Instantiate("Gate");
    ASSERT_NE(gate, nullptr);
    auto* network = gate->GetComponent<NetworkManager>();
    auto* alarm = gate->GetComponent<Alarm>();
    t.StepSeconds(3);
    EXPECT_FALSE(network->IsLoaded());
    EXPECT_EQ(alarm->rings, 1);  // once at load, not while waiting
    t.device.reachable = true;
    // Nothing calls the manager here; it has to notice the returned connection by itself within
    // 1.1 seconds.
    t.StepSeconds(1.1);
    EXPECT_TRUE(network->IsLoaded());

    t.device.reachable = false;
    t.log.Clear();
    // Passing false asks for the answer without running the actions, so the count stays at 1. The
    // call without an argument further down runs them.
    EXPECT_FALSE(network->CheckNetworkConnection(false));
    EXPECT_EQ(alarm->rings, 1);
    EXPECT_TRUE(t.log.Contains("NetworkManager CheckNetworkConnection: NotReachable"));
    EXPECT_FALSE(network->CheckNetworkConnection());
    EXPECT_EQ(alarm->rings, 2);
}

}  // namespace Vexmoor::Testing
