#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "platform/device.h"

namespace VexmoorDL {

class VDL;

/// Images named by the session configuration, fetched ahead into the temporary-cache folder's
/// "vdl/image_messages/", one file per image named by the last segment of its URL's path.
class ImageMessageStore {
public:
    explicit ImageMessageStore(VDL& parent);

    /// The file name for a URL; empty when its path has no usable last segment.
    static std::string GetName(const std::string& url);
    bool Has(const std::string& url) const;
    std::optional<platform::Image> Get(const std::string& url) const;
    engine::Routine Get(std::string url, std::function<void(const platform::Image&)> onSuccess,
                        std::function<void(const std::string&)> onError);
    engine::Routine Prefetch(std::function<void()> onSuccess, std::function<void(const std::string&)> onError,
                             std::vector<std::string> urls);
    engine::Routine Fetch(std::string url, std::function<void(const std::string&)> onSuccess,
                          std::function<void(const std::string&)> onError);
    bool IsFull() const;
    void Clear();

private:
    std::string cache;
    VDL& parent;
};

}  // namespace VexmoorDL
