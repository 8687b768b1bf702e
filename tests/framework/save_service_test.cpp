/*
 * Drives the save service through whole runs of a test application and checks what it writes, when
 * it writes and what it falls back to when stored data is bad. Most tests go the same way: put
 * files in the data folder, start the service so that it loads, register records, change them,
 * then force a save or let time, a pause or a quit cause one. Results are read from save.json, its
 * backup and damaged copies, and from the captured log. Records are made through SaveApp so that
 * they outlive the service that writes them. Where a test needs a second run, the files of the
 * first are handed to a new application.
 */
#include <gtest/gtest.h>

#include "base/text.h"
#include "base/url.h"
#include "framework/saves/local_saved_storage.h"
#include "framework/services/service_locator.h"
#include "tests/framework/save_fixture.h"

namespace {

using savetest::SaveApp;
using savetest::SoundRecord;
using savetest::TutorialProgress;
using savetest::WalletRecord;
using Vexmoor::Saves::ISaveService;
using Vexmoor::Saves::SaveService;

/// The example's record writes only its list.
struct OnlyTutorials {
    // With this single field the stored text is {"tutorials":[]} in escaped form, with no step in
    // it.
    std::vector<std::string> tutorials;
    static void Describe(engine::TypeBuilder<OnlyTutorials>& b) { b.Field("tutorials", &OnlyTutorials::tutorials); }
};

// Counts the writes of the local storage by its exact log line. The file alone could not show a
// second write of the same text.
int Writes(const test::TestApp& t) {
    int n = 0;
    for (const auto& line : t.log.Lines()) n += line == "LocalSavedStorage: Save" ? 1 : 0;
    return n;
}

TEST(SaveService, WritesTheDocumentByteForByte) {
    SaveApp s;
    SaveService& service = s.Start();
    ASSERT_TRUE(service.IsLoaded());
    EXPECT_EQ(Vexmoor::ServiceLocator::Get<ISaveService>(), &service);
    auto& sound = s.Make<SoundRecord>();
    auto& example = s.Make<OnlyTutorials>();
    service.RegisterAndLoad("tutorial-progress", example);
    service.Register(sound);
    // Nothing is pending, so the forced save writes within the call and the file can be read
    // without running a frame.
    service.Save(true);
    EXPECT_EQ(s.SaveFile(),
              R"({"tutorial-progress":{"tutorial-progress":"%7b%22tutorials%22%3a%5b%5d%7d"},)"
              R"("sound_manager":{"is_sound_effects_on":true}})");
}

// Time runs 0.05, 0.05, 0.35 and 0.1 s, which puts the checks at 0.45 s and 0.55 s after the first
// request. The last delayed request comes at 0.10 s, so a delay that began anew with each request
// would end at 0.60 s and fail the second check.
TEST(SaveService, CoalescesABurstIntoOneWriteHalfASecondAfterTheFirst) {
    SaveApp s;
    SaveService& service = s.Start();
    auto& tutorial = s.Make<TutorialProgress>();
    service.RegisterAndLoad("tutorial-progress", tutorial);
    service.Save(false);
    s.t.StepSeconds(0.05);
    service.Save(false);
    // Set after two requests were made, yet expected in the file: the record's values are taken
    // when the write happens, not when it is asked for.
    tutorial.step = 7;
    s.t.StepSeconds(0.05);
    service.Save(false);
    service.Save(true);  // pending: nothing more
    s.t.StepSeconds(0.35);
    EXPECT_EQ(Writes(s.t), 0);
    EXPECT_FALSE(s.SaveFile());
    s.t.StepSeconds(0.1);
    EXPECT_EQ(Writes(s.t), 1);
    EXPECT_NE(s.SaveFile()->find("step%22%3a7"), std::string::npos) << *s.SaveFile();
    // Two more seconds show that the later requests of the burst left no write of their own
    // behind.
    s.t.StepSeconds(2);
    EXPECT_EQ(Writes(s.t), 1);
    // Idle: a forced save writes during the call.
    service.Save(true);
    EXPECT_EQ(Writes(s.t), 2);
    EXPECT_FALSE(service.SavePending());
}

TEST(SaveService, ASaveAskedWhileTimeStandsStillWaitsAndAPauseWritesIt) {
    SaveApp s;
    SaveService& service = s.Start();
    auto& tutorial = s.Make<TutorialProgress>();
    service.RegisterAndLoad("tutorial-progress", tutorial);
    // The delay runs on scaled time. With a scale of 0 the three seconds stepped below do not
    // advance it, and only the pause gets the record to disk.
    engine::Time::SetTimeScale(0);
    tutorial.step = 3;
    service.Save(false);
    s.t.StepSeconds(3);
    EXPECT_EQ(Writes(s.t), 0);
    s.t.app->SetPaused(true);
    EXPECT_EQ(Writes(s.t), 1);
    EXPECT_NE(s.SaveFile()->find("step%22%3a3"), std::string::npos);
    // The write that was pending is not made again when time runs.
    s.t.app->SetPaused(false);
    engine::Time::SetTimeScale(1);
    // One second is longer than the delay, so a request left pending by the pause would show here
    // as a second write.
    s.t.StepSeconds(1);
    EXPECT_EQ(Writes(s.t), 1);
}

// The first run ends with the file behind the records: sound.on and tutorial.step changed after
// the last write. The second run must see both changes, which shows that quitting writes every
// registered record whether or not a save is due.
TEST(SaveService, EveryRecordComesBackAfterQuittingAndStartingAgain) {
    std::unique_ptr<SaveApp> first = std::make_unique<SaveApp>();
    {
        SaveService& service = first->Start();
        auto& tutorial = first->Make<TutorialProgress>();
        auto& sound = first->Make<SoundRecord>();
        auto& wallet = first->Make<WalletRecord>();
        service.RegisterAndLoad("tutorial-progress", tutorial);
        service.Register(sound);
        service.Register(wallet);
        tutorial.tutorials = {"wheel", "hint"};
        wallet.balances = {120, 3};
        service.Save(false);
        first->t.StepSeconds(1);
        // Changed after the last write: one with no save asked, one while time stands still.
        sound.on = false;
        engine::Time::SetTimeScale(0);
        tutorial.step = 9;
        service.Save(false);
        // With time standing still the request cannot come due, so the step of 9 is left to the
        // quit.
        first->t.StepSeconds(0.2);
        first->t.Quit();
    }
    test::TestAppOptions again;
    again.filesFrom = &first->t.files;
    SaveApp second(again);
    // Released only after the second application has been built, because the options hold a
    // pointer to the files of the first.
    first.reset();
    SaveService& service = second.Start();
    auto& tutorial = second.Make<TutorialProgress>();
    auto& wallet = second.Make<WalletRecord>();
    service.RegisterAndLoad("tutorial-progress", tutorial);
    // A composed record is not filled by registering it. The wallet fetches its own entry through
    // LoadSave and copies the balances, here 120 and 3.
    wallet.ReadFrom(service);
    const auto soundEntry = service.LoadSave("sound_manager");
    ASSERT_TRUE(soundEntry);
    EXPECT_EQ(tutorial.tutorials, (std::vector<std::string>{"wheel", "hint"}));
    EXPECT_EQ(tutorial.step, 9);
    EXPECT_EQ(wallet.balances, (std::vector<std::int64_t>{120, 3}));
    EXPECT_FALSE(soundEntry->Find("is_sound_effects_on")->AsBool(true));
}

TEST(SaveService, DeletedDataStaysDeleted) {
    SaveApp s;
    SaveService& service = s.Start();
    auto& tutorial = s.Make<TutorialProgress>();
    service.RegisterAndLoad("tutorial-progress", tutorial);
    service.Save(true);
    ASSERT_TRUE(s.SaveFile());
    tutorial.step = 4;
    // Left pending on purpose: the deletion has to cancel it, or the file would come back half a
    // second later.
    service.Save(false);
    service.DeleteSaveData();
    s.t.StepSeconds(1);
    // A pause normally writes changed records, and the step did change to 4. After a deletion it
    // must not, until a new save is asked for.
    s.t.app->SetPaused(true);
    s.t.app->SetPaused(false);
    EXPECT_FALSE(s.SaveFile());
    // The document held in memory goes too, so the deleted record cannot be read back within the
    // same run.
    EXPECT_FALSE(service.LoadSave("tutorial-progress"));
    // A new save after the deletion writes again.
    service.Save(false);
    s.t.StepSeconds(1);
    EXPECT_TRUE(s.SaveFile());
    service.DeleteSaveData();
    // Quitting normally writes the registered records. Right after a deletion it leaves the folder
    // without a save.
    s.t.Quit();
    EXPECT_FALSE(s.t.files.ReadFile(s.t.files.PersistentDataPath() + "/save.json"));
}

TEST(SaveService, AfterStopSavingNothingIsWrittenWhoeverAsks) {
    SaveApp s;
    SaveService& service = s.Start();
    auto& tutorial = s.Make<TutorialProgress>();
    service.RegisterAndLoad("tutorial-progress", tutorial);
    service.Save(true);
    service.DeleteSaveData();
    // Stopping differs from deleting: after a deletion a new request writes again, while after
    // this call a forced save, a delayed one, a pause and a quit all leave the file absent.
    service.StopSaving();
    tutorial.step = 5;
    service.Save(true);
    service.Save(false);
    s.t.StepSeconds(1);
    s.t.app->SetPaused(true);
    s.t.Quit();
    EXPECT_FALSE(s.t.files.ReadFile(s.t.files.PersistentDataPath() + "/save.json"));
}

TEST(SaveService, RefusesAKeyOfAnotherRecordAndLoadsTheSameRecordTwice) {
    SaveApp s;
    s.t.files.Put("data/save.json", R"({"tutorial-progress":{"tutorial-progress":"%7b%22step%22%3a5%7d"}})");
    SaveService& service = s.Start();
    auto& tutorial = s.Make<TutorialProgress>();
    auto& other = s.Make<TutorialProgress>();
    service.RegisterAndLoad("tutorial-progress", tutorial);
    EXPECT_EQ(tutorial.step, 5);
    tutorial.step = 1;
    // Registering the same object again is allowed and loads it again. The step of 1 was never
    // saved, so the stored 5 replaces it.
    service.RegisterAndLoad("tutorial-progress", tutorial);
    EXPECT_EQ(tutorial.step, 5);
    // A different object under a taken key is refused before anything is loaded into it, so its
    // step stays 0. Its later value of 8 must not reach the file either.
    EXPECT_THROW(service.RegisterAndLoad("tutorial-progress", other), std::invalid_argument);
    EXPECT_EQ(other.step, 0);
    other.step = 8;
    service.Save(true);
    EXPECT_EQ(*s.SaveFile(), R"({"tutorial-progress":{"tutorial-progress":"%7b%22tutorials%22%3a%5b%5d%2c%22step%22%3a5%7d"}})");
}

// Two rules meet here. Of the two composed records named sound_manager the one registered first is
// written, so the value is true and not the false of the second. The key tutorial-progress goes to
// the plain record although the composed one claimed it earlier. The plain record also stands
// first in the document, even though it was registered last.
TEST(SaveService, APlainRecordWinsOverAComposedOneOfTheSameKey) {
    SaveApp s;
    SaveService& service = s.Start();
    auto& first = s.Make<SoundRecord>();
    auto& second = s.Make<SoundRecord>();
    auto& clash = s.Make<SoundRecord>();
    second.on = false;
    clash.id = "tutorial-progress";
    auto& tutorial = s.Make<TutorialProgress>();
    service.Register(first);
    service.Register(clash);
    service.Register(second);
    service.RegisterAndLoad("tutorial-progress", tutorial);
    service.Save(true);
    EXPECT_EQ(*s.SaveFile(), R"({"tutorial-progress":{"tutorial-progress":"%7b%22tutorials%22%3a%5b%5d%2c%22step%22%3a0%7d"},)"
                             R"("sound_manager":{"is_sound_effects_on":true}})");
}

// The path names the record, the list in it and the index. Currencies/currency_values/0 gives 120,
// and the text "7" at index 1 is read as the number 7. An index past the end, such as 5, gives 0
// without a message, while a malformed or unknown path gives 0 and logs one error.
TEST(SaveService, ReadsTheProgressValueAtItsPath) {
    const auto document = base::Json::Parse(R"({"Currencies":{"currency_values":[120,"7"],"flat":5}})");
    struct Case {
        std::string key;
        std::int64_t value;
        std::string logged;
    };
    const Case cases[] = {
        {"Currencies/currency_values/0", 120, ""},
        {"Currencies/currency_values/1", 7, ""},
        {"Currencies/currency_values/5", 0, ""},
        {"Currencies/currency_values", 0, "SaveService: currencyKey wrong path"},
        {"Wallet/currency_values/0", 0, "SaveService: currencyKey not find key Wallet"},
        {"Currencies/flat/0", 0, "SaveService: currencyKey not find key flat or not array"},
        {"Currencies/currency_values/x", 0, "SaveService: GetJsonCurrency exception - "},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the count of errors to that case alone.
        test::CapturedLog log;
        EXPECT_EQ(SaveService::GetJsonCurrency(&*document, c.key), c.value) << c.key;
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.key;
        }
        EXPECT_EQ(log.Count(base::LogLevel::Error), c.logged.empty() ? 0 : 1) << c.key;
    }
    test::CapturedLog log;
    EXPECT_EQ(SaveService::GetJsonCurrency(nullptr, "Currencies/currency_values/0"), 0);
    EXPECT_TRUE(log.Contains("SaveService: GetJsonCurrency jsonNode is null"));
}

