#include <gtest/gtest.h>

#include "engine/haptics/haptics.h"
#include "engine/net/http.h"
#include "tests/support/test_app.h"

namespace {

using engine::Http;

/// A transfer that the test finishes, as a worker thread would.
class ManualTransfer : public platform::HttpTransfer {
public:
    bool cancelled = false;
    void Finish(int status, std::string body) {
        platform::HttpResponse r;
        r.status = status;
        r.body = std::move(body);
        HttpTransfer::Finish(std::move(r));
    }
    void Cancel() override { cancelled = true; }
    float Progress() const override { return 0; }
};

class ManualClient : public platform::IHttpClient {
public:
    std::vector<std::shared_ptr<ManualTransfer>> started;
    std::vector<std::string> urls;
    std::shared_ptr<platform::HttpTransfer> Start(platform::HttpRequest request) override {
        urls.push_back(request.url);
        started.push_back(std::make_shared<ManualTransfer>());
        return started.back();
    }
};

class FakeDevice : public platform::IDevice {
public:
    std::vector<bool> haptics;
    std::string ApplicationVersion() override { return "1.0.0"; }
    std::string ProductName() override { return "test"; }
    std::string PlatformName() override { return "Linux"; }
    std::string DeviceModel() override { return "pc"; }
    platform::DeviceKind Kind() override { return platform::DeviceKind::Desktop; }
    std::string Manufacturer() override { return ""; }
    std::string OperatingSystem() override { return "Linux"; }
    std::string Language() override { return "English"; }
    std::string DeviceUniqueId() override { return "id"; }
    bool IsDebugBuild() override { return true; }
    bool IsInternetReachable() override { return true; }
    float ScreenDpi() override { return 96; }
    base::Rect SafeArea() override { return {}; }
    bool OpenUrl(const std::string&) override { return true; }
    void Haptic(bool success) override { haptics.push_back(success); }
    std::optional<platform::Image> DecodeImage(std::span<const std::uint8_t>) override { return std::nullopt; }
};

struct HttpTest : ::testing::Test {
    ManualClient client;
    FakeDevice device;
    test::TestApp t{false};  // only the systems this test adds
    HttpTest() {
        t.platform.http = &client;
        t.platform.device = &device;
        t.app.reset();
        t.app = std::make_unique<engine::Application>(t.platform);
        t.app->AddSystem<engine::HttpSystem>();
    }
};

TEST_F(HttpTest, AnswersComeInTheFrameAfterTheTransferEndsAndNeverAfterTheOwner) {
    base::Lifetime owner;
    auto gone = std::make_unique<base::Lifetime>();
    std::vector<std::string> answers;
    platform::HttpRequest request;
    request.url = "https://example.test/input?appid=1";
    Http::Send(request, owner, [&](const platform::HttpResponse& r) { answers.push_back(r.body); });
    Http::Send(request, *gone, [&](const platform::HttpResponse& r) { answers.push_back("late " + r.body); });
    const auto cancelled = Http::Send(request, owner, [&](const platform::HttpResponse&) { answers.push_back("x"); });
    ASSERT_EQ(client.started.size(), 3u);
    EXPECT_EQ(client.urls.front(), "https://example.test/input?appid=1");
    t.Step();
    EXPECT_TRUE(answers.empty());
    for (const auto& transfer : client.started) transfer->Finish(200, "ok");
    gone.reset();
    cancelled.Cancel();
    EXPECT_FALSE(cancelled.Pending());
    EXPECT_TRUE(answers.empty());  // only the frame delivers
    t.Step();
    EXPECT_EQ(answers, std::vector<std::string>{"ok"});
    EXPECT_TRUE(client.started[1]->cancelled);
    t.Step();
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(Http::PendingCount(), 0);
}

TEST_F(HttpTest, RequestsFromAnswersWaitForTheNextFrameAndNoClientFails) {
    base::Lifetime owner;
    int answers = 0;
    platform::HttpRequest request;
    Http::Send(request, owner, [&](const platform::HttpResponse&) {
        ++answers;
        Http::Send(platform::HttpRequest{}, owner, [&](const platform::HttpResponse&) { ++answers; });
    });
    client.started[0]->Finish(200, "");
    t.Step();
    EXPECT_EQ(answers, 1);
    client.started[1]->Finish(500, "");
    t.Step();
    EXPECT_EQ(answers, 2);

    test::TestApp bare{false};
    bare.app->AddSystem<engine::HttpSystem>();
    platform::HttpResponse seen;
    seen.status = -1;
    Http::Send(request, owner, [&](const platform::HttpResponse& r) { seen = r; });
    bare.Step();
    EXPECT_EQ(seen.status, 0);
    EXPECT_FALSE(seen.error.empty());
}

TEST_F(HttpTest, HapticsFollowTheSwitch) {
    engine::Haptics::LightTap();
    engine::Haptics::Success();
    engine::Haptics::SetEnabled(false);
    engine::Haptics::LightTap();
    EXPECT_FALSE(engine::Haptics::Enabled());
    EXPECT_EQ(device.haptics, (std::vector<bool>{false, true}));
}

}  // namespace
