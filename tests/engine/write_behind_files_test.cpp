#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/write_behind_files.h"
#include "tests/support/temp_files.h"

namespace {

/// A real folder whose whole-file writes are counted and, while it is closed, held at their start
/// when they come from another thread than the test's: the writing thread can be stopped mid-write.
class HeldFiles : public test::TempFiles {
public:
    bool WriteFileAtomic(const std::string& path, const std::string& bytes) override {
        std::unique_lock lock(mutex);
        writes.push_back(bytes);
        changed.notify_all();
        if (std::this_thread::get_id() != testThread) changed.wait(lock, [this] { return open; });
        if (refuse) return false;
        lock.unlock();
        return TempFiles::WriteFileAtomic(path, bytes);
    }
    void WaitForWrites(std::size_t count) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return writes.size() >= count; });
    }
    void Open() {
        const std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    std::vector<std::string> Writes() {
        const std::lock_guard lock(mutex);
        return writes;
    }
    std::string Data(const std::string& name) { return PersistentDataPath() + "/" + name; }

    bool open = false;
    bool refuse = false;

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> writes;
    const std::thread::id testThread = std::this_thread::get_id();
};

/// What the writers heard, in the order they heard it, each with the thread it was heard on.
struct Heard {
    std::vector<std::string> calls;
    bool allOnTestThread = true;
    std::function<void(bool)> For(std::string what) {
        return [this, what](bool written) {
            calls.push_back(what + (written ? ":written" : ":failed"));
            allOnTestThread = allOnTestThread && std::this_thread::get_id() == testThread;
        };
    }
    const std::thread::id testThread = std::this_thread::get_id();
};

TEST(WriteBehindFiles, ANewerWriteOfAPathReplacesOneWaitingAndNeverLandsBeforeIt) {
    HeldFiles disk;
    Heard heard;
    engine::WriteBehindFiles files(disk);
    files.WriteFileLater(disk.Data("a"), "a1", heard.For("a1"));
    disk.WaitForWrites(1);  // a1 is being written, and held there
    files.WriteFileLater(disk.Data("a"), "a2", heard.For("a2"));
    files.WriteFileLater("b", "b1", heard.For("b1"));  // relative to the data folder
    files.WriteFileLater(disk.Data("a"), "a3", heard.For("a3"));
    files.WriteFileLater(disk.Data("c"), "c1", heard.For("c1"));
    // Written at once, in place of the c1 that waits: c1 is never written after it.
    EXPECT_TRUE(files.WriteFileAtomic(disk.Data("c"), "c2"));
    EXPECT_EQ(files.Waiting(), 3);
    EXPECT_TRUE(heard.calls.empty());

    disk.Open();
    files.FinishWrites();
    EXPECT_EQ(disk.Writes(), (std::vector<std::string>{"a1", "c2", "a3", "b1"}));
    EXPECT_EQ(disk.ReadFile(disk.Data("a")), "a3");
    EXPECT_EQ(disk.ReadFile(disk.Data("b")), "b1");
    EXPECT_EQ(disk.ReadFile(disk.Data("c")), "c2");
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"c1:written", "a1:written", "a2:written", "a3:written",
                                                     "b1:written"}));
    EXPECT_TRUE(heard.allOnTestThread);
    EXPECT_EQ(files.Waiting(), 0);
}

