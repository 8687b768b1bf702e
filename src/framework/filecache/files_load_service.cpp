/*
 * Fetches audio clips, pictures and raw files by URL, keeping web downloads in a disk cache with a
 * size limit per group. The public getters build a Request and pass it to Start, which runs the
 * Fetch coroutine: cache first, then the web, or a local file directly. Fetch decodes the bytes,
 * updates the index and reports through callbacks and the FileFetch handle. File work goes through
 * the CacheWorkers queues, keyed by full path, so reads, writes and removals of one file keep
 * their order, while the index itself is changed in memory and saved after a delay.
 */
#include "framework/filecache/files_load_service.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <optional>

#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/net/http.h"
#include "framework/utils/hash_string.h"

namespace Vexmoor {

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr const char* kAudioFound = "FilesLoader GetAudioClipByUrlCoroutine founded in ";
constexpr const char* kTextureFound = "FilesLoader GetTexture founded in ";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    // The size check above matters here, because `equal` reads as many characters of the text as
    // the prefix has.
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

bool IsWebUrl(std::string_view url) { return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://"); }

using engine::Files;

/// A read of a whole file on a worker, done when the worker has finished with it.
class BackgroundRead : public engine::IAsyncOperation {
public:
    // The acquire pairs with the worker's release store, so whoever sees true also sees the bytes
    // written before it.
    bool IsDone() const override { return done.load(std::memory_order_acquire); }
    std::atomic<bool> done{false};
};

/// An HTTP answer that has come back to the main thread.
class HttpWait : public engine::IAsyncOperation {
public:
    bool IsDone() const override { return done; }
    // A plain bool is enough, unlike in BackgroundRead, since the answer arrives on the thread
    // that polls it.
    bool done = false;
    platform::HttpResponse response;
};

// A status of 0 counts as an error as well as 400 and up: 404 fails, while 200 and 304 pass.
bool IsHttpError(const platform::HttpResponse& response) { return response.status == 0 || response.status >= 400; }

std::shared_ptr<engine::AudioClip> DecodeAudio(const std::string& url, const FileBytes& bytes) {
    return engine::AudioClip::FromBytes(url, bytes);
}

std::shared_ptr<engine::Sprite> DecodeTexture(const std::string&, const FileBytes& bytes) {
    auto* device = engine::Application::Current().Platform().device;
    if (device == nullptr) return nullptr;
    const auto image = device->DecodeImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    // A null result, here or for a missing device, takes Fetch's "not founded" path, so
    // undecodable bytes fail the same way as absent ones.
    return image ? engine::Sprite::FromImage(*image) : nullptr;
}

std::shared_ptr<FileBytes> DecodeFile(const std::string&, const FileBytes& bytes) {
    // Makes a copy, because Fetch afterwards moves its own bytes into the cache write.
    return std::make_shared<FileBytes>(bytes);
}

}  // namespace

// All that one fetch needs, moved into the coroutine. The getters fill it by position, so
// reordering or inserting a field means changing each of those lists.
template <typename T>
struct FilesLoadService::Request {
    std::string url;
    std::string group;
    /// Only the "Local" forms may read a "file://" URL.
    bool localAsked = false;
    std::string startLine;  // empty: the kind logs no start
    std::string notFoundLine;
    /// Followed by "Cache" or "Web", in the authoring tool only; empty: the kind logs nothing.
    std::string foundLine;
    // Turns the whole body into the result; null means the fetch failed.
    std::function<std::shared_ptr<T>(const std::string& url, const FileBytes& bytes)> decode;
    FetchSuccess<T> success;
    FetchFailed failed;
    // Left empty by the getters and set by Start.
    std::shared_ptr<FileFetch<T>> fetch;
};

void AssetsCacheGroupConfig::Describe(engine::TypeBuilder<AssetsCacheGroupConfig>& b) {
    b.Field("cacheGroup", &AssetsCacheGroupConfig::cacheGroup);
    b.Field("itemsLimit", &AssetsCacheGroupConfig::itemsLimit);
}

void WebFilesLoaderConfig::Describe(engine::TypeBuilder<WebFilesLoaderConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("cdnUrlPath", &WebFilesLoaderConfig::cdnUrlPath);
    b.Field("cacheGroups", &WebFilesLoaderConfig::cacheGroups);
}

void FilesLoadService::Describe(engine::TypeBuilder<FilesLoadService>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAs<IFilesLoader>());
}

