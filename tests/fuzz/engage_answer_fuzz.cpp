// An engage answer as the data lake's client reads it, and the cache that keeps answers on the
// device: its answer files, its index of times and the file names it keeps keys under.

#include "base/text.h"
#include "datalake/engage.h"
#include "datalake/settings.h"
#include "datalake/value.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr const char* kFolder = "/cache/vdl/engagements/";

void CheckAnswer(const std::string& text) {
    VexmoorDL::Engagement engagement("fuzzed");
    engagement.Raw(text);
    if (!engagement.JSON) fuzz::Fail("an answer read as no map at all");
    const std::string written = VexmoorDL::ToJson(*engagement.JSON);
    VexmoorDL::Engagement again("fuzzed");
    again.Raw(written);
    if (VexmoorDL::ToJson(*again.JSON) != written) fuzz::Fail("an answer changed when read back", written);
}

void CheckFileName(const std::string& key) {
    const std::string name = VexmoorDL::EngageCache::FileNameFor(key);
    // The name stays inside the cache folder and is not the index.
    if (name.empty() != key.empty() || name.find('/') != std::string::npos || name.starts_with(".") || name == "times") {
        fuzz::Fail("a key gives a file name outside the cache's own", name);
    }
    if (VexmoorDL::EngageCache::KeyForFileName(name) != key) fuzz::Fail("a file name does not give its key back", name);
}

/// The keys that the cache holds an answer for: each line's text before its last space.
std::vector<std::string> IndexKeys(const std::string& index) {
    std::vector<std::string> keys;
    for (const auto& line : base::Split(index, '\n')) {
        const auto space = line.rfind(' ');
        if (space != std::string::npos && space > 0) keys.push_back(line.substr(0, space));
    }
    return keys;
}

void CheckCache(const std::string& text) {
    fuzz::App app(false);
    const std::vector<std::string> keys = IndexKeys(text);
    app.files.Put(std::string(kFolder) + "times", text);
    for (const auto& key : keys) app.files.Put(kFolder + VexmoorDL::EngageCache::FileNameFor(key), text);
    const VexmoorDL::Settings settings;
    std::vector<std::optional<std::string>> answers;
    {
        VexmoorDL::EngageCache cache(settings);
        for (const auto& key : keys) {
            const auto at = key.rfind('@');
            answers.push_back(at == std::string::npos ? std::nullopt : cache.Get(key.substr(0, at), key.substr(at + 1)));
        }
        cache.Save();
    }
    VexmoorDL::EngageCache reopened(settings);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto at = keys[i].rfind('@');
        if (at == std::string::npos) continue;
        if (reopened.Get(keys[i].substr(0, at), keys[i].substr(at + 1)) != answers[i]) {
            fuzz::Fail("a cached answer changed when the cache was saved and read again", keys[i]);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    CheckAnswer(text);
    CheckFileName(text.substr(0, text.find('\n')));
    CheckCache(text);
    return 0;
}
