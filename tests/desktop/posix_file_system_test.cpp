/*
 * Exercises the file system on real temporary folders, with failures brought about by the
 * operating system itself: a file size limit plays the full disk, and a folder in the way blocks a
 * rename. Relative paths are resolved below the data folder given to the constructor, while
 * absolute ones are used as they are. The limit, the signal handling and the environment variables
 * belong to the whole process, so the tests that change them set them back for those that follow.
 */
#include "desktop/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "base/log.h"
#include "temp_folder.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

/// Runs `write` while no file may grow past `bytes`, as on a disk that fills up on the way.
template <typename Write>
bool WithFileSizeLimit(rlim_t bytes, Write write) {
    // Growing a file past the limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write call returns an error instead, as it would on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so an ordinary user may raise the soft
    // one again afterwards.
    small.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) {
        ADD_FAILURE() << "cannot limit the file size";
        // The callers expect their write to fail, so true makes their own check fail too.
        return true;
    }
    const bool written = write();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);
    return written;
}

TEST(PosixFileSystem, KeepsDataAndCacheBelowTheChosenFolderAndResolvesRelativePaths) {
    TempFolder temp;
    PosixFileSystem files(temp / "data");
    EXPECT_EQ(files.PersistentDataPath(), temp / "data");
    EXPECT_EQ(files.TemporaryCachePath(), temp / "data/cache");
    EXPECT_TRUE(fs::is_directory(temp / "data/cache"));

    // The folder `saves` does not exist yet, so the write has to create it.
    ASSERT_TRUE(files.WriteFileAtomic("saves/save.json", "{}"));
    EXPECT_EQ(files.ReadFile(temp / "data/saves/save.json"), "{}");
    ASSERT_TRUE(files.AppendFile("log.txt", "a"));
    ASSERT_TRUE(files.AppendFile("log.txt", "b"));
    EXPECT_EQ(files.ReadFile("log.txt"), "ab");
    EXPECT_EQ(files.FileSize("log.txt"), 2);
    EXPECT_FALSE(files.ReadFile("missing").has_value());
    EXPECT_FALSE(files.FileSize("missing").has_value());
}

TEST(PosixFileSystem, RemovesOnlyTheTemporaryFilesThatKilledWritesLeft) {
    TempFolder temp;
    PosixFileSystem files(temp / "data");
    // This name carries the id of the running process, so it stands for a write still under way
    // that the clean-up must leave alone.
    const std::string ours = ".tmp-" + std::to_string(::getpid()) + "-0";
    // Two of these names end in `.tmp-<number>-<number>` and are to go, one of them in a
    // subfolder. The rest look similar but have a letter for the first number, no numbers, or just
    // one.
    for (const char* name : {"save.json", "save.json.tmp-12-0", "sandbox/store.json.tmp-4-17", "notes.tmp-a-1",
                             "plain.tmp-", "cache/x.tmp-7"}) {
        ASSERT_TRUE(files.WriteFileAtomic(name, "x"));
    }
    ASSERT_TRUE(files.WriteFileAtomic("save.json" + ours, "being written"));
    EXPECT_EQ(files.RemoveStaleTemporaries(), 2);
    for (const std::string& name : std::vector<std::string>{"save.json", "notes.tmp-a-1", "plain.tmp-", "cache/x.tmp-7", "save.json" + ours}) {
        EXPECT_TRUE(files.Exists(name)) << name;
    }
    EXPECT_FALSE(files.Exists("save.json.tmp-12-0"));
    EXPECT_FALSE(files.Exists("sandbox/store.json.tmp-4-17"));
}

