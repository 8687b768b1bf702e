#pragma once

#include <string>

#include "ui/widgets/button_click_listener.h"

namespace Vexmoor::Social {

/// Hands a link to the device's share sheet, and tells analytics that the player asked to share.
/// Whether the player went on to share is not reported.
class ShareButton : public UI::ButtonClickListener {
public:
    /// The link that is shared, set by the authors.
    std::string ShareLink;

    void OnButtonClick() override;

    static void Describe(engine::TypeBuilder<ShareButton>& b);
};

}  // namespace Vexmoor::Social
