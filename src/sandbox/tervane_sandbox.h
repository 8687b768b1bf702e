#pragma once

#include <string>

#include "platform/file_system.h"
#include "platform/tervane.h"

namespace sandbox {

/// Stands in for the Tervane SDK: a user id made once per install and kept in a file of the
/// persistent-data folder, and a new session id for each session that is asked for.
class TervaneSandbox : public platform::ITervaneSdk {
public:
    /// The file system outlives the stand-in.
    explicit TervaneSandbox(platform::IFileSystem& files) : files(files) {}
    std::string CurrentUserId() override;
    std::string CurrentSessionId() override;
    void ForgetMe() override;

private:
    platform::IFileSystem& files;
    std::string userId;
};

}  // namespace sandbox
