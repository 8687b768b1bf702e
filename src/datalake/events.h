#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/decimal.h"
#include "datalake/value.h"

namespace VexmoorDL {

/// Parameters by key, in the order keys were first added.
class Params {
public:
    Params() : params(NewMap()) {}
    /// A copy of the other's map.
    Params(const Params& other) : params(CopyMap(*other.params)) {}
    Params& operator=(const Params& other) {
        params = CopyMap(*other.params);
        return *this;
    }

    /// A Params value is stored as its live map; a date-time as its timestamp text.
    Params& AddParam(std::string_view key, Value value);
    Params& AddParam(std::string_view key, const Params& value);
    Params& AddParam(std::string_view key, base::DateTime value);
    /// None when the key is absent.
    const Value* GetParam(std::string_view key) const { return params->Find(key); }
    const MapPtr& AsDictionary() const { return params; }

private:
    MapPtr params;
};

/// A named event with its parameters, as the client records it.
class GameEventBase {
public:
    /// An empty name throws.
    explicit GameEventBase(std::string name);
    virtual ~GameEventBase() = default;
    GameEventBase(const GameEventBase&) = default;
    GameEventBase& operator=(const GameEventBase&) = default;

    const std::string& Name() const { return name; }
    void Name(std::string value) { name = std::move(value); }
    Params& Parameters() { return parameters; }
    const Params& Parameters() const { return parameters; }
    /// {"eventName": name, "eventParams": a copy of the parameters now}.
    MapPtr AsDictionary() const;

protected:
    Params parameters;
    std::string name;
};

/// The chaining form of an event: AddParam gives back the concrete record.
template <typename Self>
class GameEvent : public GameEventBase {
public:
    using GameEventBase::GameEventBase;
    Self& AddParam(std::string_view key, Value value) {
        parameters.AddParam(key, std::move(value));
        return static_cast<Self&>(*this);
    }
    Self& AddParam(std::string_view key, const Params& value) {
        parameters.AddParam(key, value);
        return static_cast<Self&>(*this);
    }
    Self& AddParam(std::string_view key, base::DateTime value) {
        parameters.AddParam(key, value);
        return static_cast<Self&>(*this);
    }
};

/// A named game event.
class GameEventVDL : public GameEvent<GameEventVDL> {
public:
    using GameEvent::GameEvent;
};

/// What a purchase gives or takes: real money, virtual currencies and items.
class ProductBase : public Params {
public:
    /// The amount in the currency's minor units: 19.99 USD is 1999. An unknown code gives 0 with a
    /// warning; an amount too large for 32 bits throws.
    static std::int32_t ConvertCurrency(std::string_view code, base::Decimal amount);
    /// Minor-unit digits by currency code, read once from the "iso_4217" resource.
    static const std::map<std::string, int, std::less<>>& ISO4217();

protected:
    void SetRealCurrencyImpl(std::string_view type, std::int32_t amount);
    void AddVirtualCurrencyImpl(std::string_view name, std::string_view type, std::int64_t amount);
    void AddItemImpl(std::string_view name, std::string_view type, std::optional<std::string_view> placement,
                     std::int32_t amount);

    ListPtr virtualCurrencies;
    ListPtr items;
};

template <typename Self>
class Product : public ProductBase {
public:
    Self& SetRealCurrency(std::string_view type, std::int32_t amount) {
        SetRealCurrencyImpl(type, amount);
        return static_cast<Self&>(*this);
    }
    Self& AddVirtualCurrency(std::string_view name, std::string_view type, std::int64_t amount) {
        AddVirtualCurrencyImpl(name, type, amount);
        return static_cast<Self&>(*this);
    }
    /// A missing placement is written as null; an empty one stays empty.
    Self& AddItem(std::string_view name, std::string_view type, std::optional<std::string_view> placement,
                  std::int32_t amount) {
        AddItemImpl(name, type, placement, amount);
        return static_cast<Self&>(*this);
    }
};

class ProductVDL : public Product<ProductVDL> {};

/// A purchase: what was received and what was spent, under the event name "transaction".
template <typename Self>
class Transaction : public GameEvent<Self> {
public:
    Transaction(std::string_view transactionName, std::string_view type, const ProductBase* received,
                const ProductBase* spent);

    Self& SetTransactionId(std::string_view v) { return Set("transactionID", v, "transactionId cannot be null or empty"); }
    Self& SetReceipt(std::string_view v) { return Set("transactionReceipt", v, "receipt cannot be null or empty"); }
    Self& SetReceiptSignature(std::string_view v) {
        return Set("transactionReceiptSignature", v, "receipt signature cannot be null or empty");
    }
    Self& SetServer(std::string_view v) { return Set("transactionServer", v, "server cannot be null or empty"); }
    Self& SetTransactorId(std::string_view v) { return Set("transactorID", v, "transactorId cannot be null or empty"); }
    Self& SetProductId(std::string_view v) { return Set("productID", v, "productId cannot be null or empty"); }

private:
    Self& Set(std::string_view key, std::string_view value, const char* message);
};

class TransactionVDL : public Transaction<TransactionVDL> {
public:
    TransactionVDL(std::string_view transactionName, std::string_view type, const ProductVDL& received,
                   const ProductVDL& spent)
        : Transaction(transactionName, type, &received, &spent) {}
};

namespace detail {
void CheckTransaction(std::string_view name, std::string_view type, const ProductBase* received,
                      const ProductBase* spent);
void CheckNotEmpty(std::string_view value, const char* message);
}  // namespace detail

template <typename Self>
Transaction<Self>::Transaction(std::string_view transactionName, std::string_view type, const ProductBase* received,
                               const ProductBase* spent)
    : GameEvent<Self>("transaction") {
    detail::CheckTransaction(transactionName, type, received, spent);
    this->parameters.AddParam("transactionName", Value(transactionName));
    this->parameters.AddParam("transactionType", Value(type));
    this->parameters.AddParam("productsReceived", *received);
    this->parameters.AddParam("productsSpent", *spent);
}

template <typename Self>
Self& Transaction<Self>::Set(std::string_view key, std::string_view value, const char* message) {
    detail::CheckNotEmpty(value, message);
    this->parameters.AddParam(key, Value(value));
    return static_cast<Self&>(*this);
}

/// Names of the platforms the data lake knows.
struct Platform {
    static constexpr std::string_view ANDROID = "ANDROID", AMAZON = "AMAZON", IOS = "IOS", IOS_TV = "IOS_TV",
                                      WINDOWS_MOBILE = "WINDOWS_MOBILE", BLACKBERRY = "BLACKBERRY",
                                      FACEBOOK = "FACEBOOK", PC_CLIENT = "PC_CLIENT", MAC_CLIENT = "MAC_CLIENT",
                                      WEB = "WEB", PSVITA = "PSVITA", PS4 = "PS4", PS3 = "PS3", XBOXONE = "XBOXONE",
                                      XBOX360 = "XBOX360", WIIU = "WIIU", SWITCH = "SWITCH", UNKNOWN = "UNKNOWN";
};

}  // namespace VexmoorDL
