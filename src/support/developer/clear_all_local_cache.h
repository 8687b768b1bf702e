#pragma once

#include "engine/core/object.h"

namespace Vexmoor::Debuging {

/// Wipes what the game keeps on the device, for the authors to bind to controls.
class ClearAllLocalCache : public engine::Component {
public:
    bool _quitAfterClearAll = false;

    /// This platform keeps no downloaded asset bundles: there is never a bundle cache to clear.
    void ClearBundlesCache();
    void ClearPersistentData();
    void ClearPrefs();
    /// The three above, then a quit when `_quitAfterClearAll` is set.
    void ClearAll();

    static void Describe(engine::TypeBuilder<ClearAllLocalCache>& b);
};

}  // namespace Vexmoor::Debuging
