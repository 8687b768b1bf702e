#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/core/acceleration.h"
#include "engine/core/runtime_platform.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/mesh_renderer.h"
#include "tests/engine/ui_fixture.h"

namespace {

using engine::Object;

/// The colours of every vertex drawn in the last frame, packed as the renderer reads them.
std::vector<std::uint32_t> DrawnColours(const test::RecordingRenderer& renderer) {
    std::vector<std::uint32_t> out;
    for (const auto& draw : renderer.draws) {
        for (const auto& v : draw.vertices) out.push_back(v.color);
    }
    return out;
}

struct MaterialsTest : ::testing::Test {
    uitest::UiApp ui;
    test::TestApp& t = ui.t;
    Object* canvas = nullptr;

    MaterialsTest() {
        canvas = Object::Create("Canvas");
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::Canvas>();
    }
};

TEST_F(MaterialsTest, AMaterialTintsWhatItsGraphicsDrawAndAnOwnCopyLeavesTheSharedOneAlone) {
    t.files.Put("assets/materials/warm.material.json", R"({"colors": {"color": "#ff0000"}, "floats": {"glow": 0.5}})");
    auto shared = engine::Assets::Current().Load<engine::Material>("materials/warm");
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->GetFloat("glow"), 0.5F);
    EXPECT_TRUE(shared->HasProperty("color"));
    EXPECT_FALSE(shared->HasProperty("missing"));

    auto* first = Object::Create("First", canvas)->AddComponent<engine::Image>();
    auto* second = Object::Create("Second", canvas)->AddComponent<engine::Image>();
    second->GetObject().Rect()->SetAnchoredPosition({300, 0});
    first->SetMaterial(shared);
    second->SetMaterial(shared);
    t.Step();
    const std::uint32_t red = engine::PackColor({1, 0, 0, 1});
    for (std::uint32_t c : DrawnColours(t.renderer)) EXPECT_EQ(c, red);

    first->OwnMaterial().SetFloat("alpha", 0.5F);
    second->GetMaterial()->SetColor("color", {0, 1, 0, 1});
    t.Step();
    EXPECT_EQ(shared->GetColor("color"), (base::Color{0, 1, 0, 1})) << "the shared material changed for both";
    EXPECT_EQ(first->GetMaterial()->GetColor("color"), (base::Color{1, 0, 0, 1})) << "but not the copy";
    const auto colours = DrawnColours(t.renderer);
    ASSERT_EQ(colours.size(), 8U);
    EXPECT_EQ(colours.front(), engine::PackColor({1, 0, 0, 0.5F}));
    EXPECT_EQ(colours.back(), engine::PackColor({0, 1, 0, 1}));
}

TEST_F(MaterialsTest, AMeshRendererRedrawsWhenItsSharedMeshChangesColour) {
    auto* renderer = Object::Create("Quad", canvas)->AddComponent<engine::MeshRenderer>();
    auto* twin = Object::Create("Twin", canvas)->AddComponent<engine::MeshRenderer>();
    twin->SetSharedMesh(renderer->SharedMesh());
    t.Step();
    ASSERT_EQ(DrawnColours(t.renderer).size(), 8U);
    renderer->SharedMesh()->SetColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0, 0, 0, 0}});
    t.Step();
    const auto colours = DrawnColours(t.renderer);
    ASSERT_EQ(colours.size(), 8U);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(colours[r * 4 + 0], engine::PackColor({1, 0, 0, 1}));
        EXPECT_EQ(colours[r * 4 + 3], engine::PackColor({0, 0, 0, 0}));
    }
    // Vertex 0 sits at the bottom left of the rectangle, vertex 1 at the top right.
    const auto& v = t.renderer.draws.front().vertices;
    EXPECT_LT(v[0].position.x, v[1].position.x);
    EXPECT_GT(v[0].position.y, v[1].position.y);
}

class TiltedDevice : public platform::IMotionSensor {
public:
    base::Vec3 value{0.2F, -0.1F, -1};
    base::Vec3 Acceleration() override { return value; }
};

TEST(Acceleration, ReadsTheDevicesSensorOrZeroWithoutOne) {
    {
        test::TestApp t;
        EXPECT_EQ(engine::Acceleration::Current(), (base::Vec3{}));
    }
    TiltedDevice sensor;
    test::TestAppOptions options;
    options.configure = [&sensor](platform::Platform& p) { p.motion = &sensor; };
    test::TestApp t(options);
    EXPECT_EQ(engine::Acceleration::Current(), sensor.value);
}

TEST(RuntimePlatform, FollowsTheDevicesNameAndTheAuthoringTool) {
    struct Case {
        const char* name;
        bool inEditor;
        engine::RuntimePlatform expected;
    };
    for (const Case& c : {Case{"Android", false, engine::RuntimePlatform::Android},
                          Case{"iOS", false, engine::RuntimePlatform::IOS},
                          Case{"Linux", false, engine::RuntimePlatform::Linux},
                          Case{"Linux", true, engine::RuntimePlatform::Editor},
                          Case{"Toaster", false, engine::RuntimePlatform::Unknown}}) {
        test::TestAppOptions options;
        options.configure = [&c](platform::Platform& p) { p.inEditor = c.inEditor; };
        test::TestApp t(options);
        t.device.platformName = c.name;
        EXPECT_EQ(engine::CurrentRuntimePlatform(), c.expected) << c.name;
    }
}

TEST(SceneLoad, AnAdditiveLoadJoinsTheLoadedScenesAndKeepsTheActiveOne) {
    test::TestApp t;
    t.files.Put("assets/scenes/index.json", R"({"scenes": ["Start", "Extra"]})");
    t.files.Put("assets/scenes/Start.json", R"({"objects": [{"name": "Title"}]})");
    t.files.Put("assets/scenes/Extra.json", R"({"objects": [{"name": "Sky"}]})");
    auto& scenes = engine::SceneManager::Current();
    ASSERT_TRUE(scenes.LoadScene("Start"));
    int loaded = 0, changed = 0;
    base::Lifetime owner;
    scenes.SceneLoaded().Subscribe(owner, [&loaded](engine::Scene&) { ++loaded; });
    scenes.ActiveSceneChanged().Subscribe(owner, [&changed](engine::Scene*, engine::Scene&) { ++changed; });
    auto load = scenes.LoadSceneAsync("Extra", engine::LoadSceneMode::Additive);
    t.Step();
    EXPECT_TRUE(load->Succeeded());
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(changed, 0);
    engine::World& world = engine::World::Current();
    EXPECT_EQ(world.ActiveScene().name, "Start");
    EXPECT_NE(world.ActiveScene().FindRoot("Title"), nullptr);
    EXPECT_EQ(world.LoadedScenes().back()->name, "Extra");
    EXPECT_NE(world.LoadedScenes().back()->FindRoot("Sky"), nullptr);
}

}  // namespace
