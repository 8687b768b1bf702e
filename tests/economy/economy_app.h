#pragma once

#include <cmath>
#include <map>
#include <string>

#include "economy/register_types.h"
#include "economy/wallet/currency_service.h"
#include "framework/register_types.h"
#include "framework/saves/save_service.h"
#include "tests/support/test_app.h"
#include "ui/register_types.h"

namespace Vexmoor::Testing {

constexpr std::int64_t kMinuteMillis = 60'000;
constexpr std::int64_t kHourMillis = 60 * kMinuteMillis;

/// The real save service and wallet over the test's files, on the stepped wall clock, ready for
/// the economy's services. A second one over the first's files is the game started again.
struct EconomyApp {
    test::TestApp t;
    Currency::CurrencyService* wallet = nullptr;
    Saves::SaveService* saves = nullptr;

    /// `configs` maps a service's class name to its record; `previous` is the run before, quit.
    /// `options` may start over other files (a process that died) or put a failing file system in.
    EconomyApp(const std::map<std::string, std::string>& configs, const EconomyApp* previous = nullptr,
               std::int64_t awayMillis = 0, test::TestAppOptions options = {})
        : t(Options(previous, std::move(options))) {
        if (previous != nullptr) t.clock.wallMillis = previous->t.clock.wallMillis + awayMillis;
        RegisterFrameworkTypes(t.app->Types());
        UI::RegisterScreensTypes(t.app->Types());
        Currency::RegisterEconomyTypes(t.app->Types());
        t.files.Put("assets/Saves/Local.json", R"({"components": [{"type": "LocalSavedStorage"}]})");
        t.files.Put("assets/ServiceConfigs/SaveService.json",
                    R"({"Stores": [{"Store": "GooglePlay", "StorageTemplates": ["Saves/Local"]}]})");
        for (const auto& [name, record] : configs) t.files.Put("assets/ServiceConfigs/" + name + ".json", record);
        saves = Start<Saves::SaveService>("Saves");
        wallet = Start<Currency::CurrencyService>("Wallet");
    }

    /// A service on its own object, loaded before this returns.
    template <typename S>
    S* Start(const std::string& name) {
        S* service = Create<S>(name);
        t.Step();
        return service;
    }

    /// A service on its own object, bound as its class declares, and loaded at the next frame.
    template <typename S>
    S* Create(const std::string& name) {
        S* service = engine::Object::Create(name)->template AddComponent<S>();
        ServiceLocator::BindServicesFromComponent(*service);
        return service;
    }

    /// Moves the wall clock only (a device clock changed, or time spent away), then runs a frame.
    void MoveClock(std::int64_t millis) {
        t.clock.wallMillis += millis;
        t.Step();
    }

    /// Runs 60 frames a second.
    void Pass(double seconds) {
        const long frames = std::lround(seconds * 60.0);
        for (long i = 0; i < frames; ++i) t.Step();
    }

    std::int32_t Balance(CURRENCY currency) { return wallet->GetCurrency(currency); }

private:
    static test::TestAppOptions Options(const EconomyApp* previous, test::TestAppOptions options) {
        if (previous != nullptr) options.filesFrom = &previous->t.files;
        return options;
    }
};

}  // namespace Vexmoor::Testing