TEST(SaveService, ADamagedFileIsKeptAsideAndTheRecordsStartFromTheirDefaults) {
    SaveApp s;
    // The text breaks off inside a key, so it does not parse as JSON. There is no backup, which
    // leaves the record at its default step of 0.
    s.t.files.Put("data/save.json", R"({"tutorial-progress":{"tutorial-pro)");
    SaveService& service = s.Start();
    ASSERT_TRUE(service.IsLoaded());
    auto& tutorial = s.Make<TutorialProgress>();
    service.RegisterAndLoad("tutorial-progress", tutorial);
    EXPECT_EQ(tutorial.step, 0);
    tutorial.step = 2;
    service.Save(true);
    const auto names = s.t.files.List(s.t.files.PersistentDataPath());
    // Exactly two files: the new save and the damaged one under its own name. The damaged text was
    // not kept as a backup when the save replaced it.
    ASSERT_EQ(names.size(), 2u) << ::testing::PrintToString(names);
    EXPECT_EQ(names[0], "save.json");
    EXPECT_EQ(names[1], "save.json.damaged-20270101-000000");
    EXPECT_EQ(s.t.files.ReadFile(s.t.files.PersistentDataPath() + "/" + names[1]),
              R"({"tutorial-progress":{"tutorial-pro)");
    EXPECT_TRUE(base::Json::Parse(*s.SaveFile()));
}

