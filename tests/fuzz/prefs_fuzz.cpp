// The preferences file, as the first use of the preferences reads it at start.

#include "engine/prefs/prefs.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr const char* kPath = "/data/prefs.json";

/// What the preferences write of themselves after starting over the given file.
std::optional<std::string> WrittenAfterStartingOver(const std::string& stored) {
    fuzz::App app(false);
    app.files.Put(kPath, stored);
    engine::Prefs::HasKey("settingMusic");
    const bool setAside = !app.files.Exists(kPath);
    if (setAside) return std::nullopt;
    if (!engine::Prefs::Save()) fuzz::Fail("the preferences could not be written");
    return app.files.ReadFile(kPath);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto written = WrittenAfterStartingOver(fuzz::Text(data, size));
    if (!written) return 0;
    // What was accepted and written reads back, and is written again the same.
    const auto again = WrittenAfterStartingOver(*written);
    if (!again) fuzz::Fail("the preferences' own file was set aside as damaged", *written);
    if (*again != *written) fuzz::Fail("the preferences changed when read back", *written + "\n  " + *again);
    return 0;
}
