#pragma once

#include <functional>

#include "base/event.h"
#include "base/math.h"
#include "engine/core/object.h"

namespace VexmoorDL {

/// Watches the screen's size and orientation and says when either changes.
class OrientationChange : public engine::Component {
public:
    enum class Orientation : std::uint8_t { Unknown, Portrait, Landscape };

    /// Raised after a change of size or orientation.
    base::Event<> onChange;

    void Init(std::function<void()> callback);
    void OnFirstFrame() override;
    void OnDestroyed() override;
    Orientation CurrentOrientation() const { return orientation; }

    static void Describe(engine::TypeBuilder<OrientationChange>& b);

private:
    engine::Routine Watch();
    void Record(base::Vec2& size, Orientation& facing) const;

    std::function<void()> callback;
    base::Vec2 resolution;
    Orientation orientation = Orientation::Unknown;
    bool running = true;
};

}  // namespace VexmoorDL
