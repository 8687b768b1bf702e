/*
 * Checks what the data-lake client really sends, by running it against a local TLS server and
 * reading back the requests that server recorded. A test starts the client, records events, calls
 * Upload and steps frames until the effect shows, since requests progress while frames run. The
 * addresses are checked both with a secret, where a hash of the body is part of the path, and
 * without one, where the key travels in the query. The last test has the connection refused and
 * looks into the event store for the batch.
 */
#include <gtest/gtest.h>

#include "base/hash.h"
#include "base/json.h"
#include "datalake/engage.h"
#include "tests/datalake/fixture.h"

namespace {

using dltest::Client;
using dltest::Seen;
using dltest::TlsServer;
using VexmoorDL::GameEventVDL;
using VexmoorDL::Value;

// Lists the top-level keys in document order, so comparisons on it pin the order as well as the
// names. Text that does not parse gives an empty list and fails such a comparison.
std::vector<std::string> Keys(const std::string& json) {
    std::vector<std::string> keys;
    const auto parsed = base::Json::Parse(json);
    if (!parsed) return keys;
    for (const auto& [key, value] : parsed->Members()) keys.push_back(key);
    return keys;
}

// Gives the first request whose path or query contains the part, or null. The pointer leads into
// the vector passed in, so that vector must outlive it.
const Seen* Find(const std::vector<Seen>& requests, const std::string& part) {
    for (const auto& r : requests) {
        if (r.path.find(part) != std::string::npos || r.query.find(part) != std::string::npos) return &r;
    }
    return nullptr;
}

// The secret is appended to the body before hashing, and the digest is upper-case hex. The body
// must be the exact bytes sent, as reformatted JSON would hash differently.
std::string Hash(const std::string& body, const std::string& secret) { return base::HexUpper(base::Md5(body + secret)); }

TEST(DataLakeWire, HashedAddressesHeadersAndKeyOrderOfUploadEngageAndForgetMe) {
    TlsServer server;
    Client c(server.CertificatePath());
    auto& vdl = c.Vdl();
    ASSERT_TRUE(c.StartAndSettle(server.Url(), "s3cret"));
    GameEventVDL levelUp("levelUp");
    levelUp.AddParam("order", Value(std::int32_t{1})).AddParam("pr_level", Value("12"));
    vdl.RecordEvent(levelUp).Run();
    vdl.Upload();
    // Only the null test is used here; the pointers used below come from the copy taken on the
    // next step.
    ASSERT_TRUE(c.StepUntil([&] { return Find(server.Requests(), "/bulk/") != nullptr; }));

    const auto requests = server.Requests();
    const Seen* engage = Find(requests, "/engage/");
    ASSERT_NE(engage, nullptr);
    EXPECT_EQ(engage->path, "/engage/live-key/hash/" + Hash(engage->body, "s3cret"));
    EXPECT_EQ(engage->Header("Content-Type"), "application/json");
    EXPECT_EQ(Keys(engage->body),
              (std::vector<std::string>{"userID", "decisionPoint", "flavour", "sessionID", "version", "sdkVersion",
                                        "platform", "eventTimestamp", "timezoneOffset", "locale", "parameters"}));
    const auto engageBody = base::Json::Parse(engage->body);
    EXPECT_EQ(engageBody->Find("decisionPoint")->AsString(), "config");
    EXPECT_EQ(engageBody->Find("flavour")->AsString(), "internal");
    EXPECT_EQ(engageBody->Find("userID")->AsString(), "tervane-user");
    EXPECT_EQ(engageBody->Find("locale")->AsString(), "en_ZZ");
    EXPECT_TRUE(engageBody->Find("timezoneOffset")->IsInt());

    const Seen* bulk = Find(requests, "/bulk/");
    EXPECT_EQ(bulk->path, "/collect/live-key/bulk/hash/" + Hash(bulk->body, "s3cret"));
    EXPECT_EQ(bulk->Header("Content-Type"), "application/json");
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    ASSERT_EQ(bulk->body.rfind("{\"eventList\":[{\"eventName\":", 0), 0u) << bulk->body;
    const auto list = base::Json::Parse(bulk->body)->Find("eventList")->Items();
    std::vector<std::string> names;
    for (const auto& e : list) names.push_back(e.Find("eventName")->AsString());
    EXPECT_EQ(names, (std::vector<std::string>{"newPlayer", "gameStarted", "clientDevice", "levelUp"}));
    const std::string levelJson = list.back().Dump();
    EXPECT_EQ(Keys(levelJson),
              (std::vector<std::string>{"eventName", "eventParams", "userID", "sessionID", "eventUUID", "eventNumber",
                                        "clientVersion", "eventTimestamp", "timezoneOffset", "timeSinceFirstSession",
                                        "timeSinceLastSession", "sdkVersion", "deviceName", "hardwareVersion",
                                        "deviceType", "manufacturer", "platform", "operatingSystem", "userLanguage",
                                        "pr_install_date"}));
    // The event's own parameters keep the order in which they were added, and platform and
    // sdkVersion follow them.
    EXPECT_EQ(Keys(list.back().Find("eventParams")->Dump()),
              (std::vector<std::string>{"order", "pr_level", "platform", "sdkVersion"}));
    // The three default events were numbered before levelUp was recorded, which makes it the
    // fourth.
    EXPECT_EQ(list.back().Find("eventNumber")->AsInt(), 4);
    EXPECT_EQ(list.back().Find("sessionID")->AsString(), "session-1");

    // The batch is finished before ForgetMe is called, so the two uploads do not overlap.
    ASSERT_TRUE(c.StepUntil([&] { return !vdl.IsUploading(); }));
    vdl.ForgetMe();
    ASSERT_TRUE(c.StepUntil([&] { return engine::Prefs::HasKey("VDLSK_FORGOTTEN"); }));
    // A fresh copy, kept in a variable because forgetRequest points into it.
    const auto after = server.Requests();
    const Seen* forgetRequest = nullptr;
    for (const auto& r : after) {
        if (r.body.find("vdlForgetMe") != std::string::npos) forgetRequest = &r;
    }
    ASSERT_NE(forgetRequest, nullptr);
    const Seen& forget = *forgetRequest;
    // The request to forget goes out as a single event, so its address has no bulk part.
    EXPECT_EQ(forget.path, "/collect/live-key/hash/" + Hash(forget.body, "s3cret"));
    EXPECT_EQ(Keys(forget.body),
              (std::vector<std::string>{"eventName", "eventTimestamp", "eventUUID", "sessionID", "userID", "eventParams"}));
    EXPECT_EQ(base::Json::Parse(forget.body)->Find("eventName")->AsString(), "vdlForgetMe");
    // The stopped client's last upload carried "gameEnded".
    EXPECT_TRUE(c.StepUntil([&] {
        for (const auto& r : server.Requests()) {
            if (r.path.find("/bulk/") != std::string::npos && r.body.find("\"gameEnded\"") != std::string::npos) return true;
        }
        return false;
    }));
    // Checked last, so that it covers what was logged by every step above.
    EXPECT_FALSE(c.t.log.Contains("s3cret"));
}

TEST(DataLakeWire, UnhashedAddressesCarryTheKeyInTheQuery) {
    TlsServer server;
    Client c(server.CertificatePath());
    auto& vdl = c.Vdl();
    ASSERT_TRUE(c.StartAndSettle(server.Url()));
    vdl.Upload();
    // The configuration request comes first and the upload second; the fixed indexes below rely on
    // that.
    ASSERT_TRUE(c.StepUntil([&] { return server.Count() >= 2; }));
    const auto requests = server.Requests();
    EXPECT_EQ(requests[0].path, "/engage");
    EXPECT_EQ(requests[0].query, "app_name=live-key&engage");
    EXPECT_EQ(requests[1].path, "/collect");
    EXPECT_EQ(requests[1].query, "app_name=live-key&bulk");
}

TEST(DataLakeWire, AnUntrustedCertificateIsRefusedAndTheBatchIsKept) {
    TlsServer server;
    Client c("");  // trusts only the system's authorities
    auto& vdl = c.Vdl();
    vdl.StartSDK(c.Configuration(server.Url()));
    // StartAndSettle is not used, as this client gets no answer to its configuration request.
    // Either a failed upload or a finished start is enough to go on.
    ASSERT_TRUE(c.StepUntil([&] { return c.t.log.Contains("Event upload failed") || vdl.HasStarted(); }));
    vdl.RecordEvent("kept").Run();
    c.StepUntil([&] { return !vdl.IsUploading(); });
    vdl.Upload();
    ASSERT_TRUE(c.StepUntil([&] { return c.t.log.Contains("Event upload failed - try again later."); }));
    // The connection is given up before a request is sent, so the server has none to record.
    EXPECT_EQ(server.Count(), 0u);
    // The store is reached through the implementation, because the failed batch can be observed
    // only there. Reading must still find records after the failure.
    auto* impl = dynamic_cast<VexmoorDL::VDLImpl*>(vdl.Delegated().get());
    const auto kept = impl->GetEventStore()->Read();
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->empty());
}

}  // namespace
