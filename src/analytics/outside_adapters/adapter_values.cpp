/*
 * Turns the game's event parameters into the forms the outside SDKs accept: a whole amount, a list
 * with one key more, an underscored name, a list of texts. The functions keep no state; only
 * AddOwnParameter changes what it is handed, so an adapter gives it a list of its own.
 */
#include "analytics/outside_adapters/adapter_values.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace Vexmoor::Analytics {

std::int32_t WholeAmount(const AnalyticsEvent& event) {
    const auto& parameters = event.Parameters();
    const auto found = std::find_if(parameters.begin(), parameters.end(), [](const auto& p) { return p.first == "pr_amount"; });
    if (found == parameters.end()) return 0;
    if (const auto* number = std::get_if<std::int32_t>(&found->second)) return *number;
    const std::string& text = std::get<std::string>(found->second);
    std::int32_t amount = 0;
    const char* begin = text.data();
    // from_chars reads a leading minus but no plus, so the plus is stepped over first: "+5" gives
    // 5.
    if (!text.empty() && text.front() == '+') ++begin;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), amount);
    // Text read only in part counts as no number: "12abc" stops at the "a" and gives 0, as does a
    // value too big for 32 bits.
    return error == std::errc() && end == text.data() + text.size() ? amount : 0;
}

void AddOwnParameter(AnalyticsParameters& parameters, const std::string& key, AnalyticsValue value) {
    for (const auto& [existing, _] : parameters) {
        if (existing == key) throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    }
    parameters.emplace_back(key, std::move(value));
}

std::string GameAnalyticsName(std::string_view text) {
    std::string name(text);
    for (char& c : name) {
        if (c == ' ' || c == '.') c = '_';
    }
    return name;
}

platform::SdkTextParameters AsTexts(const AnalyticsParameters& parameters) {
    platform::SdkTextParameters texts;
    texts.reserve(parameters.size());
    for (const auto& [key, value] : parameters) texts.emplace_back(key, ValueText(value));
    return texts;
}

}  // namespace Vexmoor::Analytics
