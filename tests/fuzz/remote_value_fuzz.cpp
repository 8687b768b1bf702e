// A remote configuration value, as a configured service overlays its record with it at load and
// as a field binder converts it for a single field.

#include <map>
#include <string>
#include <vector>

#include "analytics/remote_config/remote_binders.h"
#include "engine/core/world.h"
#include "framework/constants/constants.h"
#include "framework/contracts/remote_config_manager.h"
#include "framework/register_types.h"
#include "framework/services/service.h"
#include "tests/fuzz/fuzz_support.h"

namespace Vexmoor::Fuzzing {

// The element type of a list field, so that the fuzzed value also reaches records nested inside a
// record.
struct Tier {
    std::string Name;
    std::int32_t Cost = 0;
    float Weight = 1;
    static void Describe(engine::TypeBuilder<Tier>& b) {
        b.Field("Name", &Tier::Name);
        b.Field("Cost", &Tier::Cost);
        b.Field("Weight", &Tier::Weight);
    }
};

/// A record with every kind of field the game's configuration records hold.
struct OverlaidConfig : ServiceConfig {
    // The defaults matter: they are what a field holds when the value leaves it out, and
    // ConvertForEachField writes each one out as JSON to go with the text being converted.
    std::int32_t Count = 3;
    std::int64_t Seconds = 3600;
    float Scale = 1;
    double Rate = 0.25;
    bool Enabled = true;
    std::string Link = "https://example.org";
    PLACE Place = PLACE::Loading;
    CURRENCY Currency = CURRENCY::Coins;
    base::Color Tint = base::Color::White();
    base::Vec2 Offset;
    std::vector<std::int32_t> Levels{1, 5, 10};
    std::vector<Tier> Tiers{Tier{"small", 10, 1}};
    std::map<std::string, std::string> Texts;
    static void Describe(engine::TypeBuilder<OverlaidConfig>& b) {
        b.Base<ServiceConfig>();
        b.Field("Count", &OverlaidConfig::Count);
        b.Field("Seconds", &OverlaidConfig::Seconds);
        b.Field("Scale", &OverlaidConfig::Scale);
        b.Field("Rate", &OverlaidConfig::Rate);
        b.Field("Enabled", &OverlaidConfig::Enabled);
        b.Field("Link", &OverlaidConfig::Link);
        b.Field("Place", &OverlaidConfig::Place);
        b.Field("Currency", &OverlaidConfig::Currency);
        b.Field("Tint", &OverlaidConfig::Tint);
        b.Field("Offset", &OverlaidConfig::Offset);
        b.Field("Levels", &OverlaidConfig::Levels);
        b.Field("Tiers", &OverlaidConfig::Tiers);
        b.Field("Texts", &OverlaidConfig::Texts);
    }
};

// Has no behaviour of its own; it exists so that the inherited loading runs with OverlaidConfig as
// its record.
class OverlaidService : public ServiceWithConfig {
public:
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<OverlaidConfig>(); }
    const OverlaidConfig& Values() const { return Config<OverlaidConfig>(); }
    static void Describe(engine::TypeBuilder<OverlaidService>& b) { b.Base<ServiceWithConfig>(); }
};

/// Answers every key with the fuzzed value.
class FuzzedRemote : public Service, public IRemoteConfigManager {
public:
    // Set before each run's service is added, because the service asks for it while loading.
    std::string value;
    std::string GetValue(const std::string&) override { return value; }
    void UpdateRemoteConfig() override {}
    // Answers from the Service base, whose loading Remote() completes by hand.
    bool IsLoaded() const override { return Service::IsLoaded(); }
    static void Describe(engine::TypeBuilder<FuzzedRemote>& b) {
        b.Base<Service>();
        b.Attribute(BindAs<IRemoteConfigManager>());
    }
};

}  // namespace Vexmoor::Fuzzing

namespace {

using namespace Vexmoor::Fuzzing;

// Builds the app and the remote service once, on the first call; later inputs only change the
// value it answers with. The entry point calls this before it uses the shared app, so the types
// are registered before a component of them is added.
Vexmoor::Fuzzing::FuzzedRemote& Remote() {
    static Vexmoor::Fuzzing::FuzzedRemote* remote = [] {
        fuzz::App& app = fuzz::SharedApp([](engine::TypeRegistry& types) {
            Vexmoor::RegisterFrameworkTypes(types);
            types.Register<OverlaidService>();
            types.Register<FuzzedRemote>();
        });
        // The file names only the remote key, so every other field starts from its default and any
        // difference comes from the fuzzed value.
        app.files.Put("/assets/ServiceConfigs/OverlaidService.json", R"({"RemoteVarID": "overlay"})");
        auto* made = engine::Object::Create("remote")->AddComponent<FuzzedRemote>();
        made->ServiceLoadingComplete();
        return made;
    }();
    return *remote;
}

/// A record the overlay accepted is written as a JSON text that reads back to the same record.
void CheckRoundTrip(const OverlaidConfig& config) {
    // The comparison is between two written texts, not between fields, so a field added to
    // Describe is covered without a change here. The fuzzed text itself is no measure, since it
    // may name only some of the fields.
    const engine::TypeInfo& type = engine::TypeOf<OverlaidConfig>();
    const std::string written = engine::WriteFields(type, &config).Dump();
    const auto parsed = base::Json::Parse(written);
    if (!parsed) fuzz::Fail("an overlaid record is written as a text that does not parse", written);
    OverlaidConfig again;
    std::vector<std::string> errors;
    engine::ReadContext context;
    context.errors = &errors;
    engine::ReadFields(type, &again, *parsed, context);
    // A single reported error fails the run, even if the fields happen to come out equal.
    if (!errors.empty()) fuzz::Fail("an overlaid record's own text does not read back", written + "\n  " + errors.front());
    if (engine::WriteFields(type, &again).Dump() != written) fuzz::Fail("an overlaid record changed when read back", written);
}

/// Each field as a field binder sets it from the text alone.
void ConvertForEachField(const std::string& text) {
    const engine::TypeInfo& type = engine::TypeOf<OverlaidConfig>();
    for (const auto& field : type.fields) {
        // A new target for each field keeps a value set by one conversion from reaching the next.
        OverlaidConfig target;
        try {
            engine::ReadContext context;
            // The conversion gets the field's default as JSON beside the text, such as 3 for
            // Count. Only std::invalid_argument counts as a refusal; another exception leaves the
            // function and ends the run.
            field.read(&target, Vexmoor::RemoteConfig::ConvertRemoteText(field.write(&target), text), context);
        } catch (const std::invalid_argument&) {
            // A text that does not convert ends the binder's pass, as it should.
        }
    }
}

}  // namespace

// The order matters: the value is set, the service is added, and a step lets it load before its
// record is checked. The second step follows the destruction so that the next input starts without
// this service.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedRemote& remote = Remote();
    remote.value = fuzz::Text(data, size);
    engine::Object* holder = engine::Object::Create("overlaid");
    auto* service = holder->AddComponent<OverlaidService>();
    fuzz::SharedApp().Step();
    // Whatever the value, even one that is no JSON at all, the service has to finish loading.
    if (!service->IsLoaded()) fuzz::Fail("the configured service did not load");
    CheckRoundTrip(service->Values());
    engine::Object::Destroy(holder);
    fuzz::SharedApp().Step();
    ConvertForEachField(remote.value);
    return 0;
}
