/*
 * Checks three helpers: a component type with one registered instance, a record loaded once under
 * its type's name, and an object that lives as long as its routine. The instance tests follow
 * registration through duplicates, destruction, inactive objects and a new app. The record and
 * routine tests compare what is returned with what remains afterwards.
 */
#include "game/kit/singleton.h"

#include <gtest/gtest.h>

#include "tests/game/kit_fixture.h"

namespace Vexmoor::Words::Testing {
namespace {

using engine::Object;

class Director : public SingletonComponent<Director> {
public:
    int id = 0;
    static void Describe(engine::TypeBuilder<Director>&) {}
};

TEST(SingletonComponent, TheFirstCreatedStaysAndASecondOnlyWarns) {
    KitApp kit;
    auto* first = Object::Create("first")->AddComponent<Director>();
    // The duplicate is still created and stays alive; it is merely not registered, which lets the
    // later search find it.
    auto* second = Object::Create("second")->AddComponent<Director>();
    EXPECT_EQ(Director::Instance(), first);
    EXPECT_TRUE(kit.t.log.Contains("[SingletonComponent] Instance already set for type Director"));
    EXPECT_FALSE(second->SetInstance());
    EXPECT_TRUE(first->SetInstance());

    // Once the registered one is gone, the scene is searched again.
    Object::Destroy(&first->GetObject());
    kit.t.Step();
    // The order of these checks matters: Exists() reports without searching, while Instance()
    // finds the second director and registers it, so Exists() then turns true.
    EXPECT_FALSE(Director::Exists());
    EXPECT_EQ(Director::Instance(), second);
    EXPECT_TRUE(Director::Exists());
}

TEST(SingletonComponent, FindsAnActiveInstanceBeforeItsCreationCallAndWarnsOnEachMissingAccess) {
    KitApp kit;
    Object* hidden = Object::Create("hidden");
    hidden->SetActive(false);
    auto* waiting = hidden->AddComponent<Director>();  // inactive: not created yet
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Director::Instance(), nullptr);
    EXPECT_EQ(kit.t.log.Count(base::LogLevel::Warning), 2);
    EXPECT_TRUE(kit.t.log.Contains("[SingletonComponent] Returning null instance for component of type Vexmoor.Words."));
    EXPECT_TRUE(kit.t.log.Contains("Director."));

    Object* holder = Object::Create("holder");
    holder->SetActive(false);
    auto* found = Object::Create("director", holder)->AddComponent<Director>();
    holder->SetActive(true);
    // No frame is stepped after the holder is activated, so the search itself has to find this
    // director and pass over the one on the inactive object.
    EXPECT_EQ(Director::Instance(), found);
    EXPECT_NE(Director::Instance(), waiting);
}

TEST(SingletonComponent, AGameStartedAgainBeginsWithoutAnInstance) {
    {
        KitApp kit;
        Object::Create("director")->AddComponent<Director>();
        EXPECT_TRUE(Director::Exists());
    }
    // The first app ended with its director still registered, so the registration must not outlive
    // the app.
    KitApp again;
    EXPECT_FALSE(Director::Exists());
}

struct Tuning {
    int speed = 3;
    static void Describe(engine::TypeBuilder<Tuning>& b) { b.Field("speed", &Tuning::speed); }
};

TEST(SingletonAsset, ReadsTheRecordNamedAfterItsTypeOnceOrMakesAnEmptyOne) {
    {
        // This app has no Tuning.json, so the default speed of 3 shows up. The scope ends it
        // before the file is added, because within one app the same record is returned again.
        KitApp kit;
        const auto made = SingletonAsset<Tuning>::Instance();
        EXPECT_EQ(made->speed, 3);
        EXPECT_TRUE(kit.t.log.Contains("Creating Resources/Tuning.asset"));
        EXPECT_EQ(SingletonAsset<Tuning>::Instance(), made);
    }
    KitApp kit;
    kit.t.files.Put("assets/Tuning.json", R"({"speed": 9})");
    EXPECT_EQ(SingletonAsset<Tuning>::Instance()->speed, 9);
}

engine::Routine EndsAtOnce(int* runs) {
    ++*runs;
    co_return;
}

engine::Routine WaitsFrames(int frames, int* runs) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    ++*runs;
}

TEST(RoutineStarter, ItsObjectGoesWhenTheRoutineEnds) {
    KitApp kit;
    int runs = 0;
    // The routine never waits, so it finishes inside StartRoutine. The returned starter can still
    // be read here, and the Ref turns false by itself once the object is gone.
    engine::Ref<Object> quick = &RoutineStarter::StartRoutine(EndsAtOnce(&runs))->GetObject();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(quick) << "gone within the same frame";

    // The first step uses up one of the two waits and leaves the object alive; the second resumes
    // the routine, which raises runs from 1 to 2 and ends.
    RoutineStarter* slow = RoutineStarter::StartRoutine(WaitsFrames(2, &runs));
    EXPECT_EQ(slow->GetObject().Name(), "routine");
    engine::Ref<Object> slowObject = &slow->GetObject();
    kit.t.Step();
    EXPECT_TRUE(slowObject);
    kit.t.Step();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(slowObject);
}

}  // namespace
}  // namespace Vexmoor::Words::Testing
