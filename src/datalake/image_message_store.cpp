/*
 * Maps image URLs to files in one cache folder and hands the files back as decoded images. GetName
 * turns a URL into a file name, and lookups and downloads both build their paths from it. Fetch
 * downloads to a ".tmp" path, and its callers rename that file to the final name, which is the
 * name Has and the lookups read. Prefetch starts its fetches on the client's runner and follows
 * them through a shared counter polled once a frame.
 */
#include "datalake/image_message_store.h"

#include <memory>
#include <set>

#include "base/hash.h"
#include "base/text.h"
#include "base/url.h"
#include "datalake/logger.h"
#include "datalake/network.h"
#include "datalake/settings.h"
#include "datalake/vdl.h"
#include "engine/core/application.h"

namespace VexmoorDL {
namespace {

using engine::Files;

// "banner.png" gives "banner.tmp"; a name without a dot just gains the suffix. GetName refuses
// names ending in ".tmp", so a partial download is not found as an image.
std::string TempName(const std::string& name) {
    const auto dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + ".tmp";
}

// Shared between Prefetch and the callbacks of its fetches, which can outlive it when it ends
// early on an error. `downloaded` also counts skipped URLs, because it is compared with the full
// number of URLs.
struct PrefetchState {
    int downloading = 0;
    std::size_t downloaded = 0;
    std::optional<std::string> error;
};

}  // namespace

ImageMessageStore::ImageMessageStore(VDL& p) : parent(p) {
    // The trailing slash matters: file paths are made by plain appending to `cache`.
    cache = TemporaryCachePath() + "/vdl/image_messages/";
    Files().CreateDirectories(cache);
    if (Files().IsDirectory(cache)) {
        Logger::LogInfo("Created image message cache at " + cache);
    } else {
        Logger::LogWarning("Failed to create image message cache at " + cache);
    }
}

// Only a plain file name of the URL's path may name a file: nothing that leaves the folder.
std::string ImageMessageStore::GetName(const std::string& url) {
    std::string path = url;
    // Scheme and host are cut first, so a URL with nothing after its host gives an empty name
    // instead of the host's name.
    if (const auto scheme = path.find("://"); scheme != std::string::npos) {
        const auto slash = path.find('/', scheme + 3);
        path = slash == std::string::npos ? std::string() : path.substr(slash);
    }
    path = path.substr(0, path.find_first_of("?#"));
    const auto last = path.rfind('/');
    // A plus is escaped before unescaping so that it stays a plus in the file name.
    std::string name = base::UrlUnescape(base::Replace(last == std::string::npos ? path : path.substr(last + 1), "+", "%2B"));
    // The check runs on the unescaped text, so an encoded separator counts too: "..%2Fa.png" has
    // become "../a.png" here and is refused.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos ||
        name.find('\0') != std::string::npos || base::EndsWith(name, ".tmp"))
        return "";
    return name;
}

bool ImageMessageStore::Has(const std::string& url) const {
    const std::string name = GetName(url);
    // An empty name has to be ruled out first, since `cache + name` would then be the folder
    // itself.
    return !name.empty() && Files().Exists(cache + name);
}

// None covers an unusable name, an unreadable file and a platform without a device.
std::optional<platform::Image> ImageMessageStore::Get(const std::string& url) const {
    const std::string name = GetName(url);
    if (name.empty()) return std::nullopt;
    const auto bytes = Files().ReadFile(cache + name);
    auto* device = engine::Application::Current().Platform().device;
    if (!bytes || device == nullptr) return std::nullopt;
    return device->DecodeImage(base::AsBytes(*bytes));
}

bool ImageMessageStore::IsFull() const {
    // Widened before multiplying: a limit of 4096 MB is 4294967296 bytes, which does not fit in 32
    // bits.
    const std::int64_t limit = static_cast<std::int64_t>(parent.GetSettings().ImageCacheLimitMB) * 1048576;
    std::int64_t total = 0;
    for (const auto& name : Files().List(cache)) {
        total += Files().FileSize(cache + name).value_or(0);
        if (total >= limit) return true;
    }
    return false;
}

void ImageMessageStore::Clear() {
    if (Files().IsDirectory(cache)) Files().Remove(cache);
}