TEST(WriteBehindFiles, ReadsSeeTheBytesOfWritesNotYetOnDisk) {
    HeldFiles disk;
    disk.Put("data/a", "on disk");
    disk.Put("data/old/x", "x");
    engine::WriteBehindFiles files(disk);
    files.WriteFileLater(disk.Data("a"), "first", {});
    disk.WaitForWrites(1);
    files.WriteFileLater(disk.Data("a"), "newest", {});
    files.WriteFileLater(disk.Data("new/deep/b"), "bee", {});

    EXPECT_EQ(files.ReadFile(disk.Data("a")), "newest");
    EXPECT_EQ(files.ReadFile("a"), "newest");
    EXPECT_EQ(files.FileSize(disk.Data("a")), 6);
    EXPECT_EQ(files.ReadFile(disk.Data("new/deep/b")), "bee");
    EXPECT_TRUE(files.Exists(disk.Data("new/deep/b")));
    EXPECT_TRUE(files.Exists(disk.Data("new")));
    EXPECT_TRUE(files.IsDirectory(disk.Data("new/deep")));
    EXPECT_FALSE(files.IsDirectory(disk.Data("new/deep/b")));
    EXPECT_EQ(files.List(disk.PersistentDataPath()), (std::vector<std::string>{"a", "new", "old"}));
    EXPECT_EQ(files.List(disk.Data("new/deep")), (std::vector<std::string>{"b"}));
    // Walked entry by entry, a name on the disk and waiting to be written again comes once.
    std::vector<std::string> walked;
    files.ForEachEntry(disk.PersistentDataPath(), [&walked](std::string_view name) { walked.emplace_back(name); });
    std::sort(walked.begin(), walked.end());
    EXPECT_EQ(walked, (std::vector<std::string>{"a", "new", "old"}));
    EXPECT_FALSE(disk.Exists(disk.Data("new/deep/b")));

    disk.Open();
    files.FinishWrites();
    EXPECT_EQ(files.ReadFile(disk.Data("a")), "newest");
    EXPECT_EQ(disk.ReadFile(disk.Data("new/deep/b")), "bee");
}

TEST(WriteBehindFiles, AFailedWriteIsHeardOnTheThreadThatDeliversAndTheFileKeepsWhatItHeld) {
    HeldFiles disk;
    disk.Put("data/save", "old");
    disk.open = true;
    disk.refuse = true;
    Heard heard;
    engine::WriteBehindFiles files(disk);
    files.WriteFileLater(disk.Data("save"), "new", heard.For("save"));
    files.WriteFileLater(disk.Data("other"), "new", heard.For("other"));
    disk.WaitForWrites(2);
    // Heard only when delivered: never from the writing thread, never in the middle of something else.
    EXPECT_TRUE(heard.calls.empty());
    files.FinishWrites();
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"save:failed", "other:failed"}));
    EXPECT_TRUE(heard.allOnTestThread);
    EXPECT_EQ(files.ReadFile(disk.Data("save")), "old");
    EXPECT_FALSE(files.Exists(disk.Data("other")));

    disk.refuse = false;
    files.WriteFileLater(disk.Data("save"), "newer", heard.For("again"));
    files.FinishWrites();
    EXPECT_EQ(heard.calls.back(), "again:written");
    EXPECT_EQ(disk.ReadFile(disk.Data("save")), "newer");
}

TEST(WriteBehindFiles, ChangesToAPathWaitForItsWritesAndTheLastIsDoneAtTheEnd) {
    HeldFiles disk;
    {
        engine::WriteBehindFiles files(disk);
        files.WriteFileLater(disk.Data("gone/x"), "x", {});
        files.WriteFileLater(disk.Data("from"), "moved", {});
        files.WriteFileLater(disk.Data("log"), "one ", {});
        files.WriteFileLater(disk.Data("last"), "kept", {});
        disk.WaitForWrites(1);
        // Released just before the changes that must come after the writes: none of those is on disk yet.
        disk.Open();
        EXPECT_TRUE(files.Remove(disk.Data("gone")));
        EXPECT_TRUE(files.Rename(disk.Data("from"), disk.Data("to")));
        EXPECT_TRUE(files.AppendFile(disk.Data("log"), "two"));
    }
    EXPECT_FALSE(disk.Exists(disk.Data("gone/x")));
    EXPECT_FALSE(disk.Exists(disk.Data("from")));
    EXPECT_EQ(disk.ReadFile(disk.Data("to")), "moved");
    EXPECT_EQ(disk.ReadFile(disk.Data("log")), "one two");
    EXPECT_EQ(disk.ReadFile(disk.Data("last")), "kept");
}

}  // namespace
