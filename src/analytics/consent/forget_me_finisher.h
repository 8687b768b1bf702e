#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace Vexmoor::GDPR {

/// Ends a forget-me. The preferences are wiped at once, all but what the data-lake client needs to
/// send its forget-me request again, and the save is deleted; then it waits a few seconds for the
/// request to be delivered (when it is, those keys go too) and quits. A notice covers the game
/// meanwhile.
class ForgetMeFinisher : public engine::Component {
public:
    /// Preference keys from which the data-lake client sends the forget-me request again.
    static const std::vector<std::string>& ResendKeys();
    /// Set by the data-lake client once the request was delivered.
    static constexpr const char* kForgottenKey = "VDLSK_FORGOTTEN";

    static void ErasePlayerData();
    void OnFirstFrame() override;
    void OnFrame() override;
    void Finish();

    static void Describe(engine::TypeBuilder<ForgetMeFinisher>& b);

private:
    double startedAt = 0;  // real seconds since start-up
    bool finished = false;
};

}  // namespace Vexmoor::GDPR
