/*
 * Breaks the storage at a chosen operation, or fills the disk, and checks what is left in the save
 * and preferences files. The central helper repeats one save with the fault moved along by one
 * operation until a save gets through, so the points of failure are covered in turn for both the
 * current and the legacy service. At each of them the old or the new document must survive whole,
 * or a damaged one its exact bytes, and later saves must catch up.
 */
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "framework/saves/save_manager_legacy.h"
#include "tests/framework/faulty_files.h"
#include "tests/framework/save_fixture.h"

namespace {

using savetest::FaultyFiles;
using savetest::kNew;
using savetest::kOld;
using savetest::OverFiles;
using savetest::SaveApp;
using savetest::TutorialProgress;

// Cut off in the middle of a key, so it can't be parsed.
const std::string kDamaged = R"({"tutorial-progress":{"tutorial)";

/// The file on disk after a save from step 1 to step 2 fails at each operation in turn. Returns
/// how many operations the first failure-free save took.
template <typename Check>
int FailEachOperationInTurn(const std::string& before, bool crash, bool legacy, Check check) {
    // Each round builds a new app over a fresh copy of the starting file, so no damage carries
    // over. The bound of 50 ends the loop if no save ever gets through.
    for (int failAt = 1; failAt < 50; ++failAt) {
        FaultyFiles* faulty = nullptr;
        SaveApp s(OverFiles(faulty));
        s.t.files.Put("data/save.json", before);
        auto& tutorial = s.Make<TutorialProgress>();
        Vexmoor::Saves::ISaveService* saves = nullptr;
        if (legacy) {
            engine::Object* object = engine::Object::Create("SaveManager");
            saves = object->AddComponent<Vexmoor::Saves::SaveManagerLegacy>();
            // The legacy manager is a component, so it gets a frame before it is used.
            s.t.Step();
        } else {
            saves = &s.Start();
        }
        saves->RegisterAndLoad("tutorial-progress", tutorial);
        tutorial.step = 2;
        // Armed after loading, so the count begins with the first operation of the save itself.
        faulty->Arm(failAt, crash);
        saves->Save(true);
        // If the save needed fewer operations than failAt, the fault was not reached and the save
        // ran to its end.
        const bool completed = !faulty->failed;
        faulty->armed = false;
        const auto names = s.t.files.List(s.t.files.PersistentDataPath());
        check(failAt, s.t.files.ReadFile(s.t.files.PersistentDataPath() + "/save.json"), names, s.t);
        // The first round without a failure ends the search. If a save takes five operations,
        // rounds 1 to 5 fail and round 6 gets through, so 6 is returned.
        if (completed) return failAt;
    }
    ADD_FAILURE() << "no save completed";
    return 0;
}

TEST(SaveFaults, ASaveFailingOrInterruptedAtAnyStepLeavesTheOldOrTheNewDocument) {
    for (const bool legacy : {false, true}) {
        for (const bool crash : {false, true}) {
            const int steps = FailEachOperationInTurn(
                kOld, crash, legacy,
                [&](int failAt, const std::optional<std::string>& file, const std::vector<std::string>&, test::TestApp&) {
                    // The file must exist at every point of failure: a save that removed the old
                    // file before the new one was in place would be caught here.
                    ASSERT_TRUE(file) << "failing at " << failAt;
                    EXPECT_TRUE(*file == kOld || *file == kNew) << "failing at " << failAt << ": " << *file;
                });
            // Checked for damage, then written in four steps; so each of them was failed once.
            EXPECT_GE(steps, 6) << "legacy " << legacy << " crash " << crash;
        }
    }
}

TEST(SaveFaults, ADamagedFileIsNeverLostWhateverStepFails) {
    for (const bool crash : {false, true}) {
        FailEachOperationInTurn(
            kDamaged, crash, false,
            [&](int failAt, const std::optional<std::string>& file, const std::vector<std::string>& names,
                test::TestApp& t) {
                // The damaged text counts as kept if it is still in place, or if one of the files
                // set aside holds exactly the same bytes. A missing file compares unequal, so then
                // a copy is required.
                bool kept = file == kDamaged;
                for (const auto& name : names) {
                    if (name.starts_with("save.json.damaged-")) {
                        kept = kept || t.files.ReadFile(t.files.PersistentDataPath() + "/" + name) == kDamaged;
                    }
                }
                EXPECT_TRUE(kept) << "failing at " << failAt;
                // The file may be missing here, unlike in the test above, as the damaged one can
                // have been set aside before the new one was written. If it is there, it must be
                // one of the two whole texts.
                if (file) {
                    EXPECT_TRUE(*file == kDamaged || *file == kNew) << "failing at " << failAt;
                }
            });
    }
}

