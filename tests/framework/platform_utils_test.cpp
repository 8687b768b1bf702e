/*
 * Covers the small helpers around the game: file listing, record arrays in JSON, colours, time
 * texts, platform queries, delegates and scene objects. Most tests build a TestApp, which supplies
 * a temporary folder, a log and a stepped application, and compare a helper's result with fixed
 * values. Platform facts come from a scripted bridge that records its calls and the handles given
 * back, so handling of handles is checked along with the answers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "framework/utils/data_utils.h"
#include "framework/utils/file_system_utils.h"
#include "framework/utils/help_box_attribute.h"
#include "framework/utils/platform_utils.h"
#include "framework/utils/scene_object_extension.h"
#include "framework/utils/tag_childs_finder.h"
#include "sandbox/sandbox_android_bridge.h"
#include "tests/support/test_app.h"

namespace Vexmoor::Testing {

using Vexmoor::Utils::Color32;
using Vexmoor::Utils::ColorUtils;
using Vexmoor::Utils::DateTimeFormat;
using Vexmoor::Utils::JsonRecordArray;

TEST(FileSystemUtils, ListsIncludedFilesOnceAndLeavesOutExcludedEnds) {
    test::TestApp t;
    const std::string root = t.files.Root() + "/art";
    t.files.Put("art/a.png", "1");
    t.files.Put("art/a.png.meta", "1");
    t.files.Put("art/deep/b.jpg", "1");
    t.files.Put("art/deep/b.jpg.meta", "1");
    t.files.Put("art/deep/c.txt", "1");
    // "png" is given twice to show that a file matched by two patterns is still listed once.
    std::vector<std::string> include{"png", "jpg", "png"};
    std::vector<std::string> exclude{"meta"};
    const auto found = ::Utils::FileSystemUtils::GetFilesListRecursive(root, &include, &exclude);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (std::vector<std::string>{root + "/a.png", root + "/deep/b.jpg"}));
    // The caller's lists are now the patterns; a second call prefixes them again.
    EXPECT_EQ(include, (std::vector<std::string>{"*.png", "*.jpg", "*.png"}));
    // Included endings become "*.png" style patterns, while excluded ones get just a dot in front.
    EXPECT_EQ(exclude, (std::vector<std::string>{".meta"}));

    const auto everything = ::Utils::FileSystemUtils::GetFilesListRecursive(root);
    ASSERT_TRUE(everything);
    // Without lists nothing is filtered, so the .meta and .txt files count too.
    EXPECT_EQ(everything->size(), 5u);

    // A missing folder yields no list at all and a log line, which callers can tell apart from a
    // folder with no matches.
    EXPECT_FALSE(::Utils::FileSystemUtils::GetFilesListRecursive(root + "/missing"));
    EXPECT_TRUE(t.log.Contains("missing"));
}

TEST(FileSystemUtils, CreatesTheMissingFoldersOfAPath) {
    test::TestApp t;
    ::Utils::FileSystemUtils::CheckPathAndCreateDirectories("one/two/file.txt", false);
    EXPECT_TRUE(t.files.IsDirectory("one/two"));
    // With false as second argument the last part counts as a file name, so the folders are made
    // and the file is not.
    EXPECT_FALSE(t.files.Exists("one/two/file.txt"));
    EXPECT_EQ(t.log.Count(base::LogLevel::Info), 1);
    EXPECT_TRUE(
        t.log.Contains("FileSystemUtils::CheckPathAndCreateDirectories - Directory created:one/two"));

    t.log.Clear();
    ::Utils::FileSystemUtils::CheckPathAndCreateDirectories("solo/file.txt", false);
    EXPECT_FALSE(t.files.Exists("solo"));
    ::Utils::FileSystemUtils::CheckPathAndCreateDirectories("one\\two", true);
    // One/two is there already, so asking for it again with a backslash reports no creation.
    EXPECT_EQ(t.log.Count(base::LogLevel::Info), 0);

    // A file in the way is not reported as a folder created.
    t.files.Put("data/blocked/file", "x");
    ::Utils::FileSystemUtils::CheckPathAndCreateDirectories("blocked/file/below/x", false);
    EXPECT_FALSE(t.log.Contains("Directory created"));
    // The path runs through an existing file, so no folder can be made below it; that is told as
    // one warning.
    EXPECT_EQ(t.log.Count(base::LogLevel::Warning), 1);
}

// A record for the round trip through JSON. Describe gives the names and the order in which the
// fields are written.
struct Entry {
    std::string name;
    int score = 0;
    static void Describe(engine::TypeBuilder<Entry>& b) {
        b.Field("name", &Entry::name);
        b.Field("score", &Entry::score);
    }
    // Lets EXPECT_EQ compare whole vectors of entries, field by field.
    bool operator==(const Entry&) const = default;
};

TEST(JsonRecordArray, WrapsElementsUnderItemsAndReadsThemBack) {
    test::TestApp t;
    const std::vector<Entry> entries{{"ann", 3}, {"bo", -1}};
    const std::string text = JsonRecordArray::ToJsonArray(entries);
    EXPECT_EQ(text, R"({"Items":[{"name":"ann","score":3},{"name":"bo","score":-1}]})");
    // The second argument asks for a form with line breaks; the next check reads that form back.
    EXPECT_NE(JsonRecordArray::ToJsonArray(entries, true).find('\n'), std::string::npos);
    EXPECT_EQ(JsonRecordArray::FromJsonArray<Entry>(JsonRecordArray::ToJsonArray(entries, true)), entries);
    // An object without "Items" is read as an empty array, whereas text that does not parse, as in
    // the next check, gives no value.
    EXPECT_EQ(JsonRecordArray::FromJsonArray<Entry>("{}"), std::vector<Entry>{});
    EXPECT_FALSE(JsonRecordArray::FromJsonArray<Entry>("{\"Items\":"));
}

TEST(ColorUtils, ParsesHexAndNumbers) {
    struct Case {
        const char* text;
        Color32 expected;
    };
    // The digits are read as red, green, blue and then alpha, which is 255 when it isn't given in
    // full. In "#0x1020304" both prefixes are dropped and 1020304 is left: 10, 20 and 30 fill the
    // colours, and the single 4 is too short for an alpha.
    for (const Case& c :
         {Case{"#FF000080", {255, 0, 0, 128}}, Case{"0x00FF00", {0, 255, 0, 255}},
          Case{"12abCD", {0x12, 0xab, 0xcd, 255}}, Case{"#0x1020304", {0x10, 0x20, 0x30, 255}}}) {
        EXPECT_EQ(ColorUtils::ConvertHexToColor(c.text), c.expected) << c.text;
    }
    // Covers empty text, too few digits, a bad digit in the colour and a bad digit in the alpha.
    // Each must throw, so a caller can't mistake a typing error for a colour.
    for (const char* bad : {"", "#FFF", "GG0000", "FF00FFZZ"}) {
        EXPECT_THROW(ColorUtils::ConvertHexToColor(bad), std::invalid_argument) << bad;
    }
    // Here alpha comes first: 0x80112233 has 0x80 in its top byte, unlike the hex text above,
    // where it comes last.
    EXPECT_EQ(ColorUtils::ConvertUintToColor(0x80112233u), (Color32{0x11, 0x22, 0x33, 0x80}));
    EXPECT_TRUE(ColorUtils::IsEqualTo({1, 2, 3, 4}, {1, 2, 3, 4}));
    EXPECT_FALSE(ColorUtils::IsEqualTo({1, 2, 3, 4}, {1, 2, 3, 5}));
}

TEST(ColorUtils, MixesAndDraws) {
    test::TestApp t;
    // The factor is not clamped to 1. With 2 the green channel becomes 0 + 0.5 * 2 = 1, and red
    // and alpha go to 2, beyond the end colour.
    const base::Color mixed = ColorUtils::ColorLerp({0, 0, 0, 0}, {1, 0.5f, 0, 1}, 2);
    EXPECT_EQ(mixed, (base::Color{2, 1, 0, 2}));
    // The draw is repeated because one lucky value would prove little. Green has equal bounds and
    // must come out as that value, blue has its bounds in reverse order, and alpha is 1 although
    // both inputs have 0.
    for (int i = 0; i < 50; ++i) {
        const base::Color drawn = ColorUtils::GetRandomColor({0.2f, 0.5f, 0.9f, 0}, {0.4f, 0.5f, 0.7f, 0});
        EXPECT_GE(drawn.r, 0.2f);
        EXPECT_LE(drawn.r, 0.4f);
        EXPECT_FLOAT_EQ(drawn.g, 0.5f);
        EXPECT_GE(drawn.b, 0.7f);
        EXPECT_LE(drawn.b, 0.9f);
        EXPECT_EQ(drawn.a, 1);
    }
}

TEST(DateTimeFormat, ShowsTheSpansParts) {
    struct Case {
        std::int32_t seconds;
        const char* time;
        const char* hms;
    };
    // The texts show parts of the span and not totals: 3600 seconds have 0 minutes and 0 seconds,
    // so the short form is "00:00". 86400 + 3661 is a day, an hour, a minute and a second, and the
    // day is dropped from both. For -75 the minutes and the seconds each carry their own sign.
    for (const Case& c : {Case{75, "01:15", "00:01:15"}, Case{3600, "00:00", "01:00:00"},
                          Case{86400 + 3661, "01:01", "01:01:01"}, Case{-75, "-01:-15", "00:-01:-15"}}) {
        EXPECT_EQ(DateTimeFormat::SecondsToTime(c.seconds), c.time) << c.seconds;
        EXPECT_EQ(DateTimeFormat::SecondsToTimeHMS(c.seconds), c.hms) << c.seconds;
    }
}

TEST(AndroidUtils, AsksTheBridgeAndHasNoFactsOffAndroid) {
    using State = Utils::GooglePlayServicesState::PlayServicesState;
    sandbox::SandboxAndroidBridge bridge;
    test::TestAppOptions options;
    // Puts the bridge into the platform while the app is being set up. The bridge is declared
    // before the app, so it outlives it.
    options.configure = [&](platform::Platform& p) { p.android = &bridge; };
    test::TestApp t(options);
    // As long as the bridge is not available, the queries give no value or Null and don't fail.
    EXPECT_FALSE(Utils::AndroidUtils::GetArchitecture());
    EXPECT_FALSE(Utils::AndroidUtils::IsArch64());
    EXPECT_EQ(Utils::GooglePlayServicesState::GetPlayServicesState(), State::Null);

    bridge.available = true;
    // Scripted static results are stored under "class#member". The check after next makes sure
    // that the property asked for was "os.arch".
    bridge.statics["java.lang.System#getProperty"] = std::string("arm64-v8a");
    EXPECT_TRUE(Utils::AndroidUtils::IsArch64());
    EXPECT_EQ(std::get<std::string>(bridge.calls.back().second.at(0)), "os.arch");
    bridge.statics["java.lang.System#getProperty"] = std::string("armv7l");
    EXPECT_FALSE(Utils::AndroidUtils::IsArch64());

    // The two handles are arbitrary but different, so the released set shows which of them was
    // given back.
    const platform::AndroidObject availability = 7, activity = 8;
    bridge.statics["com.google.android.gms.common.GoogleApiAvailability#getInstance"] = availability;
    bridge.statics["org.glyphweave.engine.PlayerActivity#currentActivity"] = activity;
    struct Case {
        int code;
        State state;
    };
    // Runs through the status codes that have a state of their own, then 4 and -1, which have none
    // here and must come out as Null.
    for (const Case& c :
         {Case{0, State::Available}, Case{1, State::Service_missing}, Case{2, State::UpdateRequired},
          Case{3, State::ServiceDisabled}, Case{18, State::Updating}, Case{9, State::Invalid},
          Case{4, State::Null}, Case{-1, State::Null}}) {
        // The set gathers handles across calls, so it is emptied first; otherwise a handle kept
        // this time would be hidden by its release in the round before.
        bridge.released.clear();
        bridge.objectCalls[{availability, "isGooglePlayServicesAvailable"}] = std::int64_t{c.code};
        EXPECT_EQ(Utils::GooglePlayServicesState::GetPlayServicesState(), c.state) << c.code;
        EXPECT_EQ(std::get<platform::AndroidObject>(bridge.calls.back().second.at(0)), activity);
        // Both handles must be given back whatever the code was, including the codes that end in
        // Null.
        EXPECT_EQ(bridge.released, (std::set<platform::AndroidObject>{availability, activity})) << c.code;
        bridge.released.clear();
        EXPECT_EQ(Utils::GooglePlayServicesState::IsAvaliable(), c.state == State::Available);
    }
    // The activity is missing: the instance is still given back.
    bridge.released.clear();
    // Without an activity the query stops early. The availability object was already obtained by
    // then, so it still has to be released.
    bridge.statics.erase("org.glyphweave.engine.PlayerActivity#currentActivity");
    EXPECT_EQ(Utils::GooglePlayServicesState::GetPlayServicesState(), State::Null);
    EXPECT_EQ(bridge.released, (std::set<platform::AndroidObject>{availability}));
}

TEST(FacebookUtils, RaisesTheCompletionToSubscribersOfThisRun) {
    int heard = 0;
    {
        test::TestApp t;
        EXPECT_FALSE(Utils::FacebookUtils::IsFacebookInitializingStarted());
        Utils::FacebookUtils::SetFacebookInitializingStarted(true);
        base::Lifetime owner;
        const auto key = Utils::FacebookUtils::SubscribeFacebookInitialized(owner, [&] { ++heard; });
        // Raised by hand: the subscriber is counted once here and not again after its key has been
        // removed, although its owner is still alive.
        Utils::FacebookUtils::OnFacebookInitialized();
        EXPECT_EQ(heard, 1);
        Utils::FacebookUtils::UnsubscribeFacebookInitialized(key);
        Utils::FacebookUtils::OnFacebookInitialized();
        EXPECT_EQ(heard, 1);
    }
    test::TestApp again;
    // The flag was set to true under the first app; a new app must start with it cleared, so
    // nothing carries over from one run to the next.
    EXPECT_FALSE(Utils::FacebookUtils::IsFacebookInitializingStarted());
}

TEST(DelegateExtensions, RemoveAllLeavesNoSubscribers) {
    base::Event<int> callback;
    base::Lifetime owner;
    int heard = 0;
    callback.Subscribe(owner, [&](int) { ++heard; });
    callback.Subscribe(owner, [&](int) { ++heard; });
    // The owner is still alive at this point, so it is RemoveAll and not the end of a lifetime
    // that drops both subscriptions.
    DelegateExtensions::RemoveAll(callback);
    callback.Raise(1);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(callback.HasListeners());
}

TEST(SceneObjectExtension, AddsChildrenAtTheWorldOrigin) {
    test::TestApp t;
    engine::Object* parent = engine::Object::Create("parent", nullptr, false);
    // The parent is moved, turned and enlarged, so a child with zeroed local values would not land
    // at the world origin; its local values have to make up for the parent's.
    parent->GetTransform().SetLocalPosition({5, 7, 0});
    parent->GetTransform().SetLocalEulerAngles({0, 0, 30});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    engine::Object* original = engine::Object::Create("original", nullptr, false);
    original->GetTransform().SetLocalPosition({3, 4, 0});
    original->GetTransform().SetLocalEulerAngles({0, 0, 10});

    engine::Object* copy = SceneObjectExtension::AddChild(parent->GetTransform(), *original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_NEAR(copy->GetTransform().Position().x, 0, 1e-4f);
    EXPECT_NEAR(copy->GetTransform().Position().y, 0, 1e-4f);
    // The original's own 10 degrees are not kept: the copy gets 0 - 30 = -30, which cancels the
    // parent's turn.
    EXPECT_NEAR(copy->GetTransform().LocalEulerAngles().z, -30, 1e-4f);

    engine::Object* kept = SceneObjectExtension::AddChild(parent->GetTransform(), std::string("kept"));
    EXPECT_EQ(kept->Name(), "kept");
    EXPECT_EQ(kept->Parent(), parent);
    EXPECT_NEAR(kept->GetTransform().Position().x, 0, 1e-4f);

    engine::Object* fresh = SceneObjectExtension::AddNewChild(parent->GetTransform(), "fresh");
    EXPECT_EQ(fresh->Parent(), parent);
    EXPECT_NEAR(fresh->GetTransform().Position().y, 0, 1e-4f);
    EXPECT_NEAR(fresh->GetTransform().LocalEulerAngles().z, -30, 1e-4f);
    // The scale, unlike position and angle, is not made up for: it is 1 locally, so the child is
    // drawn at the parent's double size.
    EXPECT_EQ(fresh->GetTransform().LocalScale(), (base::Vec3{1, 1, 1}));

    // A flipped parent turns what it holds by half a turn as drawn; the copy still sits unturned.
    engine::Object* flipped = engine::Object::Create("flipped", nullptr, false);
    flipped->GetTransform().SetLocalEulerAngles({0, 0, 30});
    flipped->GetTransform().SetLocalScale({-1, -1, 1});
    const engine::Transform& placed =
        SceneObjectExtension::AddChild(flipped->GetTransform(), *original)->GetTransform();
    EXPECT_NEAR(placed.WorldAngle(), 0, 1e-3f);
    // The angle is read off the matrix as well, because adding up the angles of the parents would
    // not show the half turn that two negative scales make.
    EXPECT_NEAR(std::atan2(placed.WorldMatrix().b, placed.WorldMatrix().a), 0, 1e-4f);
    // The order of the types matters: the first is asked whether it derives from the second, so
    // swapping them turns the answer round.
    EXPECT_TRUE((ReflectionExtensions::ImplementsInterface<engine::Transform, engine::Component>()));
    EXPECT_FALSE((ReflectionExtensions::ImplementsInterface<engine::Component, engine::Transform>()));
}

}  // namespace Vexmoor::Testing

namespace Vexmoor::Utils::Testing {

// Checks that the component leaves the rate at -1 until its first frame, and for good in the
// editor unless inEditor is set.
TEST(TargetFrameRate, SetsTheRateAtItsFirstFrameAndInTheEditorOnlyWhenAsked) {
    struct Case {
        bool editor, inEditor;
        int expected;
    };
    for (const Case c : {Case{false, false, 30}, Case{true, false, -1}, Case{true, true, 30}}) {
        test::TestApp t;
        // The app made by the constructor is dropped, so that the new one is built on a platform
        // that already says whether it is the editor.
        t.app.reset();
        t.platform.inEditor = c.editor;
        t.app = std::make_unique<engine::Application>(t.platform);
        auto* setter = engine::Object::Create("Rate")->AddComponent<TargetFrameRate>();
        setter->targetFrameRate = 30;
        setter->inEditor = c.inEditor;
        EXPECT_EQ(t.app->TargetFrameRate(), -1);
        t.Step();
        EXPECT_EQ(t.app->TargetFrameRate(), c.expected) << c.editor << c.inEditor;
        t.app.reset();
    }
}

}  // namespace Vexmoor::Utils::Testing

namespace Vexmoor::Utils::Testing {

TEST(TagChildsFinder, FindsTaggedDescendantsDepthFirstWithoutTheParent) {
    test::TestApp t;
    engine::Object* root = engine::Object::Create("Root");
    root->SetTag("coin");
    auto child = [](engine::Object* parent, const char* name, const char* tag) {
        engine::Object* made = engine::Object::Create(name, parent);
        made->SetTag(tag);
        return made;
    };
    engine::Object* a = child(root, "A", "coin");
    engine::Object* a1 = child(a, "A1", "coin");
    child(a, "A2", "gem");
    engine::Object* b = child(root, "B", "");
    engine::Object* b1 = child(b, "B1", "coin");
    b1->SetActive(false);
    // A's whole subtree comes before B's. The root has the tag but is left out, B has no tag but
    // is searched through, and B1 is found although it is inactive.
    EXPECT_EQ(TagChildsFinder::Find(*root, "coin"), (std::vector<engine::Object*>{a, a1, b1}));
    // The last result stays readable through List until the next Find replaces it, even with
    // nothing, as the search for "star" shows.
    ASSERT_EQ(TagChildsFinder::List().size(), 3u);
    EXPECT_TRUE(TagChildsFinder::Find(*root, "star").empty());
    EXPECT_TRUE(TagChildsFinder::List().empty());
}

struct Annotated {
    int limit = 0;
    static void Describe(engine::TypeBuilder<Annotated>& b) {
        b.Field("limit", &Annotated::limit);
        // Names no field itself: the attribute goes to "limit", which was described just before
        // it, so the order of these two calls counts.
        b.FieldAttribute(HelpBoxAttribute{"0 means no limit", HelpBoxMessageType::Warning});
    }
};

TEST(HelpBoxAttribute, IsAnAnnotationOnTheFieldOnly) {
    const engine::FieldInfo* field = engine::TypeOf<Annotated>().FindField("limit");
    ASSERT_NE(field, nullptr);
    const auto* help = field->FindTag<HelpBoxAttribute>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text, "0 means no limit");
    EXPECT_EQ(help->messageType, HelpBoxMessageType::Warning);
    // The type must not carry the attribute too, or a lookup on the type would show a field's help
    // text.
    EXPECT_EQ(engine::TypeOf<Annotated>().FindTag<HelpBoxAttribute>(), nullptr);
}

void NamedFunction() {}
// A callable with a named type, to set against a lambda, whose type has no name.
struct NamedFunctionObject {
    void operator()() const {}
};

// What counts is the type held in the std::function: both lambdas are anonymous, with or without a
// capture, while a function pointer, a named callable type and an empty function are not.
TEST(DelegateExtensions, OnlyACallbackWrittenInPlaceIsAnonymous) {
    int hits = 0;
    EXPECT_TRUE(DelegateExtensions::IsAnonymous(std::function<void()>([&hits] { ++hits; })));
    EXPECT_TRUE(DelegateExtensions::IsAnonymous(std::function<int(int)>([](int x) { return x; })));
    EXPECT_FALSE(DelegateExtensions::IsAnonymous(std::function<void()>(&NamedFunction)));
    EXPECT_FALSE(DelegateExtensions::IsAnonymous(std::function<void()>(NamedFunctionObject{})));
    EXPECT_FALSE(DelegateExtensions::IsAnonymous(std::function<void()>()));
}

}  // namespace Vexmoor::Utils::Testing
