#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "framework/filecache/cache_index.h"
#include "framework/filecache/cache_workers.h"
#include "framework/services/service.h"

namespace Vexmoor {

/// A fetch in flight: done once the content arrived or the fetch failed. Await it with
/// `co_await engine::WaitFor{fetch.get()}`. A fetch is a routine of the service: it is never done
/// when the service's object is deactivated or destroyed first.
template <typename T>
class FileFetch : public engine::IAsyncOperation {
public:
    bool IsDone() const override { return done; }
    /// The content; null when the fetch failed.
    const std::shared_ptr<T>& Result() const { return result; }
    /// Set when something threw on the way; the callbacks were then not called.
    std::exception_ptr Exception() const { return exception; }

    void Complete(std::shared_ptr<T> content) {
        result = std::move(content);
        done = true;
    }
    void Fail(std::exception_ptr error) {
        exception = std::move(error);
        done = true;
    }

private:
    bool done = false;
    std::shared_ptr<T> result;
    std::exception_ptr exception;
};

/// The body of a file as received, byte for byte.
using FileBytes = std::string;

template <typename T>
using FetchSuccess = std::function<void(const std::shared_ptr<T>&)>;
using FetchFailed = std::function<void()>;

/// The encoding of an audio download. Clips are decoded from their bytes, which name their own
/// format, so this is a hint only.
enum class AudioType : std::uint8_t { Unknown, Wav, Ogg, Mp3 };

/// Fetches files, pictures and sounds from a local path, a full URL or the content-delivery
/// server, keeping downloads in a disk cache. "Local" forms are the only way to read a local file.
class IFilesLoader : public virtual IService {
public:
    using Audio = std::shared_ptr<FileFetch<engine::AudioClip>>;
    using Texture = std::shared_ptr<FileFetch<engine::Sprite>>;
    using File = std::shared_ptr<FileFetch<FileBytes>>;

    virtual Audio GetAudioClipFromLocal(std::string path, std::string cacheGroup, AudioType audioType,
                                        FetchSuccess<engine::AudioClip> success = {}, FetchFailed failed = {}) = 0;
    virtual Audio GetAudioClipFromUrl(std::string url, std::string cacheGroup, AudioType audioType,
                                      FetchSuccess<engine::AudioClip> success = {}, FetchFailed failed = {}) = 0;
    virtual Audio GetAudioClipFromCdn(std::string address, std::string cacheGroup, AudioType audioType,
                                      FetchSuccess<engine::AudioClip> success = {}, FetchFailed failed = {}) = 0;
    virtual Texture GetTextureFromLocal(std::string path, std::string cacheGroup,
                                        FetchSuccess<engine::Sprite> success = {}, FetchFailed failed = {}) = 0;
    virtual Texture GetTextureFromUrl(std::string url, std::string cacheGroup,
                                      FetchSuccess<engine::Sprite> success = {}, FetchFailed failed = {}) = 0;
    virtual Texture GetTextureFromCdn(std::string address, std::string cacheGroup,
                                      FetchSuccess<engine::Sprite> success = {}, FetchFailed failed = {}) = 0;
    virtual File GetFileFromLocal(std::string path, std::string cacheGroup, FetchSuccess<FileBytes> success = {},
                                  FetchFailed failed = {}) = 0;
    virtual File GetFileFromUrl(std::string url, std::string cacheGroup, FetchSuccess<FileBytes> success = {},
                                FetchFailed failed = {}) = 0;
    virtual File GetFileFromCdn(std::string address, std::string cacheGroup, FetchSuccess<FileBytes> success = {},
                                FetchFailed failed = {}) = 0;
    virtual void ClearCache() = 0;
};

/// A cache group with a limit of its own.
struct AssetsCacheGroupConfig {
    std::string cacheGroup = "default";
    /// Most files the group keeps; below 1 counts as 1.
    std::int32_t itemsLimit = 100;
    static void Describe(engine::TypeBuilder<AssetsCacheGroupConfig>& b);
};

struct WebFilesLoaderConfig : ServiceConfig {
    /// Put before a content-delivery address as it stands, with no separator.
    std::string cdnUrlPath;
    std::vector<AssetsCacheGroupConfig> cacheGroups;
    static void Describe(engine::TypeBuilder<WebFilesLoaderConfig>& b);
};

/// The remote file cache: downloads are kept under the data folder in named groups that each drop
/// their least recently used file first, listed in an index written shortly after each change.
/// File operations run on worker threads, in order per file; they are waited for at quit.
class FilesLoadService : public ServiceWithConfig, public IFilesLoader {
public:
    static constexpr const char* kDataBaseName = "database";
    static constexpr const char* kDefaultGroup = "default";
    static constexpr int kDefaultLimit = 100;
    /// Seconds of scaled time between the first index change and the index write.
    static constexpr double kSaveDelay = 2.0;

