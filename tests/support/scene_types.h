#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "base/json.h"
#include "engine/core/world.h"
#include "engine/records/describe.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/test_app.h"

namespace test {

/// Checks that every component one floor registers can be made from scene data by its short name:
/// a scene holds one inactive object per type, and each object must come out holding its component.
/// `registerFloor` lists the floor's types; the application's registry must hold them already.
inline void ExpectEveryComponentLoadsFromScene(TestApp& t,
                                               const std::function<void(engine::TypeRegistry&)>& registerFloor) {
    engine::TypeRegistry floor;
    registerFloor(floor);
    base::Json objects = base::Json::MakeArray();
    std::vector<std::string> names;
    for (const engine::TypeInfo* type : floor.All()) {
        if (!type->isComponent) continue;
        base::Json component = base::Json::MakeObject();
        component["type"] = type->name;
        base::Json entry = base::Json::MakeObject();
        entry["name"] = type->name;
        entry["active"] = false;
        entry["components"] = base::Json::MakeArray();
        entry["components"].Push(component);
        objects.Push(entry);
        names.push_back(type->name);
    }
    ASSERT_FALSE(names.empty());
    base::Json scene = base::Json::MakeObject();
    scene["objects"] = objects;
    t.files.Put("assets/scenes/index.json", R"({"scenes": ["Everything"]})");
    t.files.Put("assets/scenes/Everything.json", scene.Dump());
    ASSERT_TRUE(engine::SceneManager::Current().LoadScene("Everything"));

    const engine::Scene& loaded = engine::World::Current().ActiveScene();
    for (const std::string& name : names) {
        const engine::Object* object = loaded.FindRoot(name);
        ASSERT_NE(object, nullptr) << name;
        // A component may bring the components it needs along with it.
        const auto components = object->Components();
        EXPECT_TRUE(std::any_of(components.begin(), components.end(),
                                [&name](const auto& component) { return component->Type().name == name; }))
            << name;
    }
}

}  // namespace test
