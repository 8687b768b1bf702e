#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_manager.h"
#include "engine/text/font.h"
#include "tests/support/test_app.h"

namespace {

using engine::Component;
using engine::Object;
using engine::Ref;

enum class Mood { Calm, Bright };

/// A component with one field of each kind that scene data sets.
class Sample : public Component {
public:
    int count = 0;
    float speed = 1;
    std::string label;
    Mood mood = Mood::Calm;
    base::Color tint;
    std::vector<int> steps;
    Ref<Object> other;
    Ref<Sample> peer;
    engine::ActionList onPoke;
    int pokes = 0;
    void Poke() { ++pokes; }
    void AddCount(int value) { count += value; }
    static void Describe(engine::TypeBuilder<Sample>& b) {
        b.Field("count", &Sample::count);
        b.Field("speed", &Sample::speed);
        b.Field("label", &Sample::label);
        b.Field("mood", &Sample::mood);
        b.Field("tint", &Sample::tint);
        b.Field("steps", &Sample::steps);
        b.Field("other", &Sample::other);
        b.Field("peer", &Sample::peer);
        b.Field("onPoke", &Sample::onPoke);
        b.Action<&Sample::Poke>("Poke");
        b.Action<&Sample::AddCount>("AddCount");
    }
};

}  // namespace

template <>
struct engine::EnumTraits<Mood> {
    static std::span<const EnumEntry<Mood>> Entries() {
        static constexpr EnumEntry<Mood> entries[] = {{"Calm", Mood::Calm}, {"Bright", Mood::Bright}};
        return entries;
    }
};

namespace {

struct ReaderTest : ::testing::Test {
    test::TestApp t;
    ReaderTest() { t.app->Types().Register<Sample>(); }
    engine::Assets& assets() { return engine::Assets::Current(); }
};

TEST_F(ReaderTest, ATemplateSetsFieldsWiresActionsAndIncludesAnotherWithOverrides) {
    t.files.Put("assets/Widgets/Card.json", R"({
        "rect": {"sizeDelta": [200, 100]},
        "components": [{"type": "Sample", "count": 2, "label": "card", "peer": "Face", "other": "Face"}],
        "children": [{"name": "Face", "components": [{"type": "Sample", "mood": "bright", "tint": "#ff000080"}]}]
    })");
    t.files.Put("assets/Screens/Table.json", R"({
        "children": [
            {"template": "Widgets/Card", "name": "Left", "id": "left",
             "components": [{"type": "Sample", "count": 5, "steps": [1, 2, 3]}],
             "children": [{"name": "Face", "active": false}, {"name": "Extra"}]},
            {"name": "Button", "components": [{"type": "Sample",
                "onPoke": [{"object": "#left", "component": "Sample", "action": "Poke"},
                           {"object": "Left/Face", "component": "Sample", "action": "AddCount", "argument": 3}]}]}
        ]
    })");
    Object* table = assets().Instantiate("Screens/Table");
    ASSERT_NE(table, nullptr) << ::testing::PrintToString(t.log.Lines());
    Object* left = table->Find("Left");
    ASSERT_NE(left, nullptr);
    auto* card = left->GetComponent<Sample>();
    EXPECT_EQ(card->count, 5);        // overridden
    EXPECT_EQ(card->label, "card");   // kept from the included template
    EXPECT_EQ(card->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(card->peer.Get(), left->Find("Face")->GetComponent<Sample>());  // points into the copy
    EXPECT_FALSE(left->Find("Face")->ActiveSelf());
    EXPECT_NE(left->Find("Extra"), nullptr);
    EXPECT_EQ(left->Find("Face")->GetComponent<Sample>()->mood, Mood::Bright);
    EXPECT_FLOAT_EQ(left->Find("Face")->GetComponent<Sample>()->tint.a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(left->Rect()->SizeDelta().x, 200);

    table->Find("Button")->GetComponent<Sample>()->onPoke.Run();
    EXPECT_EQ(card->pokes, 1);
    EXPECT_EQ(left->Find("Face")->GetComponent<Sample>()->count, 3);
    EXPECT_EQ(t.log.Count(base::LogLevel::Error), 0);
}

TEST_F(ReaderTest, BadFilesGiveAnErrorThatNamesTheFileAndThePlace) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Syntax", "{\n  \"components\": [\n    {\"type\": \"Sample\",}\n  ]\n}", "Bad/Syntax.json:3:"},
        {"UnknownComponent", R"({"components": [{"type": "Nope"}]})", "unknown component \"Nope\""},
        {"UnknownField", R"({"children": [{"name": "A", "components": [{"type": "Sample", "cuont": 1}]}]})",
         "UnknownField.A.Sample: unknown field \"cuont\""},
        {"WrongKind", R"({"components": [{"type": "Sample", "count": "three"}]})", "Sample.count: expected a whole number"},
        // Numbers a field cannot hold would read back as others (or as infinity, written as null).
        {"WholeTooBig", R"({"components": [{"type": "Sample", "count": 4294967301}]})", "Sample.count: a whole number beyond"},
        {"FloatTooBig", R"({"components": [{"type": "Sample", "speed": 1e39}]})", "Sample.speed: a number beyond"},
        {"MemberTooBig", R"({"components": [{"type": "Sample", "mood": 4294967297}]})", "Sample.mood: a member number beyond"},
        {"Dangling", R"({"components": [{"type": "Sample", "other": "Missing/Child"}]})", "dangling reference \"Missing/Child\""},
        {"BadAction", R"({"components": [{"type": "Sample", "onPoke": [{"object": "", "component": "Sample", "action": "Nope"}]}]})",
         "Sample has no action \"Nope\""},
        {"MissingInclude", R"({"children": [{"template": "Bad/Nowhere"}]})", "missing or invalid template \"Bad/Nowhere\""},
        {"Loop", R"({"children": [{"template": "Bad/Loop"}]})", "includes itself"},
        {"Deep", nullptr, "Bad/Deep.json:1:"},
    };
    for (const Case& c : cases) {
        std::string text = c.text ? c.text : std::string(5000, '[');
        t.files.Put(std::string("assets/Bad/") + c.name + ".json", text);
        std::vector<std::string> errors;
        EXPECT_EQ(assets().LoadTemplate(std::string("Bad/") + c.name, &errors), nullptr) << c.name;
        bool named = false;
        for (const auto& e : errors) named = named || e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(named) << c.name << ": " << ::testing::PrintToString(errors);
    }
    t.Step(2);  // partial trees are cleaned up, nothing is left active
    EXPECT_EQ(t.app->GetWorld().ActiveScene().RootCount(), 0u);
}

