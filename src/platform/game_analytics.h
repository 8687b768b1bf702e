#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

enum class GAProgressionStatus : std::uint8_t { Start, Complete, Fail };
enum class GAResourceFlowType : std::uint8_t { Source, Sink };

/// The GameAnalytics SDK's event calls. Calls may throw.
class IGameAnalytics {
public:
    virtual ~IGameAnalytics() = default;
    virtual void Initialize() = 0;
    /// A name of up to five parts joined by ":".
    virtual void NewDesignEvent(const std::string& eventName, std::optional<float> value) = 0;
    virtual void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                     const std::string& progression02, std::optional<std::int32_t> score) = 0;
    virtual void NewResourceEvent(GAResourceFlowType flow, const std::string& currency, float amount,
                                  const std::string& itemType, const std::string& itemId) = 0;
    /// `amount` in the currency's minor units.
    virtual void NewBusinessEventGooglePlay(const std::string& currency, std::int32_t amount, const std::string& itemType,
                                            const std::string& itemId, const std::string& cartType,
                                            const std::string& receipt, const std::string& signature) = 0;
};

}  // namespace platform
