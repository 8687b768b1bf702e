/*
 * Runs the command line and settings parsers on literal input and checks both outcomes. Good input
 * must fill the optional result, and bad input must leave it empty with an error that fits on one
 * line. The command line tests go through a helper that supplies the program name, while the
 * settings tests pass JSON text and a file name straight to the parser.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

ParsedCommandLine Parse(std::vector<const char*> args) {
    // The parser takes an argv-style array, so the program name must fill slot 0. It goes in
    // before data() is read, because inserting can move the vector's storage.
    args.insert(args.begin(), "glyphweave");
    return ParseCommandLine(static_cast<int>(args.size()), args.data(), "glyphweave", "1.2.3");
}

TEST(CommandLine, ReadsEveryOptionAndRefusesBadOnesInOneLine) {
    const auto ok = Parse({"--data-dir", "/tmp/x", "--size", "720x1280", "--seed", "7", "--offline", "--developer"});
    ASSERT_TRUE(ok.options);
    EXPECT_EQ(ok.options->dataDir, "/tmp/x");
    EXPECT_EQ(ok.options->width, 720);
    EXPECT_EQ(ok.options->height, 1280);
    EXPECT_EQ(ok.options->seed, 7u);
    EXPECT_TRUE(ok.options->offline && ok.options->developer);

    // Sizes fail for a missing height, for 10x10 despite its valid form, and for a third number. A
    // failure prints just bad[0], so the three size cases look alike there.
    for (const auto& bad : std::vector<std::vector<const char*>>{
             {"--size", "720"}, {"--size", "10x10"}, {"--size", "720x1280x3"}, {"--seed", "minus"}, {"--nope"}, {"stray"}}) {
        const auto result = Parse(bad);
        EXPECT_FALSE(result.options) << bad[0];
        EXPECT_NE(result.exitCode, 0);
        EXPECT_EQ(result.message.find('\n'), std::string::npos) << result.message;
    }
    EXPECT_EQ(Parse({"--version"}).message, "glyphweave 1.2.3");
    EXPECT_EQ(Parse({"--help"}).exitCode, 0);
}

TEST(SettingsFile, EveryKeyIsOptionalAndMistakesAreNamed) {
    EXPECT_TRUE(ParseSettings("{}", "s.json").settings);
    // The remoteConfig value is itself JSON kept as escaped text; a real object in that place is
    // refused below.
    const auto full = ParseSettings(R"({"dataLake": {"collectUrl": "https://c", "hashSecret": "k"},
        "metricsHost": "m", "caFile": "/ca.pem", "remoteConfig": {"PopupsManager": "{\"ControlTimeScale\":true}"},
        "appsFlyer": {"devKey": "d", "googlePublicKey": "g"},
        "ads": {"sdkKey": "key", "rewardedUnitId": "r"}, "offerWall": {"appId": "a", "securityToken": "t"}})",
                                    "s.json");
    ASSERT_TRUE(full.settings);
    EXPECT_EQ(full.settings->dataLake.collectUrl, "https://c");
    EXPECT_EQ(full.settings->remoteConfig.at(0).first, "PopupsManager");
    EXPECT_EQ(full.settings->appsFlyer.googlePublicKey, "g");
    EXPECT_EQ(full.settings->ads.sdkKey, "key");
    EXPECT_EQ(full.settings->ads.rewardedUnitId, "r");
    EXPECT_EQ(full.settings->ads.bannerUnitId, "");
    EXPECT_EQ(full.settings->offerWall.appId, "a");
    EXPECT_EQ(full.settings->offerWall.securityToken, "t");

    // Each text is paired with a fragment its error must contain. Key names are case-sensitive,
    // and a nested key is reported by its dotted path, as in dataLake.collectURL.
    const std::pair<const char*, const char*> bad[] = {
        {"{", "s.json:1:"},
        {R"({"metricshost": "m"})", "unknown key \"metricshost\""},
        {R"({"dataLake": {"collectURL": "x"}})", "unknown key \"dataLake.collectURL\""},
        {R"({"caFile": 3})", "\"caFile\" must be a text"},
        {R"({"appsFlyer": {"devkey": "x"}})", "unknown key \"appsFlyer.devkey\""},
        {R"({"ads": {"sdkkey": "x"}})", "unknown key \"ads.sdkkey\""},
        {R"({"ads": "x"})", "\"ads\" must be an object"},
        {R"({"offerWall": {"token": "x"}})", "unknown key \"offerWall.token\""},
        {R"({"remoteConfig": {"a": {}}})", "\"remoteConfig.a\" must be a text"},
        {"[]", "expected a JSON object"},
    };
    for (const auto& [text, expected] : bad) {
        const auto result = ParseSettings(text, "s.json");
        EXPECT_FALSE(result.settings) << text;
        EXPECT_NE(result.error.find(expected), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace app
