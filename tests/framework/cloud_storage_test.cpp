/*
 * Checks how the save service combines a local file with cloud copies held by fake Google Play and
 * key-value backends. A test seeds the copies, sets how the fake answers, and calls Start; the
 * service then waits for its storages, picks the copy with the most progress as current, and later
 * saves to the storages that synchronised. Records read from the current storage, so wallet
 * balances reveal which copy won. Answer delays are in seconds and pass only when the test steps
 * the application.
 */
#include <gtest/gtest.h>

#include "base/date_time.h"
#include "framework/saves/google_play_save_storage.h"
#include "framework/saves/ios_save_storage.h"
#include "tests/framework/save_fixture.h"

namespace {

using savetest::SaveApp;
using savetest::TutorialProgress;
using savetest::WalletRecord;
using sandbox::AnswerRule;

// Builds the save document for a wallet whose second currency is 0: 120 gives
// {"Currencies":{"currency_values":[120,0]}}. Tests compare it with saved text as whole strings,
// so it must match the service's output character for character.
std::string WalletDocument(int coins) {
    return R"({"Currencies":{"currency_values":[)" + std::to_string(coins) + ",0]}}";
}

// The order matters: a tie goes to the first storage, and one test reaches the Google Play storage
// as index 1.
const std::vector<std::string> kLocalAndPlay = {"Saves/Local", "Saves/GooglePlay"};

TEST(CloudStorage, TheCopyWithMoreProgressBecomesCurrentAndTiesKeepTheFirst) {
    struct Case {
        int local, cloud;
        std::string current;
    };
    for (const Case& c : {Case{120, 300, "GooglePlay"}, Case{300, 300, "Local"}, Case{300, 120, "Local"}}) {
        SaveApp s({}, kLocalAndPlay);
        s.t.files.Put("data/save.json", WalletDocument(c.local));
        s.savedGames->Store("saveDataKey", WalletDocument(c.cloud));
        auto& service = s.Start();
        ASSERT_TRUE(service.IsLoaded());
        ASSERT_NE(service.CurrentStorage(), nullptr);
        EXPECT_EQ(service.CurrentStorage()->GetObject().Name(), c.current) << c.local << " " << c.cloud;
        auto& wallet = s.Make<WalletRecord>();
        wallet.ReadFrom(service);
        EXPECT_EQ(wallet.balances[0], std::max(c.local, c.cloud));
        // Every save goes to both copies.
        service.Register(wallet);
        // A value that neither copy held, so finding it in both places proves that both were
        // written.
        wallet.balances[0] = 500;
        service.Save(true);
        EXPECT_EQ(s.SaveFile(), WalletDocument(500));
        EXPECT_EQ(s.savedGames->Stored("saveDataKey"), WalletDocument(500));
    }
}

TEST(CloudStorage, ALateCloudAnswerHoldsLoadingUntilItComes) {
    SaveApp s({}, kLocalAndPlay);
    s.savedGames->Store("saveDataKey", WalletDocument(300));
    s.savedGames->signIn = AnswerRule::Late(2);
    // The sign-in answers after 2 s, so the checks at 1.9 s and 2.1 s bracket the moment loading
    // completes.
    auto& service = s.Start();
    EXPECT_FALSE(service.IsLoaded());
    s.t.StepSeconds(1.9);
    EXPECT_FALSE(service.IsLoaded());
    s.t.StepSeconds(0.2);
    ASSERT_TRUE(service.IsLoaded());
    EXPECT_EQ(service.CurrentStorage()->GetObject().Name(), "GooglePlay");
}

TEST(CloudStorage, AFailedOrSilentCloudLeavesTheLocalCopyCurrentAndIsNeverWritten) {
    struct Case {
        AnswerRule signIn;
        double loadedAfter;  // seconds
    };
    // A sign-in answering after the time-out still runs its open and read, and changes nothing.
    for (const Case& c : {Case{AnswerRule::Fail(), 0}, Case{AnswerRule::Never(), 5}, Case{AnswerRule::Late(6), 5}}) {
        SaveApp s({}, kLocalAndPlay);
        s.t.files.Put("data/save.json", WalletDocument(10));
        s.savedGames->Store("saveDataKey", WalletDocument(900));
        s.savedGames->signIn = c.signIn;
        auto& service = s.Start();
        if (c.loadedAfter > 0) {
            s.t.StepSeconds(c.loadedAfter - 0.1);
            EXPECT_FALSE(service.IsLoaded());
            s.t.StepSeconds(0.2);
            EXPECT_TRUE(s.t.log.Contains("GooglePlay: SynchronizeTimeout is end,   game time = "));
        }
        ASSERT_TRUE(service.IsLoaded());
        EXPECT_TRUE(s.t.log.Contains("SaveService: Failed loading storage GooglePlay"));
        EXPECT_EQ(service.CurrentStorage()->GetObject().Name(), "Local");
        // Takes the clock to about 7.1 s in the time-out cases, past the answer due at 6 s, to
        // show that it no longer marks the storage as synchronised.
        s.t.StepSeconds(2);
        EXPECT_FALSE(service.Storages()[1]->IsSynchronize);
        if (c.signIn.kind == AnswerRule::Kind::Late) {
            EXPECT_TRUE(s.t.log.Contains("GooglePlaySaveStorage: OnSavedGameDataRead status = Success"));
        }
        auto& wallet = s.Make<WalletRecord>();
        wallet.ReadFrom(service);
        EXPECT_EQ(wallet.balances[0], 10);
        service.Register(wallet);
        service.Save(true);
        s.t.StepSeconds(1);
        EXPECT_EQ(s.savedGames->CommitCount(), 0);
        EXPECT_EQ(s.savedGames->Stored("saveDataKey"), WalletDocument(900));
    }
}

TEST(CloudStorage, SavesDuringACommitWaitAndOnlyTheNewestIsCommittedNext) {
    SaveApp s({}, {"Saves/GooglePlay"});
    s.t.clock.offsetMinutes = 120;
    auto& service = s.Start();
    ASSERT_TRUE(service.IsLoaded());
    auto& wallet = s.Make<WalletRecord>();
    service.Register(wallet);
    // Each commit now takes 1 s, and no time passes between the four saves. The first starts a
    // commit with 1 coin; 2 and 3 are replaced while waiting, so only 4 is committed next.
    s.savedGames->commit = AnswerRule::Late(1);
    for (int coins : {1, 2, 3, 4}) {
        wallet.balances[0] = coins;
        service.Save(true);
    }
    s.t.StepSeconds(0.5);
    EXPECT_EQ(s.savedGames->CommitCount(), 0);
    s.t.StepSeconds(0.6);
    EXPECT_EQ(s.savedGames->CommitCount(), 1);
    EXPECT_EQ(s.savedGames->Stored("saveDataKey"), WalletDocument(1));
    const std::int64_t firstPlayed = s.savedGames->PlayedTime("saveDataKey").value_or(0);
    s.t.StepSeconds(1.1);
    EXPECT_EQ(s.savedGames->CommitCount(), 2);
    EXPECT_EQ(s.savedGames->Stored("saveDataKey"), WalletDocument(4));
    // Time enough for a third commit, had one of the replaced saves still been queued.
    s.t.StepSeconds(3);
    EXPECT_EQ(s.savedGames->CommitCount(), 2);
    // The newest copy carries the longest played time: the local date and time in ticks.
    const auto localNow = [&s] {
        return base::DateTime::FromUnixMilliseconds(s.t.clock.wallMillis).ToLocal(120).Ticks();
    };
    const std::int64_t played = s.savedGames->PlayedTime("saveDataKey").value_or(0);
    EXPECT_GT(played, firstPlayed);
    EXPECT_LE(played, localNow());
    // About 5.2 s have passed since the Save calls, so a time taken back then would fall outside
    // this 5 s window. A time in UTC would miss it by two hours.
    EXPECT_GT(played, localNow() - 5 * base::TimeSpan::kTicksPerSecond);
}

TEST(CloudStorage, ABrandNewSavedGameSynchronisesEmptyAndRecordsStartAtDefaults) {
    SaveApp s({}, {"Saves/GooglePlay"});
    auto& service = s.Start();
    ASSERT_TRUE(service.IsLoaded());
    EXPECT_TRUE(service.CurrentStorage()->IsSynchronize);
    auto& tutorial = s.Make<TutorialProgress>();
    // Set before loading, so the check shows that a missing record leaves the object's own values
    // untouched.
    tutorial.step = 6;
    service.RegisterAndLoad("tutorial-progress", tutorial);
    EXPECT_EQ(tutorial.step, 6);
    EXPECT_TRUE(s.t.log.Contains("GooglePlaySaveStorage: Load failed - not synchronize"));
}

TEST(CloudStorage, TheKeyValueStoreKeepsTheDocumentAndOnlyLogsOutsideChanges) {
    SaveApp s({}, {"Saves/Local", "Saves/ICloud"});
    // There is no local save file, so the 40 coins in the key-value store are the only progress
    // and ICloud becomes current.
    s.keyValue->ChangeFromOutside("saveDataKey", WalletDocument(40));
    auto& service = s.Start();
    ASSERT_TRUE(service.IsLoaded());
    EXPECT_EQ(service.CurrentStorage()->GetObject().Name(), "ICloud");
    auto& wallet = s.Make<WalletRecord>();
    wallet.ReadFrom(service);
    EXPECT_EQ(wallet.balances[0], 40);
    service.Register(wallet);
    s.keyValue->ChangeFromOutside("saveDataKey", WalletDocument(70));
    EXPECT_TRUE(s.t.log.Contains("IOSSaveStorage: change key [saveDataKey] = " + WalletDocument(70)));
    EXPECT_EQ(wallet.balances[0], 40);
    // The wallet still holds 40, so this save overwrites the 70 that arrived from outside.
    service.Save(true);
    EXPECT_EQ(s.keyValue->GetString("saveDataKey"), WalletDocument(40));
    EXPECT_EQ(s.SaveFile(), WalletDocument(40));

    // No store on the device: the storage fails at once and the local copy serves.
    SaveApp bare({}, {"Saves/Local", "Saves/ICloud"});
    // Removed after the fixture is built and before Start, so the storage finds no store when it
    // begins to load.
    Vexmoor::Saves::CloudSaveBackends::Current().keyValueStore = nullptr;
    auto& alone = bare.Start();
    ASSERT_TRUE(alone.IsLoaded());
    EXPECT_EQ(alone.CurrentStorage()->GetObject().Name(), "Local");
}

}  // namespace
