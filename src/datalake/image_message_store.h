#pragma once

#include <functional>
#include <memory>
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
    // The routines hold the store they work for: the client may let go of it while they run.
    static engine::Routine Get(std::shared_ptr<ImageMessageStore> self, std::string url,
                               std::function<void(const platform::Image&)> onSuccess,
                               std::function<void(const std::string&)> onError);
    static engine::Routine Prefetch(std::shared_ptr<ImageMessageStore> self, std::function<void()> onSuccess,
                                    std::function<void(const std::string&)> onError, std::vector<std::string> urls);
    static engine::Routine Fetch(std::shared_ptr<ImageMessageStore> self, std::string url,
                                 std::function<void(const std::string&)> onSuccess,
                                 std::function<void(const std::string&)> onError);
    bool IsFull() const;
    void Clear();

private:
    std::string cache;
    VDL& parent;
};

}  // namespace VexmoorDL
