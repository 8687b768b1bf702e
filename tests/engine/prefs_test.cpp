/*
 * Runs Prefs through several launches of an application and checks what survives in its stored
 * file. The fixture owns a file system held in memory, and Start builds a new application on it,
 * so Start, Quit, Start plays two launches that share the same files. Prefs is called through
 * static functions that act on the application alive at that moment, which is why its calls sit
 * between Start and Quit. The last two tests leave the fixture out: one runs with no file system,
 * the other with the test application's own files and a pause event.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/prefs/prefs.h"
#include "tests/support/test_app.h"

namespace {

using engine::Prefs;

/// Files in memory, under one persistent folder.
class MemoryFileSystem : public platform::IFileSystem {
public:
    std::map<std::string, std::string> files;
    // When set, WriteFileAtomic returns false before touching files or the count, so the old
    // contents stay whole, as a failed atomic write leaves them.
    bool failWrites = false;
    // Counts successful WriteFileAtomic calls; appends, renames and removals leave it alone.
    int writes = 0;

    std::string PersistentDataPath() override { return "/data"; }
    std::string TemporaryCachePath() override { return "/cache"; }
    std::string AssetPath() override { return "/assets"; }
    std::optional<std::string> ReadFile(const std::string& path) override {
        const auto found = files.find(path);
        if (found == files.end()) return std::nullopt;
        return found->second;
    }
    bool WriteFileAtomic(const std::string& path, const std::string& bytes) override {
        if (failWrites) return false;
        ++writes;
        files[path] = bytes;
        return true;
    }
    // Indexing the map creates a missing path as an empty file, so appending also creates.
    bool AppendFile(const std::string& path, const std::string& bytes) override {
        files[path] += bytes;
        return true;
    }
    bool Exists(const std::string& path) override { return files.contains(path); }
    bool IsDirectory(const std::string&) override { return false; }
    bool Remove(const std::string& path) override { return files.erase(path) > 0; }
    // A missing source fails without touching the target; an existing target is replaced.
    bool Rename(const std::string& from, const std::string& to) override {
        const auto found = files.find(from);
        if (found == files.end()) return false;
        files[to] = found->second;
        files.erase(from);
        return true;
    }
    bool CreateDirectories(const std::string&) override { return true; }
    std::vector<std::string> List(const std::string&) override { return {}; }
    std::optional<std::int64_t> FileSize(const std::string& path) override {
        const auto found = files.find(path);
        if (found == files.end()) return std::nullopt;
        return static_cast<std::int64_t>(found->second.size());
    }
};

struct PrefsTest : ::testing::Test {
    MemoryFileSystem fs;  // outlives each application
    // Declared after fs and so destroyed before it: the application may write its prefs through
    // the pointer to fs while it ends.
    std::unique_ptr<test::TestApp> t;
    // The previous run ends first, so its last write lands before the new run reads. The
    // application that TestApp brings is dropped and built again once the platform points at fs;
    // resetting it beforehand keeps two applications from being alive together.
    void Start() {
        t.reset();
        t = std::make_unique<test::TestApp>();
        t->platform.files = &fs;
        t->app.reset();
        t->app = std::make_unique<engine::Application>(t->platform);
    }
    void Quit() { t.reset(); }
};

TEST_F(PrefsTest, ValuesRoundTripThroughSaveAndThroughQuitting) {
    Start();
    Prefs::SetInt("settingMusic", 1);
    Prefs::SetFloat("volume", 0.3f);
    // The quotes and the line break must be escaped in the JSON, or the file would not read back.
    Prefs::SetString("VDLSDK_USER_ID", "user \"7\"\n");
    Prefs::SetInt("gone", 5);
    Prefs::DeleteKey("gone");
    EXPECT_TRUE(Prefs::Save());
    EXPECT_TRUE(fs.files.contains("/data/prefs.json"));
    Prefs::SetInt("sessionsCount", 12);  // unsaved: written when the application ends
    Quit();

    Start();
    EXPECT_EQ(Prefs::GetInt("settingMusic"), 1);
    // Compared exactly, not nearly: the written text must carry enough digits to give back the
    // same float.
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.3f);
    EXPECT_EQ(Prefs::GetString("VDLSDK_USER_ID"), "user \"7\"\n");
    EXPECT_EQ(Prefs::GetInt("sessionsCount"), 12);
    EXPECT_FALSE(Prefs::HasKey("gone"));
    // Reading a key as another kind gives the fallback; setting it as another kind replaces it.
    EXPECT_EQ(Prefs::GetInt("volume", -1), -1);
    EXPECT_EQ(Prefs::GetString("settingMusic", "none"), "none");
    Prefs::SetString("settingMusic", "x");
    EXPECT_EQ(Prefs::GetInt("settingMusic", 9), 9);
    // There is no Save after this; quitting has to write the emptied store for the next run to
    // find nothing.
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("volume"));
    Quit();
    Start();
    EXPECT_FALSE(Prefs::HasKey("sessionsCount"));
    const int writesBefore = fs.writes;
    Quit();  // nothing changed: nothing written
    EXPECT_EQ(fs.writes, writesBefore);
}

TEST_F(PrefsTest, ADamagedFileIsSetAsideAndTheGameStartsEmpty) {
    const char* damaged[] = {
        "{\"ints\": {\"a\": 1",                  // cut short
        "[1, 2]",                                // not an object
        "{\"ints\": {\"a\": \"text\"}}",         // a value of the wrong kind
        "{\"floats\": 3}",                       // a group that is not an object
        "{\"floats\": {\"a\": 1e39}}",           // beyond a float: it would be written as a text that never reads
        "{\"ints\": {\"a\": 4294967301}}",       // beyond an int: it would read as 5
        "\xff\xfe garbage",
    };
    for (const char* text : damaged) {
        // The set-aside copy of the previous case would otherwise hold the expected name, and this
        // one would get a numbered name.
        fs.files.clear();
        fs.files["/data/prefs.json"] = text;
        Start();
        // Cleared after Start, so the message looked for below must come from HasKey: the file is
        // read at the first use of Prefs.
        t->log.Clear();
        EXPECT_FALSE(Prefs::HasKey("a")) << text;
        EXPECT_TRUE(t->log.Contains("damaged")) << text;
        EXPECT_EQ(fs.files["/data/prefs.json.damaged-20270101-000000"], text);
        EXPECT_FALSE(fs.files.contains("/data/prefs.json"));
        // After the damage a new file must be written under the usual name and be readable by the
        // next run.
        Prefs::SetInt("a", 2);
        Quit();
        Start();
        EXPECT_EQ(Prefs::GetInt("a"), 2);
        Quit();
    }
}

TEST_F(PrefsTest, ASecondDamagedFileIsSetAsideBesideTheFirst) {
    // Both runs see the same clock and so want the same name; the second copy must take the suffix
    // -2 instead of replacing the first.
    for (const char* text : {"{\"ints\": 1", "[2]"}) {
        fs.files["/data/prefs.json"] = text;
        Start();
        EXPECT_FALSE(Prefs::HasKey("ints"));
        Quit();
    }
    EXPECT_EQ(fs.files["/data/prefs.json.damaged-20270101-000000"], "{\"ints\": 1");
    EXPECT_EQ(fs.files["/data/prefs.json.damaged-20270101-000000-2"], "[2]");
}

TEST_F(PrefsTest, AFailedWriteIsReportedAndKeptForTheNextTry) {
    Start();
    // A failed Save must leave the value marked as unsaved. If the mark were cleared, Quit would
    // write nothing and the next run would not find 1.
    fs.failWrites = true;
    Prefs::SetInt("a", 1);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(t->log.Contains("can't write /data/prefs.json"));
    fs.failWrites = false;
    Quit();  // still unsaved, so written now
    Start();
    EXPECT_EQ(Prefs::GetInt("a"), 1);
}

TEST_F(PrefsTest, ASealedStoreIsWrittenAtOnceAndOnlyItsListedKeysChangeAfterwards) {
    Start();
    Prefs::SetInt("sessionsCount", 3);
    Prefs::SetString("VDLSDK_USER_ID", "u1");
    // The list names the keys that stay changeable, and may name one that does not exist yet. No
    // Save comes before the check below, so sealing itself must write.
    Prefs::Seal({"VDLSDK_USER_ID", "VDLSK_FORGOTTEN"});
    EXPECT_NE(fs.files["/data/prefs.json"].find("sessionsCount"), std::string::npos);
    Prefs::SetInt("sessionsCount", 4);
    Prefs::SetInt("trackedMinutes", 1);
    Prefs::DeleteAll();
    Prefs::SetInt("VDLSK_FORGOTTEN", 1);
    EXPECT_EQ(Prefs::GetInt("sessionsCount"), 3);
    EXPECT_FALSE(Prefs::HasKey("trackedMinutes"));
    EXPECT_TRUE(Prefs::HasKey("VDLSK_FORGOTTEN"));
    Prefs::DeleteKey("VDLSDK_USER_ID");
    // Sealing again with no list withdraws the earlier exceptions: the deletion on the next line
    // is refused, and the key is still there in the next run.
    Prefs::Seal();
    Prefs::DeleteKey("VDLSK_FORGOTTEN");
    Quit();

    Start();
    EXPECT_EQ(Prefs::GetInt("sessionsCount"), 3);
    EXPECT_FALSE(Prefs::HasKey("VDLSDK_USER_ID"));
    EXPECT_TRUE(Prefs::HasKey("VDLSK_FORGOTTEN"));
    Prefs::SetInt("sessionsCount", 5);  // a new run is not sealed
    EXPECT_EQ(Prefs::GetInt("sessionsCount"), 5);
}

TEST(PrefsWithoutFiles, WorkInMemory) {
    const platform::Platform bare;  // no file system at all
    engine::Application app(bare);
    Prefs::SetInt("a", 3);
    EXPECT_EQ(Prefs::GetInt("a"), 3);
    // With nowhere to write, Save reports failure while the value stays readable.
    EXPECT_FALSE(Prefs::Save());
}

}  // namespace

namespace {

TEST(PrefsAtPause, AreWrittenWhenTheGameGoesToTheBackground) {
    test::TestApp t;
    // Zero counts as a stored value, so its key must appear in the file.
    engine::Prefs::SetInt("settingMusic", 0);
    EXPECT_FALSE(t.files.Exists("prefs.json"));
    // The event is handled during the next Step, and the write must follow from it without a call
    // to Save.
    t.input.queued.push_back(platform::PauseEvent{true});
    t.Step();
    const auto written = t.files.ReadFile("prefs.json");
    ASSERT_TRUE(written);
    EXPECT_NE(written->find("settingMusic"), std::string::npos);
}

}  // namespace
