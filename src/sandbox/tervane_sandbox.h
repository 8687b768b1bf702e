#pragma once

#include <functional>
#include <string>

#include "platform/file_system.h"
#include "platform/tervane.h"
#include "sandbox/outside_sdk_stand_in.h"

namespace sandbox {

/// Stands in for the Tervane SDK: a user id made once per install and kept in a file of the
/// persistent-data folder, a new session id for each session that is asked for, and its analytics
/// calls written to its journal.
class TervaneSandbox : public platform::ITervaneAnalytics, public OutsideSdkStandIn {
public:
    using CurrencyConverter = std::function<std::int32_t(const std::string&, base::Decimal)>;

    /// The file system and the answers outlive the stand-in. The converter gives minor units, as
    /// the real SDK's own currency table would.
    TervaneSandbox(platform::IFileSystem& files, LateAnswers& late, CurrencyConverter converter);
    std::string CurrentUserId() override;
    std::string CurrentSessionId() override;
    void ForgetMe() override;

    void Start(const platform::TervaneStart& start) override;
    bool HasStarted() override { return started; }
    std::string LastSessionId() override { return lastSession; }
    platform::TervaneAction RecordEvent(const std::string& name, const platform::SdkParameters& parameters) override;
    platform::TervaneAction RecordPurchase(const platform::TervanePurchase& purchase) override;
    std::int32_t ConvertCurrency(const std::string& currencyCode, base::Decimal amount) override;

private:
    platform::IFileSystem& files;
    CurrencyConverter converter;
    std::string userId, lastSession;
    bool started = false;
};

}  // namespace sandbox
