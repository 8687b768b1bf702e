#pragma once

#include <string>

#include "base/decimal.h"

namespace platform {

/// What the store says of one product once it is known: its price in the player's currency.
struct StoreProduct {
    std::string id;
    bool availableToPurchase = false;
    std::string localizedPriceString;  // "€1.99"
    base::Decimal localizedPrice;
    std::string isoCurrencyCode;       // "EUR"
    std::string receipt;
};

}  // namespace platform
