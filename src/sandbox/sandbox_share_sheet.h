#pragma once

#include <vector>

#include "engine/core/object.h"
#include "platform/share_sheet.h"

namespace sandbox {

/// A stand-in for the device's share sheet: a card over the game, plainly labelled as simulated,
/// that shows what would be shared and closes with "Done" or the back key. It keeps each request
/// for tests; where the card's template is missing it only logs.
class SandboxShareSheet : public platform::IShareSheet {
public:
    static constexpr const char* kSheetTemplate = "Sandbox/ShareSheet";
    /// For tests: the sheet cannot be opened.
    bool fail = false;
    std::vector<platform::ShareRequest> shared;

    bool Share(const platform::ShareRequest& request) override;
    /// The card up now, or null.
    engine::Object* Sheet() const { return sheet.Get(); }

private:
    void ShowCard(const platform::ShareRequest& request);
    engine::Ref<engine::Object> sheet;
};

}  // namespace sandbox
