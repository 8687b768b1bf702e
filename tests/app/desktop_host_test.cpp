#include "app/desktop_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/app/shipped_game.h"

namespace {

/// Waits a bounded time for a transfer to end.
const platform::HttpResponse& Await(const std::shared_ptr<platform::HttpTransfer>& transfer) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!transfer->Done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(transfer->Done());
    return transfer->Response();
}

TEST(DesktopHostNetwork, GoesAndComesBackForTheDeviceAndEveryTransfer) {
    test::TempFiles data;
    app::Options options = test::ShippedGame::WindowOptions(data.PersistentDataPath(), 270, 480);
    options.offline = true;
    test::ShippedGame game(options);
    ASSERT_TRUE(game.host);
    app::DesktopHost& host = *game.host;
    platform::IDevice& device = *host.Platform().device;
    platform::IHttpClient& http = *host.Platform().http;
    platform::HttpRequest request;
    request.url = "http://127.0.0.1:9/";  // the discard port: refused at once, or silent
    request.timeoutSeconds = 2;

    EXPECT_FALSE(device.IsInternetReachable());
    EXPECT_EQ(Await(http.Start(request)).error, "No network") << "--offline stops transfers too";

    host.SetOffline(false);
    EXPECT_NE(Await(http.Start(request)).error, "No network");

    host.SetOffline(true);
    EXPECT_FALSE(device.IsInternetReachable());
    EXPECT_EQ(Await(http.Start(request)).error, "No network");
}

TEST(DesktopHost, StartsWithoutAWarningFromItsOwnData) {
    // Every variable that the shipped records read is on the simulated remote-config server, whose
    // values are kept for the next start.
    test::TempFiles data;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "the next start");
        test::CapturedLog log(base::LogLevel::Warning);
        test::ShippedGame game(data.PersistentDataPath());
        ASSERT_TRUE(game.host);
        if (start == 0) game.AcceptConsent();
        game.Pass(20);
        EXPECT_EQ(log.Lines(), std::vector<std::string>{});
    }
}

}  // namespace
