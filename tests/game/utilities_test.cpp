/*
 * Checks the helper functions by exact results: arithmetic, text and hashing, calls into an
 * Android activity, file searches, and canvas and rectangle lookups. The Android test swaps in a
 * sandbox bridge that records calls and released objects, and the file test fills the app's
 * in-memory files, so no device or disk content is needed.
 */
#include "game/kit/utilities.h"

#include <gtest/gtest.h>

#include "sandbox/sandbox_android_bridge.h"
#include "tests/game/kit_fixture.h"

namespace Vexmoor::Words::Testing {
namespace {

TEST(Utilities, SmallOperationsGiveTheirDocumentedResults) {
    struct Gcd {
        int a, b, expected;
    };
    // With 0 as the second number the result is 1, not 7.
    for (const Gcd c : {Gcd{12, 18, 6}, Gcd{7, 0, 1}, Gcd{9, 9, 9}, Gcd{8, 9, 1}}) {
        EXPECT_EQ(Utilities::GCD(c.a, c.b), c.expected) << c.a << "," << c.b;
    }
    EXPECT_EQ(Utilities::CharToLower(U'Q'), U'q');
    // Letters outside ASCII are left as they are, and '[' is the character right after 'Z', so it
    // tests the upper edge of the range.
    EXPECT_EQ(Utilities::CharToLower(U'\u00C4'), U'\u00C4');
    EXPECT_EQ(Utilities::CharToLower(U'['), U'[');
    const base::Vec2 turned = Utilities::Rotate({1, 0}, 90);
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.y, 1, 1e-6);
    EXPECT_EQ(Utilities::CalculateMD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Empty cells are kept at both ends of a row, so ";c;" gives three cells, and rows may differ
    // in length.
    const auto rows = Utilities::ParseCSVFile("a;b\n;c;\nd", ';');
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"", "c", ""}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"d"}));
    float a = 1, b = 2;
    Utilities::SwapValue(a, b);
    EXPECT_EQ(a, 2);
}

TEST(Utilities, AndroidCallsReachTheCurrentActivityAndGiveItBack) {
    // Declared before the app, which receives a plain pointer to it: locals are destroyed in
    // reverse order, so the bridge outlives the app.
    sandbox::SandboxAndroidBridge bridge;
    test::TestAppOptions options;
    options.configure = [&](platform::Platform& p) { p.android = &bridge; };
    test::TestApp t(options);
    // The activity has not been set up yet, so the call without a result just returns and the
    // typed one gives an empty optional.
    Utilities::CallExternalAndroid("vibrate", {std::int64_t{20}});
    EXPECT_FALSE(Utilities::CallExternalAndroid<std::string>("getPackageName"));

    // Each call fetches the activity afresh and gives it back.
    const platform::AndroidObject activity = 5;
    bridge.available = true;
    bridge.statics["org.glyphweave.engine.PlayerActivity#currentActivity"] = activity;
    bridge.objectCalls[{activity, "getPackageName"}] = std::string("org.glyphweave.game");
    bridge.objectCalls[{activity, "vibrate"}] = std::monostate{};
    EXPECT_EQ(Utilities::CallExternalAndroid<std::string>("getPackageName"), "org.glyphweave.game");
    EXPECT_EQ(bridge.released, std::set<platform::AndroidObject>{activity});
    // Released objects are kept in a set, so an earlier release would hide a missing one unless it
    // is cleared between calls.
    bridge.released.clear();
    EXPECT_FALSE(Utilities::CallExternalAndroid<std::int64_t>("getPackageName"));  // an answer of another kind
    bridge.released.clear();
    Utilities::CallExternalAndroid("vibrate", {std::int64_t{20}});
    // The bridge records a call as object number and method name, here activity 5.
    EXPECT_EQ(bridge.calls.back().first, "5#vibrate");
    EXPECT_EQ(std::get<std::int64_t>(bridge.calls.back().second.at(0)), 20);
    EXPECT_EQ(bridge.released, std::set<platform::AndroidObject>{activity});
}

TEST(Utilities, FilesAreFoundByStemDepthFirstAndListedBreadthFirst) {
    KitApp kit;
    kit.t.files.Put("data/words/deep/inner/en.txt", "");
    kit.t.files.Put("data/words/b/en.txt", "");
    kit.t.files.Put("data/words/top.txt", "");
    kit.t.files.Put("data/words/b/readme.md", "");
    const std::string root = kit.t.files.PersistentDataPath() + "/words";
    // Two files have the stem "en"; the search goes through b before deep and returns the first
    // match with its extension.
    EXPECT_EQ(Utilities::FindFile("en", root), root + "/b/en.txt");
    EXPECT_EQ(Utilities::FindFile("top", root), root + "/top.txt");
    EXPECT_FALSE(Utilities::FindFile("none", root));
    EXPECT_EQ(Utilities::GetFilesRecursively(root, "*.txt"),
              (std::vector<std::string>{root + "/top.txt", root + "/b/en.txt", root + "/deep/inner/en.txt"}));
    EXPECT_TRUE(Utilities::GetFilesRecursively(root + "/missing", "*").empty());
}

TEST(Utilities, CanvasLookUpsWalkUpAndPositionsConvertBetweenRectangles) {
    KitApp kit;
    engine::Object* root = engine::Object::Create("canvas");
    root->AddComponent<engine::CanvasScaler>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    engine::Object* panel = engine::Object::Create("panel", root);
    engine::Object* icon = engine::Object::Create("icon", panel);
    icon->Rect()->SetAnchoredPosition({120, -40});
    engine::Object* target = engine::Object::Create("target", root);
    target->Rect()->SetAnchoredPosition({20, 10});
    kit.t.Step();
    EXPECT_EQ(Utilities::GetCanvas(*icon), canvas);
    EXPECT_EQ(Utilities::GetCanvasCamera(*icon), nullptr);
    EXPECT_EQ(Utilities::GetCanvas(*engine::Object::Create("loose")), nullptr);
    // The result is the icon's place relative to the target's own position: (120 - 20, -40 - 10) =
    // (100, -50).
    const base::Vec2 local = Utilities::SwitchToRectTransform(*icon->Rect(), *target->Rect());
    EXPECT_NEAR(local.x, 100, 1e-3);
    EXPECT_NEAR(local.y, -50, 1e-3);
}

}  // namespace
}  // namespace Vexmoor::Words::Testing
