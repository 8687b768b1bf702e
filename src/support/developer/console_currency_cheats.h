#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/object.h"
#include "framework/constants/constants.h"

namespace Vexmoor::Debuging {

/// The debug console's variables of the currency cheat: "Currency" and "CurrencyCount".
class ConsoleCurrencyCheatVars {
public:
    static constexpr std::int32_t DefaultCurrencyCount = 50;
    /// Defines both on the console, keeping values already set there.
    static void Define();
    /// None without a console or when the chosen name is no currency.
    static std::optional<CURRENCY> CurrencyType();
    static std::int32_t CurrencyCount();
};

/// Puts the console action "Add Currency" on the debug console while it lives: in a developer
/// build it adds the console's amount of its currency to the wallet.
class ConsoleCurrencyAddCheats : public engine::Component {
public:
    static constexpr const char* ActionName = "Add Currency";

    void OnFirstFrame() override;
    void OnDestroyed() override;
    static void Describe(engine::TypeBuilder<ConsoleCurrencyAddCheats>& b);

    /// The action itself.
    static void AddCurrency();

private:
    engine::Routine RegisterAtEndOfFrame();
    bool registered = false;
};

}  // namespace Vexmoor::Debuging
