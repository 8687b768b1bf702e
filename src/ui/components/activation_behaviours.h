#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime_platform.h"
#include "engine/physics/physics.h"

namespace Vexmoor::Components {

/// Shows its object only on the listed platforms, or hides it on them.
class ActiveByPlatform : public engine::Component {
public:
    bool activateOnThisPlatforms = false;
    std::vector<engine::RuntimePlatform> platforms;

    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<ActiveByPlatform>& b);
};

/// Shows or hides another object a while after the first frame (scaled time).
class ActiveTargetByTime : public engine::Component {
public:
    engine::Ref<engine::Object> TargetObject;
    float activateOnTime = 0;  // seconds
    bool deactivate = false;

    void OnFirstFrame() override;
    void ActivateObject();
    static void Describe(engine::TypeBuilder<ActiveTargetByTime>& b);
};

/// Hides its object at the first frame when asked to, and shows it otherwise.
class Deactivator : public engine::Component {
public:
    bool deactiveOnStart = false;

    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<Deactivator>& b);
};

/// Keeps its object when later scenes load.
class DontDestroy : public engine::Component {
public:
    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<DontDestroy>&) {}
};

/// Runs authored actions a while after the first frame.
class InvokeByTime : public engine::Component {
public:
    float TimeToInvoke = 0;  // seconds
    bool Realtime = false;
    engine::ActionList EventsToInvoke;

    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<InvokeByTime>& b);

private:
    engine::Routine InvokeRoutine();
};

/// Runs authored actions when another box enters the trigger box on its object.
class TriggerEvent : public engine::Component, public engine::ITriggerEnterHandler {
public:
    engine::ActionList EnterEvent;

    void OnTriggerEnter(engine::BoxCollider& other) override;
    static void Describe(engine::TypeBuilder<TriggerEvent>& b);
};

}  // namespace Vexmoor::Components
