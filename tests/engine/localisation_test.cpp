#include <gtest/gtest.h>

#include "engine/localisation/localisation.h"
#include "tests/support/test_app.h"

namespace {

using engine::Localisation;

TEST(Localisation, TablesByLanguageFromTheReader) {
    test::TestApp t;
    t.files.Put("assets/texts/en.json", R"({"shop_title": "Shop", "level": "Level {0}"})");
    t.files.Put("assets/texts/de.json", R"({"shop_title": "Laden"})");
    t.files.Put("assets/texts/bad.json", R"({"shop_title": 3})");
    EXPECT_FALSE(Localisation::GetText("shop_title"));
    ASSERT_TRUE(Localisation::SetLanguage("en"));
    EXPECT_EQ(Localisation::Language(), "en");
    EXPECT_EQ(Localisation::GetText("level"), "Level {0}");
    EXPECT_EQ(Localisation::GetText("missing"), std::nullopt);
    ASSERT_TRUE(Localisation::SetLanguage("de"));
    EXPECT_EQ(Localisation::GetText("shop_title"), "Laden");
    EXPECT_FALSE(Localisation::GetText("level"));
    // A missing or invalid table keeps the current one.
    EXPECT_FALSE(Localisation::SetLanguage("fr"));
    EXPECT_FALSE(Localisation::SetLanguage("bad"));
    EXPECT_FALSE(Localisation::LoadTable("x", "{\"a\": "));
    EXPECT_EQ(Localisation::Language(), "de");
    EXPECT_EQ(t.log.Count(base::LogLevel::Warning), 3);
}

}  // namespace
