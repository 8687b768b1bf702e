#include "datalake/events.h"

#include <limits>
#include <stdexcept>

#include "base/log.h"
#include "base/text.h"
#include "base/xml.h"
#include "engine/assets/assets.h"

namespace VexmoorDL {

Params& Params::AddParam(std::string_view key, Value value) {
    params->Set(key, std::move(value));
    return *this;
}

Params& Params::AddParam(std::string_view key, const Params& value) {
    params->Set(key, Value(value.params));
    return *this;
}

Params& Params::AddParam(std::string_view key, base::DateTime value) {
    params->Set(key, Value(value.FormatTimestamp()));
    return *this;
}

GameEventBase::GameEventBase(std::string eventName) : name(std::move(eventName)) {
    if (name.empty()) throw std::invalid_argument("Name cannot be null or empty");
}

MapPtr GameEventBase::AsDictionary() const {
    auto map = NewMap();
    map->Set("eventName", Value(name));
    map->Set("eventParams", Value(CopyMap(*parameters.AsDictionary())));
    return map;
}

namespace detail {

void CheckNotEmpty(std::string_view value, const char* message) {
    if (value.empty()) throw std::invalid_argument(message);
}

void CheckTransaction(std::string_view name, std::string_view type, const ProductBase* received,
                      const ProductBase* spent) {
    CheckNotEmpty(name, "Name cannot be null or empty");
    CheckNotEmpty(type, "Type cannot be null or empty");
    if (received == nullptr) throw std::invalid_argument("Products received cannot be null");
    if (spent == nullptr) throw std::invalid_argument("Products spent cannot be null");
}

}  // namespace detail

namespace {

struct CurrencyTable {
    bool loaded = false;
    std::map<std::string, int, std::less<>> digits;
};

void ReadEntries(const base::XmlNode& node, CurrencyTable& table) {
    if (node.name == "CcyNtry") {
        const auto* code = node.Child("Ccy");
        const auto* units = node.Child("CcyMnrUnts");
        const std::string codeText = code ? std::string(base::Trim(code->text)) : "";
        const std::string unitsText = units ? std::string(base::Trim(units->text)) : "";
        if (!codeText.empty() && !unitsText.empty()) table.digits[codeText] = base::ParseInt32(unitsText).value_or(0);
        return;
    }
    for (const auto& child : node.children) ReadEntries(child, table);
}

CurrencyTable& Table() {
    auto& table = engine::Application::Current().State<CurrencyTable>();
    if (table.loaded) return table;
    table.loaded = true;
    const auto text = engine::Assets::Current().ReadFile("datalake/iso_4217.xml");
    if (!text) {
        base::Log::Warning("Failed to find the currency list iso_4217: every amount converts to 0");
        return table;
    }
    std::string error;
    const auto root = base::ParseXml(*text, &error);
    if (!root) {
        base::Log::Warning("Failed to read the currency list iso_4217: {}", error);
        return table;
    }
    ReadEntries(*root, table);
    return table;
}

}  // namespace

const std::map<std::string, int, std::less<>>& ProductBase::ISO4217() { return Table().digits; }

std::int32_t ProductBase::ConvertCurrency(std::string_view code, base::Decimal amount) {
    const auto& table = ISO4217();
    const auto found = table.find(code);
    if (found == table.end()) {
        base::Log::Warning("Failed to find currency for: {}", code);
        return 0;
    }
    const auto scaled = amount.ScaleByPowerOfTen(found->second);
    const std::int64_t whole = scaled ? scaled->Truncate() : std::numeric_limits<std::int64_t>::max();
    if (!scaled || whole > std::numeric_limits<std::int32_t>::max() || whole < std::numeric_limits<std::int32_t>::min())
        throw std::overflow_error("Value was either too large or too small for an Int32.");
    return static_cast<std::int32_t>(whole);
}

void ProductBase::SetRealCurrencyImpl(std::string_view type, std::int32_t amount) {
    detail::CheckNotEmpty(type, "Type cannot be null or empty");
    auto real = NewMap();
    real->Set("realCurrencyType", Value(type));
    real->Set("realCurrencyAmount", Value(amount));
    AddParam("realCurrency", Value(real));
}

void ProductBase::AddVirtualCurrencyImpl(std::string_view name, std::string_view type, std::int64_t amount) {
    detail::CheckNotEmpty(name, "Name cannot be null or empty");
    detail::CheckNotEmpty(type, "Type cannot be null or empty");
    if (!virtualCurrencies) {
        virtualCurrencies = NewList();
        if (!GetParam("virtualCurrencies")) AddParam("virtualCurrencies", Value(virtualCurrencies));
    }
    auto inner = NewMap();
    inner->Set("virtualCurrencyName", Value(name));
    inner->Set("virtualCurrencyType", Value(type));
    inner->Set("virtualCurrencyAmount", Value(amount));
    auto entry = NewMap();
    entry->Set("virtualCurrency", Value(inner));
    virtualCurrencies->push_back(Value(entry));
}

void ProductBase::AddItemImpl(std::string_view name, std::string_view type, std::optional<std::string_view> placement,
                              std::int32_t amount) {
    detail::CheckNotEmpty(name, "Name cannot be null or empty");
    detail::CheckNotEmpty(type, "Type cannot be null or empty");
    if (!items) {
        items = NewList();
        if (!GetParam("items")) AddParam("items", Value(items));
    }
    auto inner = NewMap();
    inner->Set("itemName", Value(name));
    inner->Set("itemType", Value(type));
    inner->Set("pr_placement", placement ? Value(*placement) : Value(nullptr));
    inner->Set("itemAmount", Value(amount));
    auto entry = NewMap();
    entry->Set("item", Value(inner));
    items->push_back(Value(entry));
}

}  // namespace VexmoorDL