void AddressedAssetLoader::Describe(engine::TypeBuilder<AddressedAssetLoader>& b) {
    b.Field("_address", &AddressedAssetLoader::_address);
}

void AddressedAssetLoader::OnFirstFrame() {
    // Failures are reported by the asset system itself.
    engine::Assets::Current().InstantiateAsync(_address, &GetObject(), false);
}

void FilesLoadService::Load() {
    base::Log::Info("FilesLoader: Load");
    LoadServiceConfig();
    // Read before loading is reported complete, because a stored index replaces `cacheVO` whole
    // and would drop records made earlier.
    LoadCacheDataBase();
    ServiceLoadingComplete();
}

// Blocks until queued writes and removals have run, so a download already handed to the workers
// still reaches the disk.
void FilesLoadService::OnQuit() { workers.WaitAll(); }
void FilesLoadService::OnDestroyed() { workers.WaitAll(); }

const WebFilesLoaderConfig& FilesLoadService::Config() const {
    // Static so that the returned reference stays valid when no configuration is set; the service
    // then works with the default values.
    static const WebFilesLoaderConfig defaults;
    return _serviceConfig ? ServiceWithConfig::Config<WebFilesLoaderConfig>() : defaults;
}

std::string FilesLoadService::CachePath() const { return Files().PersistentDataPath() + "/Cache"; }

std::string FilesLoadService::HashedAssetAddress(const std::string& url) { return Utils::HashString::Hash(url); }

std::string FilesLoadService::CachedAssetPath(const std::string& url) const {
    return CachePath() + "/" + HashedAssetAddress(url);
}

void FilesLoadService::LoadCacheDataBase() {
    const auto text = Files().ReadFile(CachePath() + "/" + kDataBaseName);
    // With no index yet, as on a first run, `cacheVO` stays as it is.
    if (!text) return;
    cacheVO = AssetsCacheDateBaseVO::FromJson(*text);
}

// Queues the file's write and records its use at once, so the index can name a file that is not on
// disk yet. A fetch in between still finds it, since its read queues behind the write.
void FilesLoadService::WriteToCache(const std::string& url, const std::string& cacheGroup,
                                    std::shared_ptr<const FileBytes> bytes) {
    const WriteFileToCacheTask task{CachedAssetPath(url), std::move(bytes)};
    // The file system is looked up here, on the calling thread; the job carries just the pointer
    // and its own copy of the task.
    auto* files = &Files();
    workers.Post(task.assetAdress, [files, task] { task.Run(*files); });
    UpdateDataBaseRecord(url, cacheGroup);
}

void FilesLoadService::RemoveFromCache(const std::string& fullPath) {
    const RemoveFileFromCacheTask task{fullPath};
    auto* files = &Files();
    // Posted under the same full path as writes and reads, which is what keeps a removal from
    // overtaking an earlier write.
    workers.Post(fullPath, [files, task] { task.Run(*files); });
}

