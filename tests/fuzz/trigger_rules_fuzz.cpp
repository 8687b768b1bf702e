// Event-triggered campaign rules as the data lake's client builds them from its configuration,
// run against a recorded event, with the stored execution counts they read. The input is the
// rules (a JSON list, or an object with "triggers"), then a blank line and the counts file.

#include "base/json.h"
#include "datalake/event_trigger.h"
#include "datalake/events.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace VexmoorDL;

GameEventVDL EventNamed(const std::string& name) {
    GameEventVDL event{name};
    event.AddParam("level", Value(std::int32_t{5}))
        .AddParam("coins", Value(std::int64_t{120}))
        .AddParam("ratio", Value(0.5f))
        .AddParam("name", Value("Glyph Weave"))
        .AddParam("won", Value(true))
        .AddParam("when", Value("2024-01-02 03:04:05.006"));
    return event;
}

std::vector<base::Json> Rules(const std::string& text) {
    const auto parsed = base::Json::Parse(text);
    if (!parsed) return {};
    if (parsed->IsArray()) return parsed->Items();
    const base::Json* triggers = parsed->Find("triggers");
    return triggers != nullptr && triggers->IsArray() ? triggers->Items() : std::vector<base::Json>{};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::Text(data, size);
    const auto split = input.find("\n\n");
    fuzz::App app(false);
    if (split != std::string::npos) app.files.Put("/cache/vdl/eventTrigger/counts", input.substr(split + 2));
    ExecutionCountManager counts;
    auto store = std::make_shared<ActionStore>("/data/vdlsdk/actions/");
    std::map<std::string, TriggerList> byEvent;
    const auto rules = Rules(input.substr(0, split));
    for (std::size_t i = 0; i < rules.size(); ++i) {
        try {
            auto rule = std::make_shared<EventTrigger>(nullptr, static_cast<std::int32_t>(i), rules[i], counts);
            byEvent[rule->GetEventName()].push_back(std::move(rule));
        } catch (const std::exception&) {
            // A rule of the wrong shape is refused when the configuration is read.
        }
    }
    for (auto& [name, group] : byEvent) {
        // A rule without an event's name waits for an event that is never recorded.
        if (name.empty()) continue;
        std::stable_sort(group.begin(), group.end(), [](const auto& a, const auto& b) { return a->CompareTo(*b); });
        const GameEventVDL event = EventNamed(name);
        for (int run = 0; run < 2; ++run) {
            EventAction action(event, group, store, nullptr);
            action.Add(std::make_shared<GameParametersHandler>([](const MapPtr&) {}));
            action.Run();
        }
    }
    return 0;
}
