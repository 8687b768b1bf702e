#pragma once

#include <vector>

#include "platform/share_sheet.h"

namespace sandbox {

/// A stand-in for the device's share sheet: it logs and keeps what it was asked to share.
class SandboxShareSheet : public platform::IShareSheet {
public:
    /// For tests: the sheet cannot be opened.
    bool fail = false;
    std::vector<platform::ShareRequest> shared;

    bool Share(const platform::ShareRequest& request) override;
};

}  // namespace sandbox
