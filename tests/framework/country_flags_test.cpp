/*
 * Checks that the flag settings find an icon by exact region code and fall back to the default,
 * and that FlagData sorts by its Name. Neither test needs asset files, since the sprites are empty
 * objects told apart by pointer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/data/country_flags.h"
#include "tests/support/test_app.h"

namespace Vexmoor::Data::CountryFlags::Testing {

std::shared_ptr<engine::Sprite> Picture() { return std::make_shared<engine::Sprite>(); }

TEST(CountryFlags, TheFirstExactNameWinsAndAnythingElseGetsTheDefault) {
    test::TestApp t;
    FlagsSettings settings;
    settings._defaultFlagIcon = Picture();
    const auto france = Picture(), second = Picture(), japan = Picture();
    // The third value is the one matched. Two entries share "FR", so the lookup must return the
    // first one's picture.
    settings._flagsProvider = {{"France", "FRA", "FR", france}, {"France again", "FRA", "FR", second},
                               {"Japan", "JPN", "JP", japan}};
    EXPECT_EQ(settings.TotalFlags(), 3);
    EXPECT_EQ(settings.GetRegionFlagIcon("FR"), france);
    EXPECT_EQ(settings.GetRegionFlagIcon("JP"), japan);
    // Different case, a trailing space, an empty code and an unknown one all count as no match.
    for (const char* other : {"fr", "Fr", "FR ", "", "XX"}) {
        EXPECT_EQ(settings.GetRegionFlagIcon(other), settings.DefaultFlagIcon()) << other;
    }
    EXPECT_TRUE(t.log.Contains("FlagsSettings currentRegion:JP"));
}

TEST(CountryFlags, ComparingOrdersByNameCharacterByCharacter) {
    const FlagData a{"", "", "DE", nullptr}, b{"", "", "FR", nullptr}, lower{"", "", "de", nullptr};
    EXPECT_EQ(a.CompareTo(&a), 0);
    // A null argument orders before any real entry, hence the positive result.
    EXPECT_EQ(a.CompareTo(nullptr), 1);
    EXPECT_LT(a.CompareTo(&b), 0);
    EXPECT_GT(b.CompareTo(&a), 0);
    EXPECT_LT(b.CompareTo(&lower), 0);  // capitals come before small letters
    std::vector<FlagData> list{lower, b, a};
    // Testing for a negative result gives std::sort the strict order it requires, since equal
    // entries return 0.
    std::sort(list.begin(), list.end(), [](const FlagData& x, const FlagData& y) { return x.CompareTo(&y) < 0; });
    EXPECT_EQ(list[0].Name + list[1].Name + list[2].Name, "DEFRde");
}

}  // namespace Vexmoor::Data::CountryFlags::Testing