TEST_F(ReaderTest, ScenesLoadByIndexAndReferencesCrossRoots) {
    t.files.Put("assets/scenes/index.json", R"({"scenes": ["Start", "Game"]})");
    t.files.Put("assets/scenes/Start.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Sample", "other": "B/Child"}]},
        {"name": "B", "children": [{"name": "Child"}]}]})");
    t.files.Put("assets/scenes/Game.json", R"({"objects": [{"name": "Board"}]})");
    auto& scenes = engine::SceneManager::Current();
    ASSERT_TRUE(scenes.LoadScene(0));
    auto& world = t.app->GetWorld();
    Object* a = world.ActiveScene().FindRoot("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetComponent<Sample>()->other.Get(), world.ActiveScene().FindRoot("B")->Find("Child"));

    Object::KeepAcrossSceneLoads(a);
    const auto operation = scenes.LoadSceneAsync("Game");
    EXPECT_FALSE(operation->IsDone());
    t.Step();
    EXPECT_TRUE(operation->Succeeded());
    EXPECT_EQ(world.ActiveScene().name, "Game");
    EXPECT_NE(world.ActiveScene().FindRoot("Board"), nullptr);
    EXPECT_TRUE(Ref<Object>(a));  // kept across the load
    t.Step();
    EXPECT_EQ(a->GetComponent<Sample>()->other.Get(), nullptr);  // its target went with the scene
}

TEST_F(ReaderTest, AsynchronousInstantiationCompletesAtALaterFrame) {
    t.files.Put("assets/Icons/Star.json", R"({"components": [{"type": "Sample", "count": 9}]})");
    Object* parent = Object::Create("parent");
    const auto op = assets().InstantiateAsync("Icons/Star", parent);
    const auto missing = assets().InstantiateAsync("Icons/None", parent);
    EXPECT_FALSE(op->IsDone());
    t.Step();
    ASSERT_TRUE(op->IsDone());
    EXPECT_EQ(op->GetStatus(), engine::InstantiateOperation::Status::Succeeded);
    EXPECT_EQ(op->Result()->Parent(), parent);
    EXPECT_EQ(missing->GetStatus(), engine::InstantiateOperation::Status::Failed);
}

}  // namespace

namespace readertest::first {
/// Shares its short name with the one below.
class Marker : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Marker>&) {}
};
}  // namespace readertest::first
namespace readertest::second {
class Marker : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Marker>&) {}
};
}  // namespace readertest::second

