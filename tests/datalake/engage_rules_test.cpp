/*
 * Checks what a caller gets back from an engage request and from the store of actions. The first
 * test plans the server's status for each rule and compares text, status and error with and
 * without an answer held in the cache. The second follows one action through storing, rereading,
 * tampering and clearing.
 */
#include <gtest/gtest.h>

#include "base/json.h"
#include "base/text.h"
#include "datalake/engage.h"
#include "datalake/event_trigger.h"
#include "tests/datalake/fixture.h"

namespace {

using dltest::Client;
using dltest::TlsServer;
using VexmoorDL::Engage;
using VexmoorDL::EngageCache;
using VexmoorDL::EngageRequest;

// A status of -1 means that no answer has come yet. Zero would not do as the mark, because a
// time-out reports 0.
struct Answer {
    std::string text;
    std::int32_t status = -1;
    bool error = false;
};

struct Rule {
    const char* name;
    std::optional<std::string> cached;  // a fresh answer held before the request
    int planned;                        // the engage endpoint's status; -1 answers too late
    std::string want;
    std::int32_t wantStatus;
};

TEST(DataLakeEngage, AnswersFollowTheStatusAndTheCache) {
    TlsServer server;
    Client c(server.CertificatePath());
    auto& vdl = c.Vdl();
    // The URL and key are set directly and StartSDK is not called, so no configuration request can
    // take the answer planned for a rule.
    vdl.EngageURL(server.Url() + "/engage");
    vdl.EnvironmentKey = "live-key";
    // StepUntil gives up after 4000 rounds of at least a millisecond each, so the time-out has to
    // be well below four seconds for the late answer to be seen.
    vdl.GetSettings().HttpRequestEngageTimeoutSeconds = 1;
    const Rule rules[] = {
        {"a 200 is passed on unchanged", std::nullopt, 200, R"({"answer":200})", 200},
        {"a 404 gives an empty answer, even with a fresh one held", R"({"reward":"coins"})", 404, "{}", 404},
        {"a 503 gives the one held", R"({"reward":"coins"})", 503, R"({"isCachedResponse":true,"reward":"coins"})", 503},
        {"a 503 with nothing held", std::nullopt, 503, "{}", 503},
        {"a time-out gives the one held", R"({"reward":"coins"})", -1, R"({"isCachedResponse":true,"reward":"coins"})", 0},
        {"an empty object held", "{}", 500, R"({"isCachedResponse":true})", 500},
    };
    for (const Rule& rule : rules) {
        SCOPED_TRACE(rule.name);
        auto cache = std::make_shared<EngageCache>(vdl.GetSettings());
        // The caches of all rules share one folder. Without the clearing, "coins" from an earlier
        // rule could answer the 503 that expects nothing held.
        cache->Clear();
        if (rule.cached) cache->Put("offer", "engagement", *rule.cached);
        server.Plan({rule.planned});
        // The callback owns a share of the answer, so it still has a valid target if a failed
        // assertion leaves the test before it is called.
        auto answer = std::make_shared<Answer>();
        vdl.StartRoutine(Engage::Request(cache, EngageRequest("offer"),
                                         [answer](const std::string& text, std::int32_t status,
                                                  const std::optional<std::string>& error) {
                                             *answer = Answer{text, status, error.has_value()};
                                         },
                                         false));
        ASSERT_TRUE(c.StepUntil([&] { return answer->status != -1; }));
        EXPECT_EQ(answer->text, rule.want);
        EXPECT_EQ(answer->status, rule.wantStatus);
        EXPECT_EQ(answer->error, rule.wantStatus != 200) << "a failure keeps the transport's own status and error";
        if (rule.wantStatus == 200) {
            EXPECT_EQ(cache->Get("offer", "engagement"), rule.want) << "a success is held";
        }
    }
}

// A bare none is not valid JSON, so it cannot be mistaken for the dump of a stored action.
std::string Dumped(const std::optional<base::Json>& json) { return json ? json->Dump() : "none"; }

TEST(DataLakeActionStore, KeepsAnActionUntilItIsTakenTamperedWithOrCleared) {
    test::TestApp t;
    VexmoorDL::ExecutionCountManager counts;
    const auto json = base::Json::Parse(R"({"eventName":"levelUp","campaignID":41,"condition":[]})");
    const VexmoorDL::EventTrigger rule(nullptr, 0, *json, counts);
    const std::string folder = t.files.PersistentDataPath() + "/vdlsdk/actions/";
    const auto action = base::Json::Parse(R"({"parameters":{"reward":"coins"}})");
    const std::string want = action->Dump();
    VexmoorDL::ActionStore store(folder);
    EXPECT_EQ(Dumped(store.Get(rule)), "none");
    store.Put(rule, *action);
    EXPECT_EQ(Dumped(store.Get(rule)), want);
    EXPECT_EQ(Dumped(VexmoorDL::ActionStore(folder).Get(rule)), want) << "a second store over the same files reads it";

    // The file is named after the rule's campaignID, 41. The change below is made in the file
    // itself, behind the store's back, and leaves valid JSON; the refusal therefore cannot come
    // from a parse error.
    const std::string path = folder + "41";
    const std::string stored = t.files.ReadFile(path).value_or("");
    t.files.Put("data/vdlsdk/actions/41", base::Replace(stored, "coins", "gems"));
    EXPECT_EQ(Dumped(store.Get(rule)), "none") << "a changed action is refused";
    EXPECT_FALSE(t.files.Exists(path)) << "and removed";

    // The refused action was removed, so it is put back to give Clear something to delete. Clear
    // also drops the salt from the preferences, and the last Put must work without it.
    store.Put(rule, *action);
    store.Clear();
    EXPECT_EQ(Dumped(store.Get(rule)), "none");
    EXPECT_FALSE(engine::Prefs::HasKey("VDLSDK_ACTIONS_SALT"));
    store.Put(rule, *action);
    EXPECT_EQ(Dumped(store.Get(rule)), want) << "a new salt after the clearing";
}

}  // namespace
