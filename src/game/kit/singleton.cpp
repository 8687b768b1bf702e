/*
 * Gives a routine an object to run on: each start makes a new object, and a wrapping routine
 * destroys it once the inner one has ended.
 */
#include "game/kit/singleton.h"

namespace Vexmoor::Words {

void RoutineStarter::Describe(engine::TypeBuilder<RoutineStarter>&) {}

RoutineStarter* RoutineStarter::StartRoutine(engine::Routine routine) {
    engine::Object* object = engine::Object::Create("routine");
    auto* starter = object->AddComponent<RoutineStarter>();
    starter->RunRoutine(std::move(routine));
    return starter;
}

void RoutineStarter::RunRoutine(engine::Routine routine) {
    Component::StartRoutine(RunThenDestroy(std::move(routine)));
}

engine::Routine RoutineStarter::RunThenDestroy(engine::Routine routine) {
    // The object has to live until this wait ends.
    co_await routine;
    engine::Object::Destroy(&GetObject());
}

}  // namespace Vexmoor::Words