TEST(SaveService, AFileThatIsDamagedOrUnreadableFallsBackToTheDocumentOfThePreviousRun) {
    const std::string previous = R"({"tutorial-progress":{"tutorial-progress":"%7b%22step%22%3a3%7d"}})";
    const std::string last = R"({"tutorial-progress":{"tutorial-progress":"%7b%22step%22%3a4%7d"}})";
    std::string backupAfterRun;
    {
        // A run over a sound file keeps it as the backup before its first write replaces it.
        SaveApp s;
        s.t.files.Put("data/save.json", previous);
        SaveService& service = s.Start();
        auto& tutorial = s.Make<TutorialProgress>();
        service.RegisterAndLoad("tutorial-progress", tutorial);
        EXPECT_EQ(tutorial.step, 3);
        tutorial.step = 4;
        service.Save(true);
        tutorial.step = 5;
        // The second write of the run must leave the backup alone. It still holds step 3, the
        // document the run started from, and not the step 4 that the first write stored.
        service.Save(true);
        EXPECT_EQ(s.t.files.ReadFile(s.t.files.PersistentDataPath() + "/save.json.bak"), previous);
    }
    struct Case {
        const char* what;
        std::string file;
        int loadedStep;
    };
    // The damaged and the empty file both fall back to step 3 from the backup. The sound file is
    // used as it is and gives step 4, with the backup ignored.
    for (const Case& c : {Case{"damaged", R"({"tutorial-progress":{"tutorial-pro)", 3}, Case{"empty", "", 3},
                          Case{"sound", last, 4}}) {
        SaveApp s;
        s.t.files.Put("data/save.json", c.file);
        s.t.files.Put("data/save.json.bak", previous);
        SaveService& service = s.Start();
        auto& tutorial = s.Make<TutorialProgress>();
        service.RegisterAndLoad("tutorial-progress", tutorial);
        EXPECT_EQ(tutorial.step, c.loadedStep) << c.what;
        // The message about going on from another document may appear only when the backup was
        // really used.
        EXPECT_EQ(s.t.log.Contains("the game goes on from"), c.loadedStep == 3) << c.what;
        service.Save(true);
        // The first write keeps the document that was loaded. After a fallback the backup stays as
        // it was; after a sound start it moves on from step 3 to the step 4 document.
        EXPECT_EQ(s.t.files.ReadFile(s.t.files.PersistentDataPath() + "/save.json.bak"),
                  c.loadedStep == 3 ? previous : last) << c.what;
        // Deleting leaves nothing that a later run could fall back to.
        service.DeleteSaveData();
        const auto names = s.t.files.List(s.t.files.PersistentDataPath());
        for (const auto& name : names) {
            // Copies set aside as damaged may stay, since they are not read as a save. The save
            // and its backup must both be gone.
            EXPECT_TRUE(!name.starts_with("save.json") || name.starts_with("save.json.damaged")) << c.what << ": " << name;
        }
    }
}

