#pragma once

#include <memory>
#include <string>

#include "base/event.h"
#include "engine/assets/assets.h"
#include "engine/core/object.h"

namespace Vexmoor::UI {

/// Shows an icon made from a template address under its own object, replacing the previous one.
class IconLoader : public engine::Component {
public:
    /// Raised when a load ends, whether or not it made an icon.
    base::Event<> OnIconLoaded;

    /// Loads at once when the object is active; otherwise at its next enabling.
    void LoadAsync(const std::string& iconAddress);
    /// Releases the icon shown, and forgets a load still in flight.
    void Clear();

    void OnEnabled() override;
    void OnDestroyed() override { Clear(); }
    static void Describe(engine::TypeBuilder<IconLoader>& b);

private:
    void StartLoading();
    void OnIconLoadedCallback(engine::InstantiateOperation& operation);

    std::shared_ptr<engine::InstantiateOperation> _iconInstanceHandle;
    std::string _iconAddress;
    bool _startRoutineOnEnable = false;
};

}  // namespace Vexmoor::UI