namespace {

TEST_F(ReaderTest, ATypeRegisteredByItsFullNameOnlyLeavesTheShortNameToTheOther) {
    t.app->Types().Register<readertest::first::Marker>();
    t.app->Types().RegisterQualified<readertest::second::Marker>();
    t.files.Put("assets/Widgets/Markers.json", R"({"children": [
        {"name": "A", "components": [{"type": "Marker"}]},
        {"name": "B", "components": [{"type": "readertest.second.Marker"}]},
        {"name": "C", "components": [{"type": "readertest.first.Marker"}]}]})");
    Object* markers = assets().Instantiate("Widgets/Markers");
    ASSERT_NE(markers, nullptr) << ::testing::PrintToString(t.log.Lines());
    EXPECT_NE(markers->Find("A")->GetComponent<readertest::first::Marker>(), nullptr);
    EXPECT_NE(markers->Find("B")->GetComponent<readertest::second::Marker>(), nullptr);
    EXPECT_NE(markers->Find("C")->GetComponent<readertest::first::Marker>(), nullptr);
    EXPECT_EQ(t.log.Count(base::LogLevel::Warning), 0) << "no clash of names is reported";
}

/// Typed loads by address complete at a later frame's loads stage; a released one never calls back.
TEST(AssetLoads, CompleteOnALaterFrameAndAReleasedLoadStaysSilent) {
    test::TestApp t;
    auto sprite = std::make_shared<engine::Sprite>();
    engine::Assets::Current().Add("art/leaf", sprite);
    base::Lifetime owner;
    int calls = 0;
    auto found = engine::Assets::Current().LoadAsync<engine::Sprite>("art/leaf");
    auto missing = engine::Assets::Current().LoadAsync<engine::Sprite>("art/none");
    auto dropped = engine::Assets::Current().LoadAsync<engine::Sprite>("art/leaf");
    for (auto* load : {&found, &missing, &dropped}) (*load)->OnCompleted(owner, [&](engine::AssetLoadOperation&) { ++calls; });
    dropped->Release();
    EXPECT_FALSE(found->IsDone());
    t.Step();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(found->Result<engine::Sprite>(), sprite);
    EXPECT_EQ(found->Result<engine::Font>(), nullptr);  // asked as a picture, it is no typeface
    EXPECT_EQ(missing->GetStatus(), engine::AssetLoadOperation::Status::Failed);
    EXPECT_FALSE(dropped->IsDone());
    EXPECT_EQ(t.log.Count(base::LogLevel::Error), 0);
}

/// Holds a reference to any component, and a field with an annotation for the authoring tools.
class Holder : public Component {
public:
    Ref<Component> target;
    int note = 0;
    struct Help {
        std::string text;
    };
    static void Describe(engine::TypeBuilder<Holder>& b) {
        b.Field("target", &Holder::target);
        b.Field("note", &Holder::note);
        b.FieldAttribute(Help{"what the note is for"});
    }
};

TEST_F(ReaderTest, TagsAndNamedComponentReferencesSurviveReadingAndCopying) {
    t.app->Types().Register<Holder>();
    t.files.Put("assets/Widgets/Tagged.json", R"({
        "tag": "panel",
        "components": [{"type": "Holder", "target": "Both#Sample"}, {"type": "Holder", "target": "Both"},
                       {"type": "Holder", "target": "#both#Sample"}, {"type": "Holder", "target": "#both"}],
        "children": [{"name": "Both", "id": "both", "tag": "pair",
                      "components": [{"type": "Holder"}, {"type": "Sample", "count": 4}]}]
    })");
    Object* made = assets().Instantiate("Widgets/Tagged");
    ASSERT_NE(made, nullptr) << ::testing::PrintToString(t.log.Lines());
    EXPECT_EQ(made->Tag(), "panel");
    EXPECT_EQ(made->Find("Both")->Tag(), "pair");
    std::vector<Holder*> holders;
    made->GetComponents(holders);
    ASSERT_EQ(holders.size(), 4u);
    auto* sample = made->Find("Both")->GetComponent<Sample>();
    EXPECT_EQ(holders[0]->target.Get(), sample);
    // A leading '#' is an id, not a type.
    EXPECT_EQ(holders[2]->target.Get(), sample);
    EXPECT_EQ(holders[3]->target.Get(), &made->Find("Both")->GetTransform());
    // Without a type, the first fitting component, which is the transform.
    EXPECT_EQ(holders[1]->target.Get(), &made->Find("Both")->GetTransform());
    EXPECT_EQ(engine::WriteFields(holders[0]->Type(), holders[0]).Find("target")->AsString(),
              made->Find("Both")->Path() + "#Sample");

    Object* copy = Object::Instantiate(*made);
    EXPECT_EQ(copy->Find("Both")->Tag(), "pair");
    std::vector<Holder*> copied;
    copy->GetComponents(copied);
    EXPECT_EQ(copied[0]->target.Get(), copy->Find("Both")->GetComponent<Sample>());

    const engine::FieldInfo* note = engine::TypeOf<Holder>().FindField("note");
    ASSERT_NE(note, nullptr);
    ASSERT_NE(note->FindTag<Holder::Help>(), nullptr);
    EXPECT_EQ(note->FindTag<Holder::Help>()->text, "what the note is for");
    EXPECT_EQ(engine::TypeOf<Holder>().FindField("target")->FindTag<Holder::Help>(), nullptr);
}

}  // namespace

