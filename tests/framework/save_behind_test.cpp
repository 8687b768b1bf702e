/*
 * Tests saving when files are written off the frame's thread. FilesBehind puts the write-behind
 * storage over a disk that can be made full, and the tests change the tutorial's step, let a save
 * fall due and look at the files and the log. A pause or quit must not return before pending
 * writes are finished or their failure is logged, and a lasting failure must be told once.
 */
#include <gtest/gtest.h>

#include "engine/files/write_behind_files.h"
#include "engine/prefs/prefs.h"
#include "tests/framework/faulty_files.h"
#include "tests/framework/save_fixture.h"

namespace {

using savetest::FaultyFiles;
using savetest::kNew;
using savetest::kOld;
using savetest::OverFiles;
using savetest::SaveApp;
using savetest::TutorialProgress;

// The document expected on disk once step 3 has been saved, next to the fixture's kOld and kNew.
const std::string kNewer = R"({"tutorial-progress":{"tutorial-progress":"%7b%22tutorials%22%3a%5b%5d%2c%22step%22%3a3%7d"}})";

// Holds the disk in a base class, so that it is built before WriteBehindFiles, which is given a
// reference to it, and destroyed after it. As a plain member of FilesBehind it would come into
// being too late and go too early.
struct FaultyDisk {
    explicit FaultyDisk(test::TempFiles& folder) : disk(folder) {}
    FaultyFiles disk;
};

/// The storage as the game has it, writing off the frame's thread, over a disk that can be made full.
struct FilesBehind : private FaultyDisk, public engine::WriteBehindFiles {
    explicit FilesBehind(test::TempFiles& folder) : FaultyDisk(folder), WriteBehindFiles(disk) {}
    void SetFull(bool full) { disk.full = full; }
};

TEST(SaveBehind, PauseAndQuitReturnWithTheSaveOnDiskOrItsFailureTold) {
    for (const bool quit : {false, true}) {
        for (const bool full : {false, true}) {
            SCOPED_TRACE(std::string(quit ? "quit" : "pause") + (full ? ", full disk" : ""));
            FilesBehind* files = nullptr;
            SaveApp s(OverFiles(files));
            s.t.files.Put("data/save.json", kOld);
            const std::string prefsPath = s.t.files.PersistentDataPath() + "/prefs.json";
            auto& service = s.Start();
            auto& tutorial = s.Make<TutorialProgress>();
            service.RegisterAndLoad("tutorial-progress", tutorial);
            // Made full after loading, so the old save is read normally and the fault meets the
            // writing alone.
            files->SetFull(full);
            tutorial.step = 2;
            service.Save(false);  // due in half a second; the pause or the quit comes first
            // Changed without a call to Prefs::Save, so the pause or the quit has to write the
            // preferences as well.
            engine::Prefs::SetInt("sessionsCount", 7);
            if (quit) {
                s.t.Quit();
            } else {
                s.t.app->SetPaused(true);
            }
            // No frame ran since: whatever is on disk or told was finished by the call itself.
            EXPECT_EQ(files->Waiting(), 0);
            if (full) {
                // A full disk must leave the old save as it was, and no partly written preferences
                // file where there was none.
                EXPECT_EQ(s.SaveFile(), kOld);
                EXPECT_FALSE(s.t.files.Exists(prefsPath));
                EXPECT_TRUE(s.t.log.Contains("SaveFile: could not write"));
                EXPECT_TRUE(s.t.log.Contains("did not keep the save; the game goes on"));
                EXPECT_TRUE(s.t.log.Contains("Prefs: can't write"));
            } else {
                EXPECT_EQ(s.SaveFile(), kNew);
                // A save that goes through keeps the document it replaced as the backup.
                EXPECT_EQ(s.t.files.ReadFile(s.t.files.PersistentDataPath() + "/save.json.bak"), kOld);
                EXPECT_EQ(s.t.files.ReadFile(prefsPath), R"({"ints":{"sessionsCount":7},"floats":{},"texts":{}})");
                EXPECT_EQ(s.t.log.Count(base::LogLevel::Error), 0) << ::testing::PrintToString(s.t.log.Lines());
            }
        }
    }
}

TEST(SaveBehind, AFailureIsToldOnceAndTheNextSaveThatGoesThroughSaysSo) {
    FilesBehind* files = nullptr;
    SaveApp s(OverFiles(files));
    s.t.files.Put("data/save.json", kOld);
    auto& service = s.Start();
    auto& tutorial = s.Make<TutorialProgress>();
    service.RegisterAndLoad("tutorial-progress", tutorial);
    s.t.log.Clear();
    files->SetFull(true);
    // The step alternates between 2 and 3, so every round has a changed document to write. 0.6
    // seconds take it past the delay of half a second, and FinishWrites makes sure the failure has
    // happened before the next round.
    for (int change = 0; change < 10; ++change) {
        tutorial.step = 2 + change % 2;
        service.Save(false);
        s.t.StepSeconds(0.6);
        files->FinishWrites();
    }
    EXPECT_EQ(s.SaveFile(), kOld);
    // Ten failed saves, one error: repeats of the same trouble stay out of the log.
    EXPECT_EQ(s.t.log.Count(base::LogLevel::Error), 1) << ::testing::PrintToString(s.t.log.Lines());
    files->SetFull(false);
    tutorial.step = 3;
    service.Save(false);
    s.t.StepSeconds(0.6);
    // The pause waits for the write to finish, so the file can be read right after it.
    s.t.app->SetPaused(true);
    EXPECT_EQ(s.SaveFile(), kNewer);
    EXPECT_TRUE(s.t.log.Contains("SaveService: saving works again"));
}

}  // namespace