TEST(SaveService, AStoredRecordThatDoesNotReadWarnsAndKeepsItsDefaults) {
    SaveApp s;
    // A list where the record has a number, and text that is no JSON at all.
    s.t.files.Put("data/save.json", R"({"tutorial-progress":{"tutorial-progress":"%7b%22step%22%3a%5b%5d%7d"},)"
                                    R"("other":{"other":"%7bnot"}})");
    SaveService& service = s.Start();
    auto& tutorial = s.Make<TutorialProgress>();
    auto& other = s.Make<TutorialProgress>();
    // Set before loading, so that the check below can tell a record left untouched from one that
    // was emptied.
    tutorial.tutorials = {"kept"};
    service.RegisterAndLoad("tutorial-progress", tutorial);
    service.RegisterAndLoad("other", other);
    EXPECT_EQ(tutorial.tutorials, std::vector<std::string>{"kept"});
    EXPECT_EQ(tutorial.step, 0);
    EXPECT_TRUE(s.t.log.Contains("SaveService: the stored record tutorial-progress does not read (step: "));
    EXPECT_TRUE(s.t.log.Contains("SaveService: the stored record other does not read"));
}

}  // namespace

namespace {

/// A composed record that is a component of its own scene object, as a scene's sound switch is.
class SoundSwitch : public engine::Component, public Vexmoor::Saves::ISaveable {
public:
    // This value dies with the component, so a save made after that has to rely on what was
    // written before.
    bool on = true;
    std::string SaveId() const override { return "sound_manager"; }
    Vexmoor::Utils::JsonDictionary Save() override { return {{"is_sound_effects_on", on}}; }
};

TEST(SaveService, ARecordWhoseOwnerIsGoneIsWrittenAsItLastWas) {
    SaveApp s;
    auto& service = s.Start();
    engine::Object* holder = engine::Object::Create("Sound");
    auto* sound = holder->AddComponent<SoundSwitch>();
    auto* owner = holder->AddComponent<SoundSwitch>();
    auto& tutorial = s.Make<TutorialProgress>();
    service.Register(*sound);
    // Ties the plain record to a component as its owner. The tutorial object itself stays alive in
    // the fixture, so only the owner's end decides how it is treated.
    service.RegisterAndLoad("tutorial-progress", Vexmoor::Saves::PlainRecord::Of(tutorial, *owner));
    sound->on = false;
    tutorial.step = 5;
    service.Save(true);
    const std::string written = *s.SaveFile();
    engine::Object::Destroy(holder);
    // The frame lets the destruction take effect, so that both components are gone before the next
    // save.
    s.t.Step();
    // The save still writes both entries, using their last written text. Dropping them would lose
    // progress, and reading the destroyed switch would touch memory that is gone.
    service.Save(true);
    EXPECT_EQ(s.SaveFile(), written);
    EXPECT_NE(written.find("step%22%3a5"), std::string::npos);
    EXPECT_NE(written.find("\"is_sound_effects_on\":false"), std::string::npos);
}

}  // namespace