namespace {

TEST_F(ReaderTest, AReleasedTemplateIsReadAgainAndItsCopiesLiveOn) {
    t.files.Put("assets/Icons/Moon.json", R"({"components": [{"type": "Sample", "count": 1}]})");
    Object* first = assets().LoadTemplate("Icons/Moon");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(assets().LoadTemplate("Icons/Moon"), first);
    const Ref<Object> copy = assets().Instantiate("Icons/Moon");
    const Ref<Object> released = first;
    t.files.Put("assets/Icons/Moon.json", R"({"components": [{"type": "Sample", "count": 2}]})");
    assets().ReleaseTemplate("Icons/Moon");
    t.Step();
    EXPECT_EQ(released.Get(), nullptr);
    ASSERT_NE(copy.Get(), nullptr);
    Object* again = assets().LoadTemplate("Icons/Moon");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetComponent<Sample>()->count, 2);
    assets().ReleaseTemplate("Icons/Never");  // nothing to forget
}

}  // namespace

namespace {

struct Corner {
    int x = 1, y = 2;
    static void Describe(engine::TypeBuilder<Corner>& b) {
        b.Field("x", &Corner::x);
        b.Field("y", &Corner::y);
    }
};

struct Shape {
    int count = 5;
    std::vector<int> steps{7, 8};
    Corner corner;
    static void Describe(engine::TypeBuilder<Shape>& b) {
        b.Field("count", &Shape::count);
        b.Field("steps", &Shape::steps);
        b.Field("corner", &Shape::corner);
    }
};

/// Member by member, as the remote overlay and the save reader give an object to a record.
TEST(ApplyMember, EachMemberAppliesOnItsOwnAndOneThatDoesNotReadLeavesItsFieldWhole) {
    struct Case {
        const char* json;
        int count;
        std::vector<int> steps;
        int x, y;
        const char* warning;  // empty: none
    };
    const Case cases[] = {
        {R"({"count": 9})", 9, {7, 8}, 1, 2, ""},
        {R"({"corner": {"y": 4}})", 5, {7, 8}, 1, 4, ""},
        {R"({"nothing": 1, "count": 9})", 9, {7, 8}, 1, 2, "shape: skipped \"nothing\", which names no field of Shape"},
        {R"({"steps": [1, "x", 3], "count": 9})", 9, {7, 8}, 1, 2, "shape: skipped \"steps\", whose value does not read"},
        {R"({"corner": {"x": 3, "y": "z"}})", 5, {7, 8}, 1, 2, "shape: skipped \"corner\""},
    };
    for (const Case& c : cases) {
        test::TestApp t;
        Shape shape;
        const auto given = base::Json::Parse(c.json);
        ASSERT_TRUE(given) << c.json;
        for (const auto& [name, value] : given->Members()) {
            engine::ApplyMember(engine::TypeOf<Shape>(), &shape, name, value, "shape");
        }
        EXPECT_EQ(shape.count, c.count) << c.json;
        EXPECT_EQ(shape.steps, c.steps) << c.json;
        EXPECT_EQ(shape.corner.x, c.x) << c.json;
        EXPECT_EQ(shape.corner.y, c.y) << c.json;
        EXPECT_EQ(t.log.Count(base::LogLevel::Warning), std::string(c.warning).empty() ? 0 : 1) << c.json;
        if (*c.warning) {
            EXPECT_TRUE(t.log.Contains(c.warning)) << c.json;
        }
    }
}

}  // namespace
