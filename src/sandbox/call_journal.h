#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/json.h"
#include "platform/file_system.h"
#include "platform/sdk_event.h"

namespace sandbox {

/// The calls a stand-in for an outside SDK received, one JSON line each, in a file of the data
/// folder. The file stays under its size: when a line would pass it, the older half goes.
class CallJournal {
public:
    static constexpr std::int64_t kDefaultLimit = 256 * 1024;  // bytes

    /// The file system outlives the journal; `name` becomes "sandbox/<name>.jsonl".
    CallJournal(platform::IFileSystem& files, std::string_view name, std::int64_t limitBytes = kDefaultLimit);

    /// Writes {"call": call, ...details}.
    void Append(std::string_view call, base::Json details = base::Json::MakeObject());
    const std::string& Path() const { return path; }

    static base::Json ToJson(const platform::SdkParameters& parameters);
    static base::Json ToJson(const platform::SdkTextParameters& parameters);

private:
    void KeepNewestHalf();

    platform::IFileSystem& files;
    std::string path;
    std::int64_t limit;
};

}  // namespace sandbox
