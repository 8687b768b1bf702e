/*
 * Pins down the edge cases of the framework's helpers: angles and curves, list shuffling and
 * sorting, hashing and text, searches through the object tree, files in the persistent folder, and
 * bounds and camera sizes. Each test makes its own TestApp first, whose fake device, files and log
 * the later checks look into. Random results are checked by what must hold for any draw, such as a
 * length or a set of elements, while the rest are compared with worked values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/colliders.h"
#include "framework/utils/engine_extensions.h"
#include "framework/utils/file_storage_utils.h"
#include "framework/utils/hash_string.h"
#include "framework/utils/list_extensions.h"
#include "framework/utils/math_utils.h"
#include "tests/support/test_app.h"

namespace Vexmoor::Testing {

using Utils::MathUtils;

TEST(MathUtils, AnglesPercentsAndCurves) {
    test::TestApp t;
    EXPECT_FLOAT_EQ(MathUtils::ClampAngle(-400, -360, 360), -40);
    // 800 ends at the upper bound and not at 80, so a large angle is not reduced by whole turns
    // before it is clamped.
    EXPECT_FLOAT_EQ(MathUtils::ClampAngle(800, 0, 360), 360);
    // A total of zero gives 0 in place of an infinity or NaN from the division.
    EXPECT_FLOAT_EQ(MathUtils::GetPercent(5, 0), 0);
    EXPECT_FLOAT_EQ(MathUtils::GetPercent(0, 0), 0);
    EXPECT_NEAR(MathUtils::GetPercent(1, 3), 33.333f, 0.01f);
    // The lowest 32-bit integer has no positive counterpart in its type, so it comes back
    // unchanged and the result can be negative.
    EXPECT_EQ(MathUtils::Abs(std::numeric_limits<std::int32_t>::min()), std::numeric_limits<std::int32_t>::min());
    // Angles run clockwise from straight up, so a tiny one puts the point a radius above the
    // centre: y = 2 + 10 = 12. Exactly 0 asks for a random direction, which is why 0.001 is used
    // here and only the length is checked for 0 below.
    const base::Vec2 above = MathUtils::RandomCircle({1, 2, 9}, 10, 0.001f);
    EXPECT_NEAR(above.x, 1, 0.01f);
    EXPECT_NEAR(above.y, 12, 0.01f);
    const base::Vec2 right = MathUtils::RandomCircle({0, 0, 0}, 10, 90);
    EXPECT_NEAR(right.x, 10, 1e-4f);
    const base::Vec2 anywhere = MathUtils::RandomCircle({0, 0, 0}, 10, 0);
    EXPECT_NEAR(anywhere.Length(), 10, 1e-3f);
    // At 0.5 the three points weigh 0.25, 0.5 and 0.25, so x = 0.5 * 1 + 0.25 * 2 = 1 and y = 0.5
    // * 2 = 1.
    EXPECT_EQ(MathUtils::GetBezierQuadraticPoint({0, 0}, {1, 2}, {2, 0}, 0.5f), (base::Vec2{1, 1}));
    // A step of 0.25 visits 0, 0.25, 0.5, 0.75 and 1, so both ends are included.
    EXPECT_EQ(MathUtils::GetBezierQuadraticPoints(0, 0, 1, 2, 2, 0, 0.25f).size(), 5u);
    const base::Vec2 turned = Vector2Extension::Rotate({1, 0}, 90);
    EXPECT_NEAR(turned.y, 1, 1e-6f);
    EXPECT_NE(MathUtils::GetUniqRandomNumber(0, 2, 1), 1);
}

TEST(ListExtensions, ShuffleRandomAndAStableSort) {
    test::TestApp t;
    std::vector<int> one{7};
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
    // The order is random and may even come out unchanged, so the check is that no element was
    // lost or doubled.
    ListExtensions::Shuffle(many);
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(ListExtensions::Random(std::vector<int>{}));
    std::vector<std::pair<int, char>> pairs{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}};
    // Pairs with equal numbers keep their order, 'b' before 'd' and 'a' before 'c', which a sort
    // that is not stable would not promise.
    ListExtensions::InsertionSort<std::pair<int, char>>(&pairs, [](const auto& x, const auto& y) { return x.first - y.first; });
    EXPECT_EQ(pairs, (std::vector<std::pair<int, char>>{{1, 'b'}, {1, 'd'}, {2, 'a'}, {2, 'c'}}));
    EXPECT_THROW(ListExtensions::InsertionSort<int>(nullptr, [](const int&, const int&) { return 0; }), std::invalid_argument);
}

TEST(Utilities, HashesTailsLayersAndLinks) {
    test::TestApp t;
    EXPECT_EQ(Utils::HashString::Hash("hello"), "5d41402abc4b2a76b9719d911017c592");
    // Letters outside ASCII are replaced before hashing, so texts that differ only in such letters
    // share a hash.
    EXPECT_EQ(Utils::HashString::Hash("caf\xc3\xa9"), Utils::HashString::Hash("caf\xc3\xa8"));  // both "?"
    EXPECT_EQ(StringExtension::GetLast("abcdef", 2), "ef");
    EXPECT_EQ(StringExtension::GetLast("ab", 5), "ab");
    EXPECT_EQ(StringExtension::GetLast("x\xc3\xa9", 1), "\xc3\xa9");  // a letter is never cut in half
    // With several bits set the highest wins, here 5 over 3, and an empty mask gives -1.
    EXPECT_EQ(EngineExtensions::LayerMaskToLayer((1 << 3) | (1 << 5)), 5);
    EXPECT_EQ(EngineExtensions::LayerMaskToLayer(0), -1);
    // The layer number wraps at 32, so 36 tests bit 4.
    EXPECT_TRUE(EngineExtensions::IsInLayerMask(1 << 4, 36));
    Utils::UrlUtils::OpenURL("https://example.org/help", "_blank");
    EXPECT_EQ(t.device.openedUrls, std::vector<std::string>{"https://example.org/help"});
}

TEST(Utilities, SearchesStopAtTheirBounds) {
    test::TestApp t;
    engine::Object* top = engine::Object::Create("top");
    engine::Object* hidden = engine::Object::Create("hidden", top);
    hidden->SetActive(false);
    auto* target = hidden->AddComponent<engine::Image>();
    auto* start = top->AddComponent<engine::Image>();
    EXPECT_EQ(ComponentExtension::GetComponentInChildrenRecursive<engine::Image>(*start), start);
    // The step lets the destruction take effect; an image still attached to top would be found
    // before the one below it.
    engine::Object::Destroy(start);
    t.Step();
    engine::Transform& from = top->GetTransform();
    EXPECT_EQ(ComponentExtension::GetComponentInChildrenRecursive<engine::Image>(from), target);  // inactive too

    engine::Object* chain = engine::Object::Create("chain");
    engine::Object* deepest = chain;
    // The image ends up 1001 levels below the start, further down than the search goes, so the
    // answer is null although an image exists.
    for (int i = 0; i < 1001; ++i) deepest = engine::Object::Create("link", deepest);
    deepest->AddComponent<engine::Image>();
    EXPECT_EQ(ComponentExtension::GetComponentInChildrenRecursive<engine::Image>(chain->GetTransform()), nullptr);
}

TEST(FileStorageUtils, FilesBelowThePersistentFolder) {
    test::TestApp t;
    Utils::FileStorageUtils::SaveFileToPersistent("notes", "a.txt", "hello");
    EXPECT_EQ(Utils::FileStorageUtils::LoadFileFromPersistent("notes", "a.txt", false), "hello");
    EXPECT_EQ(Utils::FileStorageUtils::LoadFileFromPersistent("notes", "a.txt", true), std::nullopt);
    EXPECT_FALSE(t.files.Exists("notes/a.txt"));
    const std::string path = t.files.PersistentDataPath() + "/bom.txt";
    Utils::FileStorageUtils::SaveTextFile(path, "text");
    // Four letters plus the three bytes of a UTF-8 byte order mark make 7, and loading strips the
    // mark again.
    EXPECT_EQ(t.files.ReadFile(path)->size(), 7u);
    EXPECT_EQ(Utils::FileStorageUtils::LoadTextFile(path), "text");
    Utils::FileStorageUtils::DeleteFileInCache("missing.txt");
    EXPECT_TRUE(t.log.Contains("No file: "));
    // Puts a file two folders down, under the folder that DeleteAllPersistent removes with
    // everything in it.
    Utils::FileStorageUtils::SaveFileToPersistent("Cache/er", "b.txt", "x");
    Utils::FileStorageUtils::DeleteAllPersistent();
    // Only what the game writes goes; the rest of the folder is the player's.
    EXPECT_EQ(t.files.List(t.files.PersistentDataPath()), (std::vector<std::string>{"bom.txt", "notes"}));
}

}  // namespace Vexmoor::Testing

namespace Vexmoor::Testing {

struct Keepsake {
    std::string name;
    std::vector<int> marks;
    static void Describe(engine::TypeBuilder<Keepsake>& b) {
        b.Field("name", &Keepsake::name);
        b.Field("marks", &Keepsake::marks);
    }
};

TEST(FileStorageUtils, ARecordGoesToBytesAndBack) {
    test::TestApp t;
    const Keepsake original{"shell", {3, 1, 4}};
    const auto bytes = Utils::FileStorageUtils::ObjectToByteArray(&original);
    ASSERT_TRUE(bytes);
    const auto back = Utils::FileStorageUtils::ByteArrayToObject<Keepsake>(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "shell");
    EXPECT_EQ(back->marks, (std::vector<int>{3, 1, 4}));
    // Failure is an empty result in both directions: no bytes for a null record, and no record for
    // bytes that do not parse.
    EXPECT_FALSE(Utils::FileStorageUtils::ObjectToByteArray<Keepsake>(nullptr));
    EXPECT_FALSE(Utils::FileStorageUtils::ByteArrayToObject<Keepsake>("not bytes of one"));
}

}  // namespace Vexmoor::Testing

namespace Vexmoor::Testing {

TEST(EngineExtensions, BoundsComeFromCollidersThenWhatIsDrawnAndAlwaysHoldTheOrigin) {
    test::TestApp t;
    engine::Object* parent = engine::Object::Create("parent", nullptr, false);
    engine::Object* child = engine::Object::Create("child", parent, false);
    // The box is 2 wide around x = 11 and so spans 10 to 12. The combined bounds still begin at 0,
    // because the origin is always included.
    child->GetTransform().SetLocalPosition({11, 0, 0});
    auto* box = child->AddComponent<engine::BoxCollider>();
    box->size = {2, 1, 1};
    const base::Bounds all = EngineExtensions::GetCalculatedBounds(*parent);
    EXPECT_FLOAT_EQ(all.Min().x, 0);
    EXPECT_FLOAT_EQ(all.Max().x, 12);
    // Asked for by name, the child's bounds are the collider's alone, without the origin.
    EXPECT_EQ(EngineExtensions::GetBounds(*parent, "child"), box->WorldBounds());
    const base::Bounds unit = EngineExtensions::GetBounds(*parent);
    EXPECT_EQ(unit.center, (base::Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(EngineExtensions::GetMaxAxisSize(box->WorldBounds()), 2);

    auto* camera = engine::Object::Create("camera", nullptr, false)->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    // The test screen is 1080 × 1920: portrait.
    EXPECT_FLOAT_EQ(CameraExtensions::GetOrthoSize(*camera).x, 1080.0f / 1920.0f * 10);
    EXPECT_FLOAT_EQ(CameraExtensions::CalculateOrtographicSize(*camera, 10), 1080.0f / 1920.0f * 5);
    const base::Vec2 frustum = CameraExtensions::CalculateFrustum(*camera, 10, true);
    // Half the view angle is 30 degrees, so at distance 10 the height is 20 * tan(30°), about
    // 11.55.
    EXPECT_NEAR(frustum.y, 2 * 10 * std::tan(30 * 0.017453292f), 1e-4f);
    // With false the distance 99 is ignored, so a caller must have asked with true before.
    EXPECT_EQ(CameraExtensions::CalculateFrustum(*camera, 99, false), frustum);  // the last one worked out
    CameraExtensions::FitPerspective(*camera, 1, {{3, 3, 3}, {2, 4, 1}});
    EXPECT_LT(camera->Position().z, 0);
    EXPECT_FLOAT_EQ(camera->Position().x, 0);  // from the origin, not the box's centre
}

}  // namespace Vexmoor::Testing
