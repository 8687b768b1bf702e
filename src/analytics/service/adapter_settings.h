#pragma once

#include <string>

namespace Vexmoor::Analytics {

/// The endpoints and keys that the adapters take from the game's settings rather than from their
/// templates, so that no key is built into the game. Stored in the running application; empty
/// until the start-up fills it.
struct AdapterSettings {
    struct DataLake {
        std::string collectUrl, engageUrl, environmentKeyDev, environmentKeyLive, hashSecret;
    };
    DataLake dataLake;
    /// The metrics endpoint's host, with or without "https://".
    std::string metricsHost;
    /// The attribution SDK's developer key and the store's public key for its receipt checks.
    std::string appsFlyerDevKey, googlePublicKey;
    /// Extra certificate authorities for the adapters' own requests; empty uses the system's.
    std::string caFile;

    static AdapterSettings& Current();
};

}  // namespace Vexmoor::Analytics