TEST(SaveFaults, AFailedWriteIsWrittenByTheNextSave) {
    FaultyFiles* faulty = nullptr;
    SaveApp s(OverFiles(faulty));
    s.t.files.Put("data/save.json", kOld);
    auto& service = s.Start();
    auto& tutorial = s.Make<TutorialProgress>();
    service.RegisterAndLoad("tutorial-progress", tutorial);
    tutorial.step = 2;
    faulty->Arm(1, true);
    service.Save(false);
    s.t.StepSeconds(1);
    EXPECT_EQ(s.SaveFile(), kOld);
    EXPECT_TRUE(s.t.log.Contains("did not keep the save"));
    faulty->armed = false;
    // Neither the step nor the request is repeated. The pause alone must write the document, so
    // the service has to remember that the last one did not reach the disk.
    s.t.app->SetPaused(true);
    EXPECT_EQ(s.SaveFile(), kNew);
}

TEST(SaveFaults, PreferencesWrittenOverAFailingDiskKeepTheOldOrTheNewFile) {
    // A run that could not read the file must not write its own few keys over the others.
    const std::string old = R"({"ints":{"VERSION_TOS":1,"sessionsCount":4},"floats":{},"texts":{}})";
    const std::string changed = R"({"ints":{"VERSION_TOS":2,"sessionsCount":4},"floats":{},"texts":{}})";
    for (const bool crash : {false, true}) {
        bool completed = false;
        for (int failAt = 1; failAt < 50 && !completed; ++failAt) {
            FaultyFiles* faulty = nullptr;
            SaveApp s(OverFiles(faulty));
            const std::string path = s.t.files.PersistentDataPath() + "/prefs.json";
            s.t.files.Put("data/prefs.json", old);
            // Armed before the preferences are first used, so reading the file is among the
            // operations that fail, and not just writing it.
            faulty->Arm(failAt, crash);
            engine::Prefs::SetInt("VERSION_TOS", 2);
            engine::Prefs::Save();
            completed = !faulty->failed;
            faulty->armed = false;
            const auto file = s.t.files.ReadFile(path);
            ASSERT_TRUE(file) << "failing at " << failAt;
            EXPECT_TRUE(*file == old || *file == changed) << "failing at " << failAt << ": " << *file;
            for (const auto& name : s.t.files.List(s.t.files.PersistentDataPath())) {
                // A file that could not be read is not a damaged one, so it must not be set aside
                // as such.
                EXPECT_FALSE(name.starts_with("prefs.json.damaged")) << "failing at " << failAt;
            }
        }
        EXPECT_TRUE(completed) << "crash " << crash;
    }
}

TEST(SaveFaults, OnAFullDiskTheGamePlaysOnTellsItOnceAndWritesWhenThereIsRoomAgain) {
    FaultyFiles* faulty = nullptr;
    SaveApp s(OverFiles(faulty));
    s.t.files.Put("data/save.json", kOld);
    s.t.files.Put("data/prefs.json", R"({"ints":{"sessionsCount":1},"floats":{},"texts":{}})");
    auto& service = s.Start();
    auto& tutorial = s.Make<TutorialProgress>();
    service.RegisterAndLoad("tutorial-progress", tutorial);
    // Reads the preferences while the disk still works, so the trouble that follows concerns
    // writing alone.
    engine::Prefs::GetInt("sessionsCount");
    s.t.log.Clear();
    faulty->full = true;
    // Both the save and the preferences change in each round, so there are 120 failing attempts
    // for each of them, spread over a minute of play.
    for (int change = 0; change < 120; ++change) {
        tutorial.step = 2 + change % 2;
        service.Save(false);
        engine::Prefs::SetInt("sessionsCount", change);
        engine::Prefs::Save();
        s.t.Step();
        s.t.StepSeconds(0.5);
    }
    EXPECT_EQ(s.SaveFile(), kOld);
    EXPECT_EQ(s.t.files.ReadFile(s.t.files.PersistentDataPath() + "/prefs.json"),
              R"({"ints":{"sessionsCount":1},"floats":{},"texts":{}})");
    const auto errors = s.t.log.Lines(base::LogLevel::Error);
    // Two errors and one warning for all those attempts, so a full disk does not flood the log.
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_EQ(s.t.log.Count(base::LogLevel::Warning), 1);
    // The last round has change = 119, which is odd, so the step is 2 + 1 = 3: the failing saves
    // did not undo progress in memory.
    EXPECT_EQ(tutorial.step, 3);

    faulty->full = false;
    // Step 2 is set again because kNew is the document for that step.
    tutorial.step = 2;
    service.Save(false);
    s.t.StepSeconds(1);
    EXPECT_EQ(s.SaveFile(), kNew);
    EXPECT_TRUE(s.t.log.Contains("SaveService: saving works again"));
    // Nothing was set since the failures, so the result tells that the preferences can be saved
    // again without a new change.
    EXPECT_TRUE(engine::Prefs::Save());
}

}  // namespace
