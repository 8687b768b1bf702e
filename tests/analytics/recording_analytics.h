/*
 * Stands in for the analytics service in tests: a custom event becomes one line of text in a
 * public list, in the order of the calls, instead of going to any platform.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "analytics/service/analytics_service.h"

namespace Vexmoor::Analytics::Testing {

/// The analytics service, keeping the custom events it is asked to send as "key value name=text".
class RecordingAnalytics : public AnalyticsService {
public:
    std::vector<std::string> events;
    // Null parameters leave just the key and the value; with them a line reads ab_price 0
    // pr_content_id=group_b.
    void CustomEvent(const std::string& key, std::int32_t value, Params parameters) override {
        std::string line = key + " " + std::to_string(value);
        if (parameters != nullptr) {
            for (const auto& [name, v] : *parameters) {
                line += " " + name + "=" + (std::holds_alternative<std::string>(v) ? std::get<std::string>(v)
                                                                                   : std::to_string(std::get<std::int32_t>(v)));
            }
        }
        events.push_back(line);
    }
    static void Describe(engine::TypeBuilder<RecordingAnalytics>& b) { b.Base<AnalyticsService>(); }
};

}  // namespace Vexmoor::Analytics::Testing