// `onSuccess` receives the path of the temporary file, not an image; moving it to its final name
// is left to the caller. An unusable name ends in `onError` without a request.
engine::Routine ImageMessageStore::Fetch(std::shared_ptr<ImageMessageStore> self, std::string url,
                                         std::function<void(const std::string&)> onSuccess,
                                         std::function<void(const std::string&)> onError) {
    const std::string name = GetName(url);
    if (name.empty()) {
        const std::string error = "no file name in " + url;
        Logger::LogWarning("Failed to load resource " + url + " " + error);
        if (onError) onError(error);
        co_return;
    }
    const std::string temp = self->cache + TempName(name);
    auto download = Network::Download(url, temp, [url, temp, onSuccess, onError](std::int32_t, const std::string&,
                                                                                  const std::optional<std::string>& error) {
        // Answers of status 400 and above arrive here as errors too, so the body of an error page
        // is not passed on as an image.
        if (error) {
            Logger::LogWarning("Failed to load resource " + url + " " + *error);
            if (onError) onError(*error);
            return;
        }
        if (onSuccess) onSuccess(temp);
    });
    co_await download;
}

engine::Routine ImageMessageStore::Get(std::shared_ptr<ImageMessageStore> self, std::string url,
                                       std::function<void(const platform::Image&)> onSuccess,
                                       std::function<void(const std::string&)> onError) {
    // A cached file that does not decode is treated like a missing one and downloaded again.
    if (auto image = self->Get(url)) {
        if (onSuccess) onSuccess(*image);
        co_return;
    }
    // With an unusable name this would be the bare folder, but Fetch then fails before the
    // callback that uses it can run.
    const std::string target = self->cache + GetName(url);
    auto fetch = Fetch(self, url, [self, url, target, onSuccess, onError](const std::string& temp) {
        Files().Rename(temp, target);
        if (auto image = self->Get(url)) {
            if (onSuccess) onSuccess(*image);
        } else if (onError) {
            onError("the image does not decode");
        }
    }, onError);
    co_await fetch;
}

engine::Routine ImageMessageStore::Prefetch(std::shared_ptr<ImageMessageStore> self, std::function<void()> onSuccess,
                                            std::function<void(const std::string&)> onError,
                                            std::vector<std::string> urls) {
    if (urls.empty()) {
        if (onSuccess) onSuccess();
        co_return;
    }
    if (self->IsFull()) {
        Logger::LogInfo("Not attempting image pre-fetch - cache is already full");
        if (onSuccess) onSuccess();
        co_return;
    }
    // A setting of zero or less falls back to 5.
    const int bound = self->parent.GetSettings().MaxConcurrentImageCacheFetches > 0
                          ? self->parent.GetSettings().MaxConcurrentImageCacheFetches
                          : 5;
    auto state = std::make_shared<PrefetchState>();
    std::set<std::string> names;
    for (const auto& url : urls) {
        const std::string name = GetName(url);
        // Asked again for each URL, because fetches started earlier in this loop may have filled
        // the cache since. A skipped URL counts as downloaded, or the final wait could not reach
        // `urls.size()`.
        if (self->IsFull()) {
            Logger::LogWarning("Did not attempt to download image message - Image Message cache is full");
            ++state->downloaded;
            continue;
        }
        // Two URLs that end in the same name would race for one file: the first one fetches it.
        if (!name.empty() && (Files().Exists(self->cache + name) || !names.insert(name).second)) {
            // With three URLs, one already on disk and one repeating a name, the count is 2
            // without a request and the last fetch brings it to 3.
            ++state->downloaded;
            continue;
        }
        while (state->downloading > bound) co_await engine::NextFrame{};
        // Raised before the routine starts, since Fetch can call `onError` without waiting and
        // that callback lowers it again.
        ++state->downloading;
        const std::string target = self->cache + name;
        self->parent.StartRoutine(Fetch(self, url, [state, target](const std::string& temp) {
            Files().Rename(temp, target);
            ++state->downloaded;
            --state->downloading;
        }, [state](const std::string& error) {
            state->error = error;
            --state->downloading;
        }));
    }
    while (true) {
        // A failed fetch does not raise `downloaded`, so after a failure the error check below
        // ends the wait. Fetches still running then carry on and rename their files.
        if (state->downloaded >= urls.size()) {
            if (onSuccess) onSuccess();
            co_return;
        }
        if (state->error) {
            if (onError) onError(*state->error);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace VexmoorDL
