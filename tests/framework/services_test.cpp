/*
 * Exercises the service layer from binding to configuration: ServiceLocator lookups and injection,
 * an authored record with a remote overlay on top, and the parsing of text into enumeration
 * members. The small services declared first describe their bases, bindings and injected fields to
 * the type registry, and enabling a Thing binds it under its interface. A stepped frame is what
 * resolves fields and loads services, so checks on loaded state come after t.Step(). Many checks
 * read the captured log as well, which is why it is cleared between phases.
 */
#include <gtest/gtest.h>

#include "framework/constants/constants.h"
#include "framework/contracts/remote_config_manager.h"
#include "framework/register_types.h"
#include "framework/services/service.h"
#include "tests/support/test_app.h"

namespace Vexmoor::Testing {

class IThing {
public:
    virtual ~IThing() = default;
};

/// A service bound under IThing, with one injected field of each visibility.
class Thing : public Service, public IThing {
public:
    // Thing both offers IThing and asks for it, so the field receives whichever Thing is bound at
    // that moment, which need not be its owner.
    engine::Ref<IThing> self;
    static void Describe(engine::TypeBuilder<Thing>& b) {
        b.Base<Service>();
        b.Attribute(BindAs<IThing>());
        b.Inject("self", &Thing::self);
    }
};

// Pairs with Derived below: the same injected field is filled on a Hidden but stays null on an
// instance of the subclass.
class Hidden : public Service {
public:
    engine::Ref<IThing> secret;
    static void Describe(engine::TypeBuilder<Hidden>& b) {
        b.Base<Service>();
        b.InjectPrivate("secret", &Hidden::secret);
    }
};

class Derived : public Hidden {
public:
    static void Describe(engine::TypeBuilder<Derived>& b) { b.Base<Hidden>(); }
};

struct SampleConfig : ServiceConfig {
    // The defaults 1 and 2 differ from the record's 10 and 20 and from the overlay's values, so a
    // result shows which layer it came from.
    int a = 1;
    int b = 2;
    static void Describe(engine::TypeBuilder<SampleConfig>& builder) {
        builder.Base<ServiceConfig>();
        builder.Field("a", &SampleConfig::a);
        builder.Field("b", &SampleConfig::b);
    }
};

class SampleService : public ServiceWithConfig {
public:
    // Has to name the same struct that Values() reads back.
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<SampleConfig>(); }
    const SampleConfig& Values() const { return Config<SampleConfig>(); }
    static void Describe(engine::TypeBuilder<SampleService>& b) { b.Base<ServiceWithConfig>(); }
};

/// Answers remote values from a table.
class FakeRemote : public Service, public IRemoteConfigManager {
public:
    std::map<std::string, std::string> values;
    // The contains check keeps operator[] from inserting an entry for an unknown key, which
    // answers with empty text instead.
    std::string GetValue(const std::string& key) override { return values.contains(key) ? values[key] : ""; }
    void UpdateRemoteConfig() override {}
    // Forwards the service's own state to the interface. The qualified name matters, because a
    // plain IsLoaded() would call this override again without end.
    bool IsLoaded() const override { return Service::IsLoaded(); }
    static void Describe(engine::TypeBuilder<FakeRemote>& b) {
        b.Base<Service>();
        b.Attribute(BindAs<IRemoteConfigManager>());
    }
};

struct ServicesTest : ::testing::Test {
    test::TestApp t;
    ServicesTest() {
        RegisterFrameworkTypes(t.app->Types());
        t.app->Types().Register<SampleService>();
    }
};

TEST_F(ServicesTest, BindingLookupAndInjectionFollowTheRegistryRules) {
    EXPECT_EQ(ServiceLocator::Get<IThing>(), nullptr);
    EXPECT_TRUE(t.log.Contains("ServiceLocator: The requested service is not registered Vexmoor.Testing.IThing"));
    t.log.Clear();
    // The flag asks for the same lookup without the log line, so the null result is the only sign
    // that nothing is bound.
    EXPECT_EQ(ServiceLocator::Get<IThing>(true), nullptr);
    EXPECT_FALSE(t.log.Contains("not registered"));

    auto* first = engine::Object::Create("first")->AddComponent<Thing>();
    auto* second = engine::Object::Create("second")->AddComponent<Thing>();  // self-binding on enable
    EXPECT_TRUE(t.log.Contains("ServiceLocator: Bind new Vexmoor.Testing.IThing"));
    EXPECT_TRUE(t.log.Contains("ServiceLocator: Bind override Vexmoor.Testing.IThing"));
    EXPECT_EQ(ServiceLocator::Get<IThing>(), second);

    t.Step();  // first frame: each resolves its own object and loads
    // The first Thing was bound before the second, yet its field holds the second: fields are
    // resolved on the frame, when the override is already in place.
    EXPECT_EQ(first->self.Get(), second);
    EXPECT_TRUE(first->IsLoaded());

    ServiceLocator::Bind<IThing>(nullptr);  // bound to nothing: known, empty, silent
    t.log.Clear();
    EXPECT_TRUE(ServiceLocator::IsBind<IThing>());
    EXPECT_EQ(ServiceLocator::Get<IThing>(), nullptr);
    EXPECT_FALSE(t.log.Contains("not registered"));
    ServiceLocator::Unbind<IThing>();
    // The field still holds the second Thing from the earlier frame, so null here proves that a
    // missing service clears the old reference.
    ServiceLocator::ResolveServicesInComponent(*first, true);
    EXPECT_EQ(first->self.Get(), nullptr);  // always written

    // Both objects below are resolved by hand under this one binding, so the differing results
    // come from their classes and not from timing.
    ServiceLocator::Bind<IThing>(first);
    auto* hidden = engine::Object::Create("h")->AddComponent<Hidden>();
    auto* derived = engine::Object::Create("d")->AddComponent<Derived>();
    ServiceLocator::ResolveServicesInComponent(*hidden);
    ServiceLocator::ResolveServicesInComponent(*derived);
    EXPECT_EQ(hidden->secret.Get(), first);
    EXPECT_EQ(derived->secret.Get(), nullptr);  // private to the base: not filled
}

