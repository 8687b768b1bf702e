#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"

namespace app {

/// What the command line asked for.
struct Options {
    std::string dataDir;       // empty: the XDG data and cache folders
    int width = 0, height = 0; // 0: a portrait window that fits the display
    std::string settingsFile;
    std::optional<std::uint64_t> seed;
    bool offline = false;
    bool developer = false;
};

/// The endpoints and keys of the settings file; every key is optional.
struct DataLakeSettings {
    std::string collectUrl;
    std::string engageUrl;
    std::string environmentKeyDev;
    std::string environmentKeyLive;
    std::string hashSecret;
};

/// The attribution SDK's keys.
struct AppsFlyerSettings {
    std::string devKey;
    std::string googlePublicKey;
};

/// The advert-mediation account: its SDK key and one unit id per kind of advert.
struct AdsSettings {
    std::string sdkKey;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    std::string bannerUnitId;
};

/// The offer-wall network's account: the app's id there and its security token, a secret.
struct OfferWallSettings {
    std::string appId;
    std::string securityToken;
};

struct Settings {
    DataLakeSettings dataLake;
    AppsFlyerSettings appsFlyer;
    AdsSettings ads;
    OfferWallSettings offerWall;
    std::string metricsHost;
    std::string caFile;
    /// Remote-configuration values by variable name, as texts.
    std::vector<std::pair<std::string, std::string>> remoteConfig;
};

/// The result of reading the command line: options, or a line to print and an exit code.
struct ParsedCommandLine {
    std::optional<Options> options;
    std::string message;  // for --help, --version, or the one line that says what is wrong
    int exitCode = 0;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, const std::string& program,
                                   const std::string& version);

/// Reads a settings file; on failure, the one line that says what is wrong.
struct LoadedSettings {
    std::optional<Settings> settings;
    std::string error;
};
LoadedSettings ParseSettings(const std::string& text, const std::string& fileName);

}  // namespace app
