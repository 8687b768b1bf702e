/*
 * Small scene components that switch objects on or off, keep one across scene loads, or run
 * authored actions. Apart from TriggerEvent, which waits for a box to enter, the work starts in
 * OnFirstFrame, either at once or after a delay. The fields named in Describe are read at that
 * moment, so they must be filled before the first frame.
 */
#include "ui/components/activation_behaviours.h"

#include <algorithm>

namespace Vexmoor::Components {

void ActiveByPlatform::Describe(engine::TypeBuilder<ActiveByPlatform>& b) {
    b.Field("activateOnThisPlatforms", &ActiveByPlatform::activateOnThisPlatforms);
    b.Field("platforms", &ActiveByPlatform::platforms);
}

void ActiveByPlatform::OnFirstFrame() {
    const bool listed = std::find(platforms.begin(), platforms.end(), engine::CurrentRuntimePlatform()) != platforms.end();
    // Only ever hides; when flag and match agree, the object stays as it is. A false flag with the
    // current platform listed hides it, and so does a true flag with an empty list.
    if (activateOnThisPlatforms != listed) GetObject().SetActive(false);
}

void ActiveTargetByTime::Describe(engine::TypeBuilder<ActiveTargetByTime>& b) {
    b.Field("TargetObject", &ActiveTargetByTime::TargetObject);
    b.Field("activateOnTime", &ActiveTargetByTime::activateOnTime);
    b.Field("deactivate", &ActiveTargetByTime::deactivate);
    b.Action<&ActiveTargetByTime::ActivateObject>("ActivateObject");
}

void ActiveTargetByTime::OnFirstFrame() { Invoke(activateOnTime, [this] { ActivateObject(); }); }

void ActiveTargetByTime::ActivateObject() {
    // The target is looked up when the delay ends, so one that is gone by then is skipped.
    if (engine::Object* target = TargetObject.Get()) target->SetActive(!deactivate);
}

void Deactivator::Describe(engine::TypeBuilder<Deactivator>& b) {
    b.Field("deactiveOnStart", &Deactivator::deactiveOnStart);
}

void Deactivator::OnFirstFrame() { GetObject().SetActive(!deactiveOnStart); }

void DontDestroy::OnFirstFrame() { engine::Object::KeepAcrossSceneLoads(&GetObject()); }

void InvokeByTime::Describe(engine::TypeBuilder<InvokeByTime>& b) {
    b.Field("TimeToInvoke", &InvokeByTime::TimeToInvoke);
    b.Field("Realtime", &InvokeByTime::Realtime);
    b.Field("EventsToInvoke", &InvokeByTime::EventsToInvoke);
}

void InvokeByTime::OnFirstFrame() { StartRoutine(InvokeRoutine()); }

engine::Routine InvokeByTime::InvokeRoutine() {
    if (Realtime) {
        auto wait = engine::WaitRealSeconds{TimeToInvoke};
        co_await wait;
    } else {
        auto wait = engine::WaitSeconds{TimeToInvoke};
        co_await wait;
    }
    EventsToInvoke.Run();
}

void TriggerEvent::Describe(engine::TypeBuilder<TriggerEvent>& b) {
    b.Field("EnterEvent", &TriggerEvent::EnterEvent);
}

void TriggerEvent::OnTriggerEnter(engine::BoxCollider&) { EnterEvent.Run(); }

}  // namespace Vexmoor::Components