TEST_F(ServicesTest, ConfiguredServicesTakeTheirRecordAndTheRemoteOverlay) {
    // The file carries the service's class name, and its RemoteVarID is the key under which the
    // remote manager is asked for an overlay.
    t.files.Put("assets/ServiceConfigs/SampleService.json", R"({"RemoteVarID": "sample", "a": 10, "b": 20})");
    auto* remote = engine::Object::Create("remote")->AddComponent<FakeRemote>();
    remote->ServiceLoadingComplete();
    const std::pair<const char*, std::pair<int, int>> cases[] = {
        {R"({"a": 5})", {5, 20}},          // only the named field changes
        {"", {10, 20}},                    // unknown variable: authored values
        {"[1, 2]", {10, 20}},              // not an object: authored values, a warning
        {R"({"a": "x", "b": 7})", {10, 7}},   // a value that does not read is skipped, the rest apply
        {R"({"c": 1, "b": 7})", {10, 7}},     // so is a member that names no field
    };
    for (const auto& [remoteValue, expected] : cases) {
        remote->values["sample"] = remoteValue;
        t.log.Clear();
        // Each case makes a new service after the remote value is set, and the step then loads it.
        // With {"a": 5} over the record's 10 and 20, a becomes 5 and b stays 20.
        auto* service = engine::Object::Create("sample")->AddComponent<SampleService>();
        t.Step();
        ASSERT_TRUE(service->IsLoaded());
        EXPECT_EQ(service->Values().a, expected.first) << remoteValue;
        EXPECT_EQ(service->Values().b, expected.second) << remoteValue;
        if (std::string(remoteValue).empty()) {
            EXPECT_TRUE(t.log.Contains("sample: Load ServiceWithConfig failed: can't find var sample in remote config"));
        }
        // Just the last two cases expect 7, so this picks the ones where a member was skipped,
        // once for its type and once for its name.
        if (expected.second == 7) {
            EXPECT_TRUE(t.log.Contains("sample: remote value of sample: skipped ")) << remoteValue;
        }
    }
    EXPECT_EQ(t.log.Count(base::LogLevel::Error), 0);
}

// With no record put in place the struct's own initialisers stand, and the log mentions neither
// the folder nor the service, because a record is optional.
TEST_F(ServicesTest, AMissingRecordGivesDefaultsWithoutAWord) {
    auto* service = engine::Object::Create("sample")->AddComponent<SampleService>();
    t.Step();
    EXPECT_EQ(service->Values().a, 1);
    EXPECT_FALSE(t.log.Contains("ServiceConfigs"));
    EXPECT_FALSE(t.log.Contains("SampleService"));
}

TEST(ConstantsConvert, TextToMembersAsThePlatformParsesEnumerations) {
    test::TestApp t;
    // Surrounding space and letter case do not count, and digits are read as the member's number.
    EXPECT_EQ(ConstantsConvert::StringToPlace(" playnext"), PLACE::Playnext);
    EXPECT_EQ(ConstantsConvert::StringToPlace("PLAYNEXT"), PLACE::Playnext);
    EXPECT_EQ(ConstantsConvert::StringToPlace("Shop_Coins"), PLACE::Shop_coins);
    EXPECT_EQ(ConstantsConvert::StringToPlace("101"), PLACE::Playnext);
    // A number is taken as it stands even when no member has it, so callers can receive a PLACE
    // outside the declared ones.
    EXPECT_EQ(static_cast<int>(ConstantsConvert::StringToPlace("999")), 999);
    // Names joined by a comma combine into one value, here the one that HintMulty has.
    EXPECT_EQ(ConstantsConvert::StringToCurrency("Coins, Hint"), CURRENCY::HintMulty);
    EXPECT_FALSE(t.log.Contains("ConstantsConvert"));
    // Failure ends differently by type, though each logs a line: a place falls back to Loading, a
    // popup to PurchaseSuccess, and a currency gives no value.
    EXPECT_EQ(ConstantsConvert::StringToPlace("Nowhere"), PLACE::Loading);
    EXPECT_TRUE(t.log.Contains("ConstantsConvert PLACE doesn't contain any values with name: Nowhere"));
    EXPECT_FALSE(ConstantsConvert::StringToCurrency("Gold"));
    EXPECT_TRUE(t.log.Contains("ConstantsConvert CURRENCY doesn't contain any values with name: Gold"));
    EXPECT_EQ(ConstantsConvert::StringToPopup(""), POPUP::PurchaseSuccess);
    EXPECT_TRUE(t.log.Contains("ConstantsConvert POPUP doesn't contain any values with name: "));
    EXPECT_EQ(ConstantsConvert::StringToPlace("99999999999"), PLACE::Loading);  // beyond 32 bits
    EXPECT_EQ(ToString(PLACE::Not_enough_coins), "Not_enough_coins");
    // A value without a name prints as its number, which StringToPlace reads back to the same
    // value.
    EXPECT_EQ(ToString(static_cast<PLACE>(999)), "999");
    EXPECT_TRUE(StoreConstants::GetCurrentStoreAppLink("a.b.c").ends_with("/store/apps/details?id=a.b.c"));
}

}  // namespace Vexmoor::Testing
