#pragma once

#include "base/event.h"
#include "engine/core/object.h"

namespace Vexmoor::Components {

/// Destroys its object, or hands it back to the shared pool, when the main camera is far away.
/// Nothing is checked during the first interval after the object is enabled.
class DestroyByCameraDistance : public engine::Component {
public:
    float distance = 100;
    float checkInterval = 5;  // seconds of real time
    bool isRecycle = false;
    base::Event<engine::Object*> DestroyEvent;

    void OnEnabled() override;
    void OnFrame() override;
    static void Describe(engine::TypeBuilder<DestroyByCameraDistance>& b);

private:
    engine::Routine StatusRoutine();
    void DestroyObject();

    double startTimer = 0;
};

/// Destroys its object, or hands it back to the shared pool, when its lifetime has run out
/// (scaled time), leaving an optional effect in its place.
class DestroyByTime : public engine::Component {
public:
    float lifetime = 0;  // seconds
    bool isRecycle = false;
    engine::Ref<engine::Object> destroyEffect;
    base::Event<engine::Object*> DestroyEvent;

    /// Starts the lifetime again.
    void Init();
    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnFrame() override;
    void OnDestroyed() override;
    static void Describe(engine::TypeBuilder<DestroyByTime>& b);

private:
    void Expire();
    void Destroyed();

    double timer = 0;
    bool expired = false;
    // Set while this component ends its own object: only then is the effect left behind. An
    // object destroyed with its scene or its parent has no place to leave one.
    bool expiring = false;
};

}  // namespace Vexmoor::Components
