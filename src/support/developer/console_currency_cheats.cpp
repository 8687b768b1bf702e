/*
 * Puts a currency cheat on the debug console and runs it when chosen. The component waits for the
 * end of a frame, defines the two console variables and adds the action; the action later reads
 * those variables back and passes them to the wallet. The action captures nothing, so it does not
 * rely on the component still existing.
 */
#include "support/developer/console_currency_cheats.h"

#include "engine/core/application.h"
#include "framework/contracts/currency_manager.h"
#include "framework/services/service_locator.h"

namespace Vexmoor::Debuging {
namespace {

platform::IDebugConsole* Console() {
    return engine::Application::Current().Platform().debugConsole;
}

}  // namespace

void ConsoleCurrencyCheatVars::Define() {
    platform::IDebugConsole* console = Console();
    if (console == nullptr) return;
    std::vector<std::string> names;
    // The choices are the enumeration's own names, which CurrencyType later turns back into a
    // value.
    for (const auto& entry : engine::EnumTraits<CURRENCY>::Entries()) names.emplace_back(entry.name);
    console->DefineChoice("Currency", std::move(names), 0);
    console->DefineInteger("CurrencyCount", DefaultCurrencyCount);
}

std::optional<CURRENCY> ConsoleCurrencyCheatVars::CurrencyType() {
    platform::IDebugConsole* console = Console();
    const auto name = console ? console->Choice("Currency") : std::nullopt;
    return name ? ConstantsConvert::StringToCurrency(*name) : std::nullopt;
}

std::int32_t ConsoleCurrencyCheatVars::CurrencyCount() {
    platform::IDebugConsole* console = Console();
    const auto count = console ? console->Integer("CurrencyCount") : std::nullopt;
    // Without a console, or without a value on it, the count is 50, the same default that Define
    // sets.
    return count.value_or(DefaultCurrencyCount);
}

void ConsoleCurrencyAddCheats::Describe(engine::TypeBuilder<ConsoleCurrencyAddCheats>&) {}

void ConsoleCurrencyAddCheats::OnFirstFrame() {
    StartRoutine(RegisterAtEndOfFrame());
}

engine::Routine ConsoleCurrencyAddCheats::RegisterAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    platform::IDebugConsole* console = Console();
    if (console == nullptr) co_return;
    ConsoleCurrencyCheatVars::Define();
    console->AddAction(ActionName, [] { AddCurrency(); });
    registered = true;
}

void ConsoleCurrencyAddCheats::OnDestroyed() {
    // Console() goes through the current application, so its existence is checked first. An object
    // destroyed before its end-of-frame step has added no action and removes none.
    if (!registered || !engine::Application::Exists()) return;
    if (platform::IDebugConsole* console = Console()) console->RemoveAction(ActionName);
}

void ConsoleCurrencyAddCheats::AddCurrency() {
    platform::IDevice* device = engine::Application::Current().Platform().device;
    // Checked at each run and not at registration: the action is listed wherever there is a
    // console, but adds nothing outside a debug build.
    if (device == nullptr || !device->IsDebugBuild()) return;
    auto* wallet = ServiceLocator::Get<Currency::ICurrencyManager>(true);
    if (wallet == nullptr) return;
    const std::optional<CURRENCY> currency = ConsoleCurrencyCheatVars::CurrencyType();
    const std::string name = currency ? ToString(*currency) : std::string();
    wallet->AddCurrency(currency, ConsoleCurrencyCheatVars::CurrencyCount(), REASON::Cheat, name, PLACE::Project);
}

}  // namespace Vexmoor::Debuging