    void Load() override;
    bool IsLoaded() const override { return ServiceWithConfig::IsLoaded(); }
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<WebFilesLoaderConfig>(); }
    void OnQuit() override;
    void OnDestroyed() override;

    Audio GetAudioClipFromLocal(std::string path, std::string cacheGroup, AudioType audioType,
                                FetchSuccess<engine::AudioClip> success = {}, FetchFailed failed = {}) override;
    Audio GetAudioClipFromUrl(std::string url, std::string cacheGroup, AudioType audioType,
                              FetchSuccess<engine::AudioClip> success = {}, FetchFailed failed = {}) override;
    Audio GetAudioClipFromCdn(std::string address, std::string cacheGroup, AudioType audioType,
                              FetchSuccess<engine::AudioClip> success = {}, FetchFailed failed = {}) override;
    Texture GetTextureFromLocal(std::string path, std::string cacheGroup, FetchSuccess<engine::Sprite> success = {},
                                FetchFailed failed = {}) override;
    Texture GetTextureFromUrl(std::string url, std::string cacheGroup, FetchSuccess<engine::Sprite> success = {},
                              FetchFailed failed = {}) override;
    Texture GetTextureFromCdn(std::string address, std::string cacheGroup, FetchSuccess<engine::Sprite> success = {},
                              FetchFailed failed = {}) override;
    File GetFileFromLocal(std::string path, std::string cacheGroup, FetchSuccess<FileBytes> success = {},
                          FetchFailed failed = {}) override;
    File GetFileFromUrl(std::string url, std::string cacheGroup, FetchSuccess<FileBytes> success = {},
                        FetchFailed failed = {}) override;
    File GetFileFromCdn(std::string address, std::string cacheGroup, FetchSuccess<FileBytes> success = {},
                        FetchFailed failed = {}) override;
    void ClearCache() override;

    /// The loaded record; a default one before Load.
    const WebFilesLoaderConfig& Config() const;
    std::string CachePath() const;
    std::string CachedAssetPath(const std::string& url) const;
    static std::string HashedAssetAddress(const std::string& url);
    void WriteToCache(const std::string& url, const std::string& cacheGroup, std::shared_ptr<const FileBytes> bytes);
    void UpdateDataBaseRecord(const std::string& url, const std::string& cacheGroup);
    void RemoveFromCache(const std::string& fullPath);
    void LoadCacheDataBase();
    void SaveCacheDataBase();
    void SaveCacheDataBaseInvoked();

    const AssetsCacheDateBaseVO& CacheIndex() const { return cacheVO; }
    /// Blocks until every file operation asked for so far has ended.
    void WaitForWorkers() { workers.WaitAll(); }

    static void Describe(engine::TypeBuilder<FilesLoadService>& b);

private:
    struct Kind;
    template <typename T>
    struct Request;
    template <typename T>
    std::shared_ptr<FileFetch<T>> Start(Request<T> request);
    template <typename T>
    engine::Routine Fetch(Request<T> request);
    std::shared_ptr<engine::IAsyncOperation> ReadInBackground(const std::string& path,
                                                              std::shared_ptr<std::optional<FileBytes>> into);

    AssetsCacheDateBaseVO cacheVO;
    bool cacheNeedBeSaved = false;
    CacheWorkers workers;
};

/// Instantiates one asset by address under its own object when it starts.
class AddressedAssetLoader : public engine::Component {
public:
    std::string _address;
    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<AddressedAssetLoader>& b);
};

}  // namespace Vexmoor