// Marks a file as the most recently used of its group and evicts from the front while the group is
// over its limit. With a limit of 2 and the names a, b, using a gives b, a; adding c then gives b,
// a, c, and b is evicted, leaving a, c.
void FilesLoadService::UpdateDataBaseRecord(const std::string& url, const std::string& cacheGroup) {
    const std::string hash = HashedAssetAddress(url);
    const std::string group = cacheGroup.empty() ? kDefaultGroup : cacheGroup;
    const auto& limits = Config().cacheGroups;
    const auto configured = std::find_if(limits.begin(), limits.end(),
                                         [&](const AssetsCacheGroupConfig& c) { return c.cacheGroup == group; });
    // At least 1, so the name just added at the back is never evicted by its own update, even with
    // a configured limit of 0 or less.
    const std::size_t limit = static_cast<std::size_t>(std::max(1, configured == limits.end() ? kDefaultLimit
                                                                                            : configured->itemsLimit));
    auto entry = std::find_if(cacheVO.groups.begin(), cacheVO.groups.end(),
                              [&](const AssetsCacheGroupVO& g) { return g.cacheGroup == group; });
    if (entry == cacheVO.groups.end()) {
        cacheVO.groups.push_back({group, {}});
        // The push may move the vector's storage and invalidate `entry`, so it is taken again from
        // the end.
        entry = std::prev(cacheVO.groups.end());
    }
    auto& hashes = entry->hashes;
    // The old occurrence goes before the new one is added, which keeps each name once per group
    // and stops a repeated use from counting twice against the limit.
    hashes.erase(std::remove(hashes.begin(), hashes.end(), hash), hashes.end());
    hashes.push_back(hash);
    while (hashes.size() > limit) {
        RemoveFromCache(CachePath() + "/" + hashes.front());
        hashes.erase(hashes.begin());
    }
    SaveCacheDataBase();
}

void FilesLoadService::SaveCacheDataBase() {
    // Changes made while a save is pending need no save of their own, since the text is built when
    // the delay ends. Ten fetches within one delay cause one write.
    if (cacheNeedBeSaved) return;
    cacheNeedBeSaved = true;
    Invoke(kSaveDelay, [this] { SaveCacheDataBaseInvoked(); });
}

void FilesLoadService::SaveCacheDataBaseInvoked() {
    // Cleared before the text is taken, so any later change schedules a fresh save.
    cacheNeedBeSaved = false;
    // The index becomes text here, on the calling thread; the worker gets a copy and never touches
    // `cacheVO`.
    const SaveCacheDataBaseTask task{CachePath() + "/" + kDataBaseName, cacheVO.ToJson()};
    auto* files = &Files();
    workers.Post(task.cacheDataBasePath, [files, task] { task.Run(*files); });
}

// Queues a removal for each file listed in the folder, for the index file and for every name in
// the index. The removals run on the workers, so files may still exist when this returns.
void FilesLoadService::ClearCache() {
    base::Log::Warning("AssetsManager Cache cleared!");
    const std::string folder = CachePath();
    base::Log::Error("{}", folder);
    auto& files = Files();
    if (!files.IsDirectory(folder)) return;
    // Files still being written are named in the index; their removal queues behind the write.
    std::vector<std::string> names = files.List(folder);
    names.push_back(kDataBaseName);
    for (const auto& group : cacheVO.groups) names.insert(names.end(), group.hashes.begin(), group.hashes.end());
    // Sorted because `unique` drops only neighbouring duplicates; a file both on disk and in the
    // index is then removed once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const auto& name : names) RemoveFromCache(folder + "/" + name);
}

// Reads a whole file on the queue of its path and returns an operation to wait on. `into` stays
// empty for a directory or a failed read. The job shares ownership of both the result and the
// operation, so they outlive a caller that goes away first.
std::shared_ptr<engine::IAsyncOperation> FilesLoadService::ReadInBackground(
    const std::string& path, std::shared_ptr<std::optional<FileBytes>> into) {
    auto read = std::make_shared<BackgroundRead>();
    auto* files = &Files();
    workers.Post(path, [files, path, into, read] {
        if (!files->IsDirectory(path)) *into = files->ReadFile(path);
        // Set last, with release order: the waiting routine may read `into` as soon as it sees the
        // flag.
        read->done.store(true, std::memory_order_release);
    });
    return read;
}

template <typename T>
std::shared_ptr<FileFetch<T>> FilesLoadService::Start(Request<T> request) {
    request.fetch = std::make_shared<FileFetch<T>>();
    // A second handle is kept because the request, with its own, is moved into the coroutine on
    // the next line.
    auto fetch = request.fetch;
    StartRoutine(Fetch<T>(std::move(request)));
    return fetch;
}

