/*
 * Turns the command line and the JSON settings text into plain structs, checking both strictly.
 * Both parsers fill local values and hand them over only when everything was accepted, so a caller
 * sees either a complete result or a message, not a half-read one. Reading stops at the first
 * mistake. Neither parser prints or opens the settings file; that is left to the caller.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace app {
namespace {

// Splits at the first 'x' and needs each half to be used up by stoi: in "72ax100" stoi reads 2
// characters of 3, so the text is refused. An empty half or a number too big for int makes stoi
// throw, which also counts as a refusal. The outputs may already be written when this returns
// false, so use them only on success.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        std::size_t used = 0;
        width = std::stoi(text.substr(0, x), &used);
        if (used != x) return false;
        const std::string rest = text.substr(x + 1);
        height = std::stoi(rest, &used);
        if (used != rest.size()) return false;
    } catch (const std::exception&) {
        return false;
    }
    return width >= 200 && height >= 200 && width <= 16384 && height <= 16384;
}

/// Reads the string members of an object; anything else is an error naming the key.
bool ReadTexts(const base::Json& object, const std::string& where,
               std::initializer_list<std::pair<const char*, std::string*>> fields, std::string& error) {
    // Walks the keys that are in the file, not the expected fields, so a missing key leaves its
    // field as it was while a misspelt one is reported. Fields read before an error stay written;
    // ParseSettings then drops the whole struct.
    for (const auto& [key, value] : object.Members()) {
        std::string* target = nullptr;
        for (const auto& [name, field] : fields) {
            if (key == name) target = field;
        }
        if (target == nullptr) {
            // `where` already ends in a dot, so a stray key "foo" under "ads." is reported as
            // "ads.foo".
            error = fmt::format("unknown key \"{}{}\"", where, key);
            return false;
        }
        if (!value.IsString()) {
            error = fmt::format("\"{}{}\" must be a text", where, key);
            return false;
        }
        *target = value.AsString();
    }
    return true;
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, const std::string& program,
                                   const std::string& version) {
    CLI::App cli{"Glyphweave, a word-puzzle game.", program};
    cli.set_version_flag("--version", version);
    Options options;
    std::string size;
    std::uint64_t seed = 0;
    // The parser keeps references to these variables and writes them during parse, so they must
    // outlive that call.
    cli.add_option("--data-dir", options.dataDir, "where the save and preferences live")->type_name("DIR");
    cli.add_option("--size", size, "window size, such as 720x1280")->type_name("WxH");
    cli.add_option("--settings", options.settingsFile, "endpoints and keys, as JSON")->type_name("FILE");
    auto* seedOption = cli.add_option("--seed", seed, "fixed random seed")->type_name("N");
    cli.add_flag("--offline", options.offline, "no network");
    cli.add_flag("--developer", options.developer, "a developer build's behaviour");

    ParsedCommandLine result;
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // Help and version requests arrive as exceptions that derive from ParseError, so they must
        // be caught before it. They leave the exit code at 0 and `options` empty, which tells the
        // caller to print the message and stop without a failure.
        result.message = cli.help();
        return result;
    } catch (const CLI::CallForVersion&) {
        result.message = fmt::format("{} {}", program, version);
        return result;
    } catch (const CLI::ParseError& error) {
        result.message = fmt::format("{}: {}", program, error.what());
        result.exitCode = 2;
        return result;
    }
    // Without --size the text stays empty and width and height keep their 0, which stands for a
    // size chosen to fit the display.
    if (!size.empty() && !ParseSize(size, options.width, options.height)) {
        result.message = fmt::format("{}: --size wants WIDTHxHEIGHT in pixels, such as 720x1280, not \"{}\"", program, size);
        result.exitCode = 2;
        return result;
    }
    // The option tests true when it was given, so "--seed 0" sets a seed of 0 while leaving it out
    // keeps the optional empty.
    if (*seedOption) options.seed = seed;
    result.options = options;
    return result;
}

LoadedSettings ParseSettings(const std::string& text, const std::string& fileName) {
    LoadedSettings result;
    base::Json::ParseError parseError;
    const auto json = base::Json::Parse(text, &parseError);
    if (!json) {
        // Gives the position as file:line:column, the form many editors and terminals can jump to.
        result.error = fmt::format("{}:{}:{}: {}", fileName, parseError.line, parseError.column, parseError.message);
        return result;
    }
    if (!json->IsObject()) {
        result.error = fileName + ": expected a JSON object";
        return result;
    }
    Settings settings;
    // Doubles as the failure flag: each branch that finds a mistake sets it and leaves the loop,
    // and the settings are handed over only while it is empty. An empty object therefore succeeds
    // with all defaults.
    std::string error;
    for (const auto& [key, value] : json->Members()) {
        if (key == "dataLake") {
            if (!value.IsObject()) {
                error = "\"dataLake\" must be an object";
                break;
            }
            auto& d = settings.dataLake;
            if (!ReadTexts(value, "dataLake.",
                           {{"collectUrl", &d.collectUrl}, {"engageUrl", &d.engageUrl},
                            {"environmentKeyDev", &d.environmentKeyDev}, {"environmentKeyLive", &d.environmentKeyLive},
                            {"hashSecret", &d.hashSecret}},
                           error)) {
                break;
            }
        } else if (key == "appsFlyer") {
            if (!value.IsObject()) {
                error = "\"appsFlyer\" must be an object";
                break;
            }
            auto& a = settings.appsFlyer;
            if (!ReadTexts(value, "appsFlyer.", {{"devKey", &a.devKey}, {"googlePublicKey", &a.googlePublicKey}}, error)) {
                break;
            }
        } else if (key == "ads") {
            if (!value.IsObject()) {
                error = "\"ads\" must be an object";
                break;
            }
            auto& a = settings.ads;
            if (!ReadTexts(value, "ads.",
                           {{"sdkKey", &a.sdkKey}, {"interstitialUnitId", &a.interstitialUnitId},
                            {"rewardedUnitId", &a.rewardedUnitId}, {"bannerUnitId", &a.bannerUnitId}},
                           error)) {
                break;
            }
        } else if (key == "offerWall") {
            if (!value.IsObject()) {
                error = "\"offerWall\" must be an object";
                break;
            }
            auto& o = settings.offerWall;
            if (!ReadTexts(value, "offerWall.", {{"appId", &o.appId}, {"securityToken", &o.securityToken}}, error)) {
                break;
            }
        } else if (key == "metricsHost" || key == "caFile") {
            if (!value.IsString()) {
                error = fmt::format("\"{}\" must be a text", key);
                break;
            }
            (key == "caFile" ? settings.caFile : settings.metricsHost) = value.AsString();
        } else if (key == "remoteConfig") {
            if (!value.IsObject()) {
                error = "\"remoteConfig\" must be an object of texts";
                break;
            }
            // Variable names are free here, unlike the keys elsewhere in the file, so only the
            // type of each value is checked.
            for (const auto& [name, variable] : value.Members()) {
                if (!variable.IsString()) {
                    error = fmt::format("\"remoteConfig.{}\" must be a text", name);
                    break;
                }
                settings.remoteConfig.emplace_back(name, variable.AsString());
            }
            // The break above leaves only the inner loop; without this test the outer loop would
            // go on and a later mistake could replace the message.
            if (!error.empty()) break;
        } else {
            error = fmt::format("unknown key \"{}\"", key);
            break;
        }
    }
    if (!error.empty()) {
        result.error = fileName + ": " + error;
        return result;
    }
    result.settings = std::move(settings);
    return result;
}

}  // namespace app
