#pragma once

#include <functional>
#include <string>

namespace platform {

/// The offer-wall network's SDK, as far as the game's adapter calls it: it starts with the app's
/// id and token, opens its wall of offers, and reports the currency the player earned there since
/// the last request. Every callback comes on the main thread.
class IOfferWallSdk {
public:
    enum class AdFormat : int { OfferWall = 0, Interstitial = 1, Rewarded = 2 };
    /// How a shown wall ended.
    enum class ResultStatus : int { Closed = 0, Redirected = 1, Error = 2 };

    struct Advert {
        int id = 0;
        AdFormat format = AdFormat::OfferWall;
    };
    struct AdResult {
        ResultStatus status = ResultStatus::Closed;
        std::string message;
        AdFormat format = AdFormat::OfferWall;
    };
    /// What the network's currency server owes since the last request. The amount comes from
    /// outside: it may be fractional, huge or not a number at all.
    struct CurrencyResponse {
        double deltaOfCoins = 0;
        std::string latestTransactionId;
        std::string currencyId;
        std::string currencyName;
        bool isDefault = false;
    };
    struct CurrencyError {
        std::string type;
        std::string code;
        std::string message;
    };
    /// Any callback may be left empty.
    struct Callbacks {
        std::function<void(const std::string& message)> nativeError;
        std::function<void(const Advert&)> adAvailable;
        std::function<void(AdFormat)> adNotAvailable;
        std::function<void(const std::string& description)> requestFailed;
        std::function<void(const Advert&)> adStarted;
        std::function<void(const AdResult&)> adFinished;
        std::function<void(const CurrencyResponse&)> currencyReceived;
        std::function<void(const CurrencyError&)> currencyRequestFailed;
    };

    virtual ~IOfferWallSdk() = default;

    /// The key ends the subscription with Unsubscribe.
    virtual int Subscribe(Callbacks callbacks) = 0;
    virtual void Unsubscribe(int key) = 0;

    virtual void SetGdprConsent(bool given) = 0;
    virtual void SetUsPrivacyString(const std::string& privacy) = 0;
    virtual void SetLogging(bool on) = 0;
    virtual void Start(const std::string& appId, const std::string& securityToken) = 0;
    /// Answered by currencyReceived or currencyRequestFailed.
    virtual void RequestCurrency(bool showOwnNoticeOnReward) = 0;
    /// Answered by adAvailable, adNotAvailable or requestFailed.
    virtual void RequestOfferWall(bool closeOnRedirect) = 0;
    /// Opens an advert that adAvailable offered; adStarted and later adFinished follow.
    virtual void StartAdvert(const Advert& advert) = 0;
};

inline const char* ResultStatusName(IOfferWallSdk::ResultStatus status) {
    switch (status) {
        case IOfferWallSdk::ResultStatus::Closed: return "Closed";
        case IOfferWallSdk::ResultStatus::Redirected: return "Redirected";
        case IOfferWallSdk::ResultStatus::Error: return "Error";
    }
    return "Unknown";
}

}  // namespace platform
