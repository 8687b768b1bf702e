#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace VexmoorDL {

class GameParametersHandler;

/// Tuning of the whole data-lake client. Making one switches debug mode off, so the client's log
/// shows warnings and errors only.
class Settings {
public:
    static constexpr std::string_view ENGAGE_API_VERSION = "4";
    static constexpr std::string_view EVENT_STORAGE_PATH = "{persistent_path}/vdlsdk/events/";
    static constexpr std::string_view ACTIONS_STORAGE_PATH = "{persistent_path}/vdlsdk/actions/";
    static constexpr std::string_view EVENT_TIMESTAMP_FORMAT = "yyyy-MM-dd HH:mm:ss.fff";
    static constexpr std::string_view COLLECT_URL_PATTERN = "{host}?app_name={env_key}&bulk";
    static constexpr std::string_view COLLECT_HASH_URL_PATTERN = "{host}/{env_key}/bulk/hash/{hash}";
    static constexpr std::string_view ENGAGE_URL_PATTERN = "{host}?app_name={env_key}&engage";
    static constexpr std::string_view ENGAGE_HASH_URL_PATTERN = "{host}/{env_key}/hash/{hash}";
    static constexpr std::string_view SDK_VERSION = "VXSDK v1.0.0|VDL 0.1";

    Settings();

    bool DebugMode() const { return _debugMode; }
    /// Sets the client's log level: DEBUG when on, WARNING when off.
    void DebugMode(bool value);

    bool OnFirstRunSendNewPlayerEvent = true;
    bool OnInitSendClientDeviceEvent = true;
    bool OnInitSendGameStartedEvent = true;
    float HttpRequestRetryDelaySeconds = 2.0f;
    std::int32_t HttpRequestMaxRetries = 0;
    std::int32_t HttpRequestCollectTimeoutSeconds = 55;
    std::int32_t HttpRequestEngageTimeoutSeconds = 5;
    bool BackgroundEventUpload = true;
    std::int32_t BackgroundEventUploadStartDelaySeconds = 0;
    std::int32_t BackgroundEventUploadRepeatRateSeconds = 60;
    bool UseEventStore = true;
    std::int32_t SessionTimeoutSeconds = 300;
    std::int32_t EngageCacheExpirySeconds = 43200;
    std::int32_t ImageCacheLimitMB = 50;
    std::int32_t MaxConcurrentImageCacheFetches = 3;
    bool AdvertiserGdprUserConsent = false;
    bool AdvertiserGdprAgeRestrictedUser = false;
    bool MultipleActionsForEventTriggerEnabled = false;
    bool MultipleActionsForImageMessagesEnabled = false;
    std::shared_ptr<GameParametersHandler> DefaultGameParameterHandler;
    std::int32_t HttpRequestConfigurationTimeoutSeconds = 30;
    std::int32_t HttpRequestConfigurationMaxRetries = 5;
    std::int32_t HttpRequestConfigurationRetryBackoffFactorSeconds = 5;

private:
    bool _debugMode = false;
};

/// The client's start record, filled by its caller: every endpoint and key comes from here.
struct ConfigurationVDL {
    std::string environmentKeyDev;
    std::string environmentKeyLive;
    /// 0 selects the dev key, any other value the live key.
    std::int32_t environmentKey = 0;
    std::string collectUrl;
    std::string engageUrl;
    std::string hashSecret;
    std::string clientVersion;
    bool useApplicationVersion = true;
};

/// Nothing reads it.
struct APIConfiguration {
    std::string ApiKey;
};

/// Address and file helpers of the client.
class Utils {
public:
    /// Upgrades "http://" to "https://" (with a warning) and puts "https://" before an address
    /// without a scheme.
    static std::string FixURL(std::string_view url);
    static std::array<std::uint8_t, 16> ComputeMD5Hash(std::string_view bytes);

    // File helpers; they work in memory (touch nothing) while the client's UseEventStore is off.
    static bool DirectoryExists(const std::string& path);
    static void CreateDirectory(const std::string& path);
    static bool FileExists(const std::string& path);
    static bool IsDirectoryWritable(const std::string& path);
};

/// The persistent-data folder with "{persistent_path}" filled in.
std::string PersistentPath(std::string_view pattern);
/// The platform's temporary-cache folder.
std::string TemporaryCachePath();

}  // namespace VexmoorDL