namespace {

/// A plain record's stored text in the document's form.
std::string PlainEntry(const std::string& key, const std::string& fields) {
    // The fields are JSON that is escaped and stored as a string, under the key repeated inside
    // its own entry: key a with {"step":3} gives "a":{"a":"%7b%22step%22%3a3%7d"}. The key goes in
    // unescaped, so it must need no JSON escaping.
    return "\"" + key + "\":{\"" + key + "\":\"" + base::UrlEscape(fields) + "\"}";
}

// Returns the lines of one level that contain the text, in the order of the log, so that a test
// can check both how many there are and what they say.
std::vector<std::string> Named(const test::TestApp& t, const std::string& text, base::LogLevel level) {
    std::vector<std::string> found;
    for (const auto& line : t.log.Lines(level)) {
        if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
}

// A step that is negative, no number or too large for an int makes the record damaged, but a
// missing field does not. With a backup, step -1 gives step 3 and the backup's one tutorial;
// without one, step 0 and an empty list. The two tutorials stored beside the bad step are not kept
// by themselves. A missing step gives both tutorials and step 0.
TEST(SaveService, AValueOfAnotherKindOrThatNoPlayWritesIsDamageAndTheBackupKeepsTheProgress) {
    // The previous run's document reached step 3; the damaged one holds step 4 and a sound record.
    const std::string backup = "{" + PlainEntry("tutorial-progress", R"({"tutorials":["a"],"step":3})") + "}";
    struct Case {
        const char* what;
        std::string step;  // the stored value; empty: the field is missing
        // Decides every expectation below: the values loaded, the warning, the copy set aside and
        // the backup after the run.
        bool damaged;
    };
    for (const Case& c : {Case{"negative", "-1", true}, Case{"a text", "\"x\"", true}, Case{"null", "null", true},
                          Case{"beyond 32 bits", "4294967296", true}, Case{"huge", "1e308", true},
                          Case{"a list", "[]", true}, Case{"missing", "", false}}) {
        for (const bool withBackup : {true, false}) {
            const std::string fields = c.step.empty() ? R"({"tutorials":["a","b"]})"
                                                      : R"({"tutorials":["a","b"],"step":)" + c.step + "}";
            const std::string document = "{" + PlainEntry("tutorial-progress", fields) + "," +
                                         PlainEntry("other", R"({"tutorials":[],"step":7})") + "}";
            const std::string where = std::string(c.what) + (withBackup ? ", with a backup" : ", without one");
            SaveApp s;
            s.t.files.Put("data/save.json", document);
            if (withBackup) s.t.files.Put("data/save.json.bak", backup);
            SaveService& service = s.Start();
            auto& tutorial = s.Make<TutorialProgress>();
            auto& other = s.Make<TutorialProgress>();
            service.RegisterAndLoad("tutorial-progress", tutorial);
            service.RegisterAndLoad("other", other);
            // Damage is judged record by record: the sound neighbour keeps its 7 from the same
            // document and does not go back to the backup.
            EXPECT_EQ(other.step, 7) << where;
            const int expected = !c.damaged ? 0 : withBackup ? 3 : 0;
            EXPECT_EQ(tutorial.step, expected) << where;
            EXPECT_EQ(tutorial.tutorials.size(), !c.damaged ? 2u : withBackup ? 1u : 0u) << where;
            const auto told = Named(s.t, "tutorial-progress", base::LogLevel::Warning);
            // Counts every warning that mentions saving, so the healthy record must not cause one
            // of its own. The next check ties the single warning to the damaged record.
            EXPECT_EQ(Named(s.t, "Save", base::LogLevel::Warning).size(), c.damaged ? 1u : 0u)
                << where << ::testing::PrintToString(s.t.log.Lines(base::LogLevel::Warning));
            ASSERT_EQ(told.size(), c.damaged ? 1u : 0u) << where;
            const std::string aside = s.t.files.PersistentDataPath() + "/save.json.damaged-20270101-000000";
            if (c.damaged) {
                EXPECT_NE(told[0].find("step"), std::string::npos) << told[0];
                EXPECT_NE(told[0].find(aside), std::string::npos) << told[0];
            }
            // The copy holds the whole original document, not just the bad record. Without damage
            // no such file exists.
            EXPECT_EQ(s.t.files.ReadFile(aside), c.damaged ? std::optional(document) : std::nullopt) << where;

            // The run writes, and starts again before and after: the backup is never the damaged one.
            service.Save(true);
            tutorial.step = 5;
            // Two writes, since the backup could be replaced at the first or at a later one. A
            // damaged document leaves the old backup in place, or none if there was none; a sound
            // one takes its place.
            service.Save(true);
            const auto backupAfter = s.t.files.ReadFile(s.t.files.PersistentDataPath() + "/save.json.bak");
            if (withBackup) {
                EXPECT_EQ(backupAfter, c.damaged ? backup : document) << where;
            } else if (c.damaged) {
                EXPECT_EQ(backupAfter, std::nullopt) << where;
            }
        }
    }
}

TEST(SaveService, AStartReadsTheDocumentOnceAndItsBytesReachTheLogAsText) {
    SaveApp s;
    // The two bytes after the colon are neither JSON nor valid UTF-8. An error message that quoted
    // them raw would put broken text into the log.
    s.t.files.Put("data/save.json", "{\"tutorial-progress\":\xff\xfe}");
    SaveService& service = s.Start();
    std::vector<TutorialProgress*> records;
    // Fourteen registrations after one start must still leave a single error, which shows that
    // registering a record does not read the bad file again.
    for (int i = 0; i < 14; ++i) {
        auto& record = s.Make<TutorialProgress>();
        service.RegisterAndLoad("record-" + std::to_string(i), record);
    }
    const auto told = Named(s.t, "LocalSavedStorage: ", base::LogLevel::Error);
    ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
    EXPECT_TRUE(base::IsValidUtf8(told[0])) << told[0];
    for (const auto& line : s.t.log.Lines()) EXPECT_TRUE(base::IsValidUtf8(line));
}

TEST(SaveService, AFileSetAsideAsDamagedLeavesTheBackupToTheNextStart) {
    const std::string backup = "{" + PlainEntry("tutorial-progress", R"({"step":3})") + "}";
    // Declared outside the block, so that the names and contents outlive the first application and
    // its folder.
    std::vector<std::pair<std::string, std::string>> left;
    {
        SaveApp s;
        s.t.files.Put("data/save.json", "{" + PlainEntry("tutorial-progress", R"({"step":-1})") + "}");
        s.t.files.Put("data/save.json.bak", backup);
        SaveService& service = s.Start();
        auto& tutorial = s.Make<TutorialProgress>();
        service.RegisterAndLoad("tutorial-progress", tutorial);
        EXPECT_EQ(tutorial.step, 3);
        // Killed before any save: what the folder holds now is what the next start finds.
        for (const auto& name : s.t.files.List(s.t.files.PersistentDataPath())) {
            // Copied while the application still runs, so nothing it may write on its way out can
            // get into what the next start sees.
            left.emplace_back(name, *s.t.files.ReadFile(s.t.files.PersistentDataPath() + "/" + name));
        }
    }
    SaveApp s;
    // The second application gets exactly the files that were left. Step 3 is loaded again only if
    // setting the damaged file aside did not use up or replace the backup.
    for (const auto& [name, text] : left) s.t.files.Put("data/" + name, text);
    SaveService& service = s.Start();
    auto& tutorial = s.Make<TutorialProgress>();
    service.RegisterAndLoad("tutorial-progress", tutorial);
    EXPECT_EQ(tutorial.step, 3);
}

}  // namespace