// The request is taken by value, since the coroutine goes on after Start has returned. Waiting
// happens in the first half, where a failure just leaves `body` empty; decoding, recording and
// reporting follow in the second.
template <typename T>
engine::Routine FilesLoadService::Fetch(Request<T> request) {
    const std::string& url = request.url;
    if (!request.startLine.empty()) base::Log::Info("{}{}", request.startLine, url);
    const bool local = StartsWithNoCase(url, kFileScheme);
    const bool allowed = local ? request.localAsked : IsWebUrl(url);
    const bool caching = !local;
    std::optional<FileBytes> body;

    if (allowed && caching) {
        // Looked for on the file's own queue, behind any write or removal of it still pending.
        auto cached = std::make_shared<std::optional<FileBytes>>();
        const auto read = ReadInBackground(CachedAssetPath(url), cached);
        co_await engine::WaitFor{read.get()};
        if (*cached) body = std::move(*cached);
    }
    // Taken before the download can fill `body`, so it still tells a cached file from a fetched
    // one further down.
    const bool hit = body.has_value();
    if (allowed && !hit && local) {
        auto file = std::make_shared<std::optional<FileBytes>>();
        const auto read = ReadInBackground(url.substr(kFileScheme.size()), file);
        co_await engine::WaitFor{read.get()};
        if (*file) body = std::move(*file);
    } else if (allowed && !hit) {
        // Shared with the callback, so the answer has somewhere to go even if this routine no
        // longer exists.
        auto wait = std::make_shared<HttpWait>();
        platform::HttpRequest http;
        http.url = url;
        engine::Http::Send(std::move(http), GetLifetime(), [wait](const platform::HttpResponse& response) {
            wait->response = response;
            wait->done = true;
        });
        co_await engine::WaitFor{wait.get()};
        // An error answer's body is dropped here, so an error page is neither decoded nor cached.
        if (!IsHttpError(wait->response)) body = std::move(wait->response.body);
    }

    // Covers the decoder and the caller's callbacks: what they throw is handed to the fetch
    // instead of leaving the coroutine.
    try {
        std::shared_ptr<T> content = body ? request.decode(url, *body) : nullptr;
        if (!content) {
            base::Log::Error("{}{}", request.notFoundLine, url);
            if (request.failed) request.failed();
            request.fetch->Complete(nullptr);
            co_return;
        }
        if (!request.foundLine.empty() && engine::Application::Current().Platform().inEditor) {
            base::Log::Info("{}{}", request.foundLine, hit ? "Cache" : "Web");
        }
        if (hit) {
            // A hit only renews the file's place in its group; the bytes are not written again.
            UpdateDataBaseRecord(url, request.group);
        } else if (caching) {
            // Reached only after a successful decode, so bytes that cannot be decoded never enter
            // the cache. `body` is moved from here and must not be read afterwards. Local files
            // take neither branch.
            WriteToCache(url, request.group, std::make_shared<const FileBytes>(std::move(*body)));
        }
        // The callback runs before the fetch completes. If it throws, the fetch fails, though the
        // file has already been recorded in the cache index.
        if (request.success) request.success(content);
        request.fetch->Complete(std::move(content));
    } catch (...) {
        request.fetch->Fail(std::current_exception());
    }
}

IFilesLoader::Audio FilesLoadService::GetAudioClipFromUrl(std::string url, std::string cacheGroup, AudioType,
                                                          FetchSuccess<engine::AudioClip> success,
                                                          FetchFailed failed) {
    return Start<engine::AudioClip>({std::move(url), std::move(cacheGroup), false, "FilesLoader GetAudioClip ",
                                     "FilesLoader GetAudioClip asset not founded: ", kAudioFound, DecodeAudio,
                                     std::move(success), std::move(failed), {}});
}

