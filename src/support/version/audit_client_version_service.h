#pragma once

#include <functional>

#include "framework/services/service.h"

namespace Vexmoor::Support {

/// At start-up, compares the running version with the project's marks: below the minimum it shows
/// the update popup as a hard update and never reports loaded; below the released version it
/// shows it as a soft update and reports loaded once the player answers; otherwise it is loaded at
/// once. A mark that is not a version never stops start-up.
class AuditClientVersionService : public Service {
public:
    void Load() override;
    static void Describe(engine::TypeBuilder<AuditClientVersionService>& b);

private:
    void ShowUpdatePopup(bool isHardUpdate);
};

}  // namespace Vexmoor::Support
