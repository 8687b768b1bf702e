#pragma once

#include <optional>
#include <string>

namespace platform {

/// What the player is offered to send on: a text, and a file beside it when there is one.
struct ShareRequest {
    std::string text;
    std::string subject;
    /// A full path on the device.
    std::optional<std::string> filePath;
};

/// The device's own sheet for handing something to another application.
class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    /// False when the sheet could not be opened; whether the player went on is not reported.
    virtual bool Share(const ShareRequest& request) = 0;
};

}  // namespace platform
