#pragma once

namespace platform {

/// The advert-mediation SDK's own debugger, for checking its networks in a developer build.
class IMediationDebugger {
public:
    virtual ~IMediationDebugger() = default;
    /// False when the SDK could not show it.
    virtual bool ShowMediationDebugger() = 0;
};

}  // namespace platform