IFilesLoader::Audio FilesLoadService::GetAudioClipFromLocal(std::string path, std::string cacheGroup,
                                                            AudioType,
                                                            FetchSuccess<engine::AudioClip> success,
                                                            FetchFailed failed) {
    // Adds the scheme that Fetch strips again, and the `true` allows it. The path should come
    // without a scheme of its own.
    return Start<engine::AudioClip>({std::string(kFileScheme) + path, std::move(cacheGroup), true,
                                     "FilesLoader GetAudioClip ", "FilesLoader GetAudioClip asset not founded: ",
                                     kAudioFound, DecodeAudio, std::move(success), std::move(failed), {}});
}

IFilesLoader::Audio FilesLoadService::GetAudioClipFromCdn(std::string address, std::string cacheGroup,
                                                          AudioType audioType,
                                                          FetchSuccess<engine::AudioClip> success,
                                                          FetchFailed failed) {
    // Joined as they stand, with no slash added, so one side must supply it. With an empty
    // cdnUrlPath, an address such as "a.ogg" is not a web URL and the fetch fails.
    return GetAudioClipFromUrl(Config().cdnUrlPath + address, std::move(cacheGroup), audioType, std::move(success),
                               std::move(failed));
}

IFilesLoader::Texture FilesLoadService::GetTextureFromUrl(std::string url, std::string cacheGroup,
                                                          FetchSuccess<engine::Sprite> success, FetchFailed failed) {
    // The picture forms differ from the audio ones in log texts and decoder; caching and reporting
    // are the same Fetch code.
    return Start<engine::Sprite>({std::move(url), std::move(cacheGroup), false, "FilesLoader GetTexture ",
                                  "FilesLoader GetTexture asset not founded: ", kTextureFound, DecodeTexture,
                                  std::move(success), std::move(failed), {}});
}

IFilesLoader::Texture FilesLoadService::GetTextureFromLocal(std::string path, std::string cacheGroup,
                                                            FetchSuccess<engine::Sprite> success,
                                                            FetchFailed failed) {
    return Start<engine::Sprite>({std::string(kFileScheme) + path, std::move(cacheGroup), true,
                                  "FilesLoader GetTexture ", "FilesLoader GetTexture asset not founded: ",
                                  kTextureFound, DecodeTexture, std::move(success), std::move(failed), {}});
}

IFilesLoader::Texture FilesLoadService::GetTextureFromCdn(std::string address, std::string cacheGroup,
                                                          FetchSuccess<engine::Sprite> success, FetchFailed failed) {
    return GetTextureFromUrl(Config().cdnUrlPath + address, std::move(cacheGroup), std::move(success),
                             std::move(failed));
}

IFilesLoader::File FilesLoadService::GetFileFromUrl(std::string url, std::string cacheGroup,
                                                    FetchSuccess<FileBytes> success, FetchFailed failed) {
    // The two empty texts silence the start and found lines, so a raw file logs here only when it
    // is not found.
    return Start<FileBytes>({std::move(url), std::move(cacheGroup), false, "",
                             "FilesLoader GetFile asset not founded: ", "", DecodeFile, std::move(success),
                             std::move(failed), {}});
}

IFilesLoader::File FilesLoadService::GetFileFromLocal(std::string path, std::string cacheGroup,
                                                      FetchSuccess<FileBytes> success, FetchFailed failed) {
    return Start<FileBytes>({std::string(kFileScheme) + path, std::move(cacheGroup), true, "",
                             "FilesLoader GetFile asset not founded: ", "", DecodeFile, std::move(success),
                             std::move(failed), {}});
}

IFilesLoader::File FilesLoadService::GetFileFromCdn(std::string address, std::string cacheGroup,
                                                    FetchSuccess<FileBytes> success, FetchFailed failed) {
    // Goes through the "Url" form, so the cache name is hashed from the full address: changing
    // cdnUrlPath makes files cached under the old one miss.
    return GetFileFromUrl(Config().cdnUrlPath + address, std::move(cacheGroup), std::move(success),
                          std::move(failed));
}

}  // namespace Vexmoor