TEST(PosixFileSystem, DefaultsToTheXdgFolders) {
    TempFolder temp;
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const char* oldCache = std::getenv("XDG_CACHE_HOME");
    const std::string savedData = oldData ? oldData : "", savedCache = oldCache ? oldCache : "";
    ::setenv("XDG_DATA_HOME", (temp / "share").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (temp / "cache").c_str(), 1);
    PosixFileSystem files;
    EXPECT_EQ(files.PersistentDataPath(), temp / "share/glyphweave");
    EXPECT_EQ(files.TemporaryCachePath(), temp / "cache/glyphweave");
    // A variable that was not set before is removed again, since setting it to an empty string
    // would not restore the same state.
    oldData ? ::setenv("XDG_DATA_HOME", savedData.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    oldCache ? ::setenv("XDG_CACHE_HOME", savedCache.c_str(), 1) : ::unsetenv("XDG_CACHE_HOME");
}

TEST(PosixFileSystem, AtomicWriteLeavesTheOldFileOrTheNewOneAndNoTemporary) {
    TempFolder temp;
    PosixFileSystem files(temp.path.string());
    ASSERT_TRUE(files.WriteFileAtomic("save.json", "old"));
    ASSERT_TRUE(files.WriteFileAtomic("save.json", "new"));
    EXPECT_EQ(files.ReadFile("save.json"), "new");

    // A disk that fills up halfway: the write fails and the old file stands.
    const bool written = WithFileSizeLimit(16, [&] { return files.WriteFileAtomic("save.json", std::string(4096, 'x')); });
    EXPECT_FALSE(written);
    EXPECT_EQ(files.ReadFile("save.json"), "new");

    // A folder in the way of the rename.
    ASSERT_TRUE(files.CreateDirectories("taken/inside"));
    EXPECT_FALSE(files.WriteFileAtomic("taken", "x"));
    EXPECT_TRUE(files.IsDirectory("taken/inside"));

    // The listing also covers the two failed writes: a temporary file left by either would show up
    // here as a third name.
    EXPECT_EQ(files.List(temp.path.string()), (std::vector<std::string>{"save.json", "taken"}));
}

TEST(PosixFileSystem, AnAppendCutShortByAFullDiskLeavesTheFileAsItWas) {
    TempFolder temp;
    PosixFileSystem files(temp.path.string());
    ASSERT_TRUE(files.AppendFile("events", "12345678"));

    // Room for four more bytes: the write lands in part and fails.
    const bool appended = WithFileSizeLimit(12, [&] { return files.AppendFile("events", "abcdefgh"); });
    EXPECT_FALSE(appended);
    // Eight bytes were there and the limit was 12, so `abcd` could land before the failure. The
    // append must cut the file back to eight bytes, or the retry below would give
    // `12345678abcdabcdefgh`.
    EXPECT_EQ(files.ReadFile("events"), "12345678");

    // Trying again once there is room adds the bytes once.
    ASSERT_TRUE(files.AppendFile("events", "abcdefgh"));
    EXPECT_EQ(files.ReadFile("events"), "12345678abcdefgh");
}

TEST(PosixFileSystem, TellsTheTerminalOnceThatAFileFailsAndOnceThatItIsWrittenAgain) {
    TempFolder temp;
    PosixFileSystem files(temp.path.string());
    std::vector<std::string> told;
    // The sink gathers messages of warning level and above for as long as it lives. Lower levels
    // are dropped so that they do not upset the count.
    const base::ScopedLogSink sink([&](base::LogLevel level, std::string_view text) {
        if (level >= base::LogLevel::Warning) told.emplace_back(text);
    });
    // A folder in the way makes every write of the file fail until it is gone.
    ASSERT_TRUE(files.CreateDirectories("save.json/inside"));
    EXPECT_FALSE(files.WriteFileAtomic("save.json", "x"));
    EXPECT_FALSE(files.WriteFileAtomic("save.json", "x"));
    ASSERT_TRUE(files.Remove("save.json"));
    EXPECT_TRUE(files.WriteFileAtomic("save.json", "x"));
    EXPECT_TRUE(files.WriteFileAtomic("save.json", "y"));
    // Of two failures and two successes, only the first of each is told. The second failure and
    // the second success change nothing and stay silent.
    ASSERT_EQ(told.size(), 2u) << ::testing::PrintToString(told);
    EXPECT_EQ(told[0].rfind("Cannot write ", 0), 0u) << told[0];
    EXPECT_EQ(told[1], (temp.path / "save.json").string() + " is written again");
}

TEST(PosixFileSystem, ListsSortedNamesAndRemovesFoldersWithTheirContents) {
    TempFolder temp;
    PosixFileSystem files(temp.path.string());
    // The names are written out of order to show the sorting. `c/d` makes a subfolder, of which
    // the listing gives `c` but not what is inside.
    for (const char* name : {"b", "a", "c/d"})
        ASSERT_TRUE(files.WriteFileAtomic(std::string("list/") + name, name));
    EXPECT_EQ(files.List("list"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(files.List("nowhere").empty());

    ASSERT_TRUE(files.Rename("list/a", "list/e"));
    EXPECT_EQ(files.ReadFile("list/e"), "a");
    EXPECT_FALSE(files.Exists("list/a"));

    EXPECT_TRUE(files.Remove("list"));
    EXPECT_FALSE(files.Exists("list"));
    EXPECT_FALSE(files.Remove("list"));
}

TEST(PosixFileSystem, FindsTheAssetsFolderAboveAStartingFolder) {
    TempFolder temp;
    fs::create_directories(temp.path / "tree/assets");
    fs::create_directories(temp.path / "tree/build/release/bin");
    // The search climbs from `bin` through `release` and `build` to `tree`, the first folder here
    // that has an `assets` folder.
    EXPECT_EQ(FindAssetsAbove(temp.path / "tree/build/release/bin"), temp.path / "tree/assets");
    fs::create_directories(temp.path / "tree/build/release/bin/assets");
    // The starting folder itself counts, and the nearest match wins over the one higher up.
    EXPECT_EQ(FindAssetsAbove(temp.path / "tree/build/release/bin"), temp.path / "tree/build/release/bin/assets");

    ::setenv("GLYPHWEAVE_ASSETS", (temp / "tree/assets").c_str(), 1);
    // The object is built and asked while the variable is set. Its value decides the asset path,
    // even though the data folder was passed explicitly.
    EXPECT_EQ(PosixFileSystem(temp / "data").AssetPath(), temp / "tree/assets");
    ::unsetenv("GLYPHWEAVE_ASSETS");
}

}  // namespace
}  // namespace desktop
