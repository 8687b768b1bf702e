/*
 * Runs the file cache against a real HTTP server on the local machine and checks the service's
 * answers, its index and the files on disk. A fetch completes while frames are stepped, but file
 * writes and deletions go to workers, so tests wait for these before they look at the disk. The
 * index lists hashes by group, from least to most recently used, and is written about two seconds
 * after a change. Request counts on the server tell a cache hit from a download. Each client is
 * declared before the games that point to it, so it outlives them.
 */
#include "framework/filecache/files_load_service.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "desktop/curl_http_client.h"
#include "framework/register_types.h"
#include "tests/support/test_app.h"

namespace Vexmoor::Testing {
namespace {

using namespace std::chrono_literals;

/// A server on a free port of 127.0.0.1 that counts the requests for each path.
class CountingServer {
public:
    CountingServer() {
        server.set_tcp_nodelay(true);
        // The body carries the name from the path, so /files/a answers "body of a" and a test can
        // tell which file it got. A path such as /filesa matches no route.
        server.Get(R"(/files/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request.path);
            response.set_content("body of " + std::string(request.matches[1]), "application/octet-stream");
        });
        server.Get("/empty", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request.path);
            response.set_content("", "image/png");
        });
        server.Get("/missing", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request.path);
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        server.Get("/cut", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request.path);
            // Promises 1000 bytes and hangs up after 100.
            response.set_content_provider(1000, "application/octet-stream",
                                          [](size_t offset, size_t, httplib::DataSink& sink) {
                                              // The provider is called again with the offset
                                              // reached so far: the first call writes 100 bytes,
                                              // and the next, at offset 100, returns false and
                                              // ends the transfer short.
                                              if (offset > 0) return false;
                                              return sink.write(std::string(100, 'b').data(), 100);
                                          });
        });
        // Leads from a web address to a local file; the failed-fetch test expects this to give no
        // result.
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("file:///etc/hostname");
        });
        // Binds here and not in the thread, so the port is known before a test builds an address
        // with it.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~CountingServer() {
        // The listening thread returns once the server is stopped. Joining first would wait for a
        // loop that nobody ends.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    int Requests(const std::string& path) {
        const std::lock_guard lock(mutex);
        // An address not yet requested gets a new entry of 0, which is why this method is not
        // const.
        return counts[path];
    }

private:
    void Count(const std::string& path) {
        const std::lock_guard lock(mutex);
        ++counts[path];
    }
    httplib::Server server;
    std::thread thread;
    // Guards `counts`, which the server's threads write while the test's thread reads.
    std::mutex mutex;
    std::map<std::string, int> counts;
    int port = 0;
};

/// A game with the file cache, over files that may come from an earlier run.
struct CacheGame {
    static constexpr const char* kGroups = R"({"cacheGroups": [{"cacheGroup": "pair", "itemsLimit": 2},
                                                               {"cacheGroup": "one", "itemsLimit": 0}]})";

    explicit CacheGame(desktop::CurlHttpClient& http, const test::TempFiles* earlier = nullptr,
                       const std::string& config = kGroups, bool inEditor = false)
        : t(Options(http, earlier, inEditor)) {
        RegisterFrameworkTypes(t.app->Types());
        // Written before the service is added and gets its first frame, so the limits are there
        // when it starts.
        t.files.Put("assets/ServiceConfigs/FilesLoadService.json", config);
        service = engine::Object::Create("Files")->AddComponent<FilesLoadService>();
        t.Step();
    }
    static test::TestAppOptions Options(desktop::CurlHttpClient& http, const test::TempFiles* earlier,
                                        bool inEditor) {
        test::TestAppOptions options;
        options.http = &http;
        options.filesFrom = earlier;
        // Captures `inEditor` by value, because the function is called after this one has
        // returned.
        options.configure = [inEditor](platform::Platform& p) { p.inEditor = inEditor; };
        return options;
    }

    /// Runs frames until the fetch is done, for a bounded time.
    template <typename T>
    std::shared_ptr<T> Await(const std::shared_ptr<FileFetch<T>>& fetch) {
        // Requests take real time while the game's time is simulated, so each turn steps a frame
        // and sleeps for a millisecond. The 20 seconds are real time and only bound a fetch that
        // never ends. A failed fetch is done as well, and its result is null.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!fetch->IsDone() && std::chrono::steady_clock::now() < deadline) {
            t.Step();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(fetch->IsDone());
        return fetch->Result();
    }
    std::string Get(const std::string& url, const std::string& group = "pair") {
        const auto& body = Await(service->GetFileFromUrl(url, group));
        return body ? *body : "<none>";
    }
    // Gives an empty list for a group that the index does not have, so a group that is absent and
    // one without files look the same.
    std::vector<std::string> Group(const std::string& name) const {
        for (const auto& group : service->CacheIndex().groups)
            if (group.cacheGroup == name) return group.hashes;
        return {};
    }
    bool Cached(const std::string& url) {
        // Writes and deletions may still be queued, and without this wait the answer would depend
        // on timing. What counts is the file on disk, whatever the index says.
        service->WaitForWorkers();
        return t.files.Exists(service->CachedAssetPath(url));
    }
    std::string IndexFile() { return t.files.ReadFile(service->CachePath() + "/database").value_or("<none>"); }

    test::TestApp t;
    FilesLoadService* service = nullptr;
};

std::string Hash(const std::string& url) { return FilesLoadService::HashedAssetAddress(url); }

// With a limit of 2, fetching a and b gives [a, b]. The hit on a moves it to the end, [b, a], and
// c then pushes out b, [a, c]. Fetching b again downloads it and pushes out a, [c, b], which is
// the order found in the index file at the end.
TEST(FilesLoadService, HitsMissesAndEvictsTheLeastRecentlyUsedFile) {
    CountingServer server;
    desktop::CurlHttpClient http;
    CacheGame game(http);
    const auto a = server.Url("/files/a"), b = server.Url("/files/b"), c = server.Url("/files/c");

    EXPECT_EQ(game.Get(a), "body of a");
    EXPECT_EQ(game.Get(b), "body of b");
    EXPECT_EQ(game.Get(a), "body of a");  // a hit: read from the disk
    EXPECT_EQ(server.Requests("/files/a"), 1);
    EXPECT_EQ(game.Get(c), "body of c");  // b is the least recently used now
    EXPECT_EQ(game.Group("pair"), (std::vector<std::string>{Hash(a), Hash(c)}));
    EXPECT_TRUE(game.Cached(a));
    EXPECT_FALSE(game.Cached(b));  // waits for the workers
    EXPECT_EQ(game.t.files.ReadFile(game.service->CachedAssetPath(c)), "body of c");
    EXPECT_EQ(game.Get(b), "body of b");
    EXPECT_EQ(server.Requests("/files/b"), 2);

    // A limit below 1 keeps one file; no group name is the default group.
    EXPECT_EQ(game.Get(a, "one"), "body of a");
    EXPECT_EQ(game.Get(c, "one"), "body of c");
    EXPECT_EQ(game.Group("one"), (std::vector<std::string>{Hash(c)}));
    EXPECT_EQ(game.Get(a, ""), "body of a");
    EXPECT_EQ(game.Group("default"), (std::vector<std::string>{Hash(a)}));

    // Lets the delay of the index write run out; the wait that follows is for the worker that
    // writes it.
    game.t.StepSeconds(2.1);
    game.service->WaitForWorkers();
    EXPECT_EQ(game.IndexFile(), "{\"groups\":[{\"cacheGroup\":\"pair\",\"hashes\":[\"" + Hash(c) + "\",\"" + Hash(b) +
                                    "\"]},{\"cacheGroup\":\"one\",\"hashes\":[\"" + Hash(c) +
                                    "\"]},{\"cacheGroup\":\"default\",\"hashes\":[\"" + Hash(a) + "\"]}]}");
    EXPECT_EQ(game.t.log.Count(base::LogLevel::Error), 0);
}

TEST(FilesLoadService, ChangesWithinTwoSecondsMakeOneIndexWrite) {
    desktop::CurlHttpClient http;
    CacheGame game(http);
    // Records ten addresses without fetching them. The limit of 2 leaves 8 and 9, and the index
    // file is still absent at 1.9 seconds but present at 2.1.
    for (int i = 0; i < 10; ++i) game.service->UpdateDataBaseRecord("http://x/" + std::to_string(i), "pair");
    game.t.StepSeconds(1.9);
    game.service->WaitForWorkers();
    EXPECT_EQ(game.IndexFile(), "<none>");
    game.t.StepSeconds(0.2);
    game.service->WaitForWorkers();
    EXPECT_EQ(game.IndexFile(), "{\"groups\":[{\"cacheGroup\":\"pair\",\"hashes\":[\"" + Hash("http://x/8") + "\",\"" +
                                    Hash("http://x/9") + "\"]}]}");
}

TEST(FilesLoadService, OperationsOnOneFileKeepTheirOrder) {
    CountingServer server;
    desktop::CurlHttpClient http;
    CacheGame game(http);
    const auto a = server.Url("/files/a"), b = server.Url("/files/b");
    // Each round writes a, evicts it for b, then writes it again and evicts b: a must survive.
    for (int round = 0; round < 20; ++round) {
        // Clearing makes each round download and write a anew. If the deletion of a, caused by b,
        // ran after the second write of a, the file would be missing at the check; twenty rounds
        // give such a mix-up the chance to show.
        game.service->ClearCache();
        game.Get(a, "one");
        game.Get(b, "one");
        game.Get(a, "one");
        ASSERT_TRUE(game.Cached(a)) << round;
        ASSERT_FALSE(game.Cached(b)) << round;
    }
}

TEST(FilesLoadService, AFailedFetchWritesNothingAndLeavesTheWebOnlyWhenAsked) {
    CountingServer server;
    desktop::CurlHttpClient http;
    CacheGame game(http);
    // The file does exist, so a null result for its file address means that the address was
    // refused, not that there was nothing to read.
    game.t.files.Put("data/local.txt", "on the disk");
    const std::string local = game.t.files.Root() + "/data/local.txt";
    struct Case {
        std::string url;
        int requests;  // that reach the server
    };
    // The first two fail at the server, by status and by a short body, and the third is redirected
    // to a file address. The others are not web addresses to begin with: the file scheme in either
    // letter case, another scheme, or no scheme.
    const Case cases[] = {{server.Url("/missing"), 1},
                          {server.Url("/cut"), 1},
                          {server.Url("/to-file"), 0},
                          {"file://" + local, 0},
                          {"FILE://" + local, 0},
                          {"ftp://127.0.0.1/x", 0},
                          {"127.0.0.1/files/a", 0}};
    for (const auto& c : cases) {
        game.t.log.Clear();
        int failures = 0, successes = 0;
        const auto& result = game.Await(game.service->GetFileFromUrl(
            c.url, "pair", [&](const std::shared_ptr<FileBytes>&) { ++successes; }, [&] { ++failures; }));
        EXPECT_EQ(result, nullptr) << c.url;
        EXPECT_EQ(failures, 1) << c.url;
        EXPECT_EQ(successes, 0) << c.url;
        EXPECT_TRUE(game.t.log.Contains("FilesLoader GetFile asset not founded: " + c.url)) << c.url;
        EXPECT_FALSE(game.Cached(c.url)) << c.url;
    }
    EXPECT_EQ(server.Requests("/missing"), 1);
    EXPECT_EQ(server.Requests("/cut"), 1);
    // Failures leave no trace in the index either: not even an empty group is made for them.
    EXPECT_TRUE(game.service->CacheIndex().groups.empty());

    // The local form reads the file, and never caches it.
    const auto& read = game.Await(game.service->GetFileFromLocal(local, "pair"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, "on the disk");
    EXPECT_FALSE(game.Cached("file://" + local));
    EXPECT_TRUE(game.service->CacheIndex().groups.empty());
    EXPECT_EQ(game.Await(game.service->GetFileFromLocal(local + ".gone", "pair")), nullptr);
}

TEST(FilesLoadService, ContentDeliveryAddressesJoinThePrefixAsTheyStand) {
    CountingServer server;
    desktop::CurlHttpClient http;
    CacheGame game(http, nullptr, R"({"cdnUrlPath": ")" + server.Url("/files") + R"("})");
    const auto& body = game.Await(game.service->GetFileFromCdn("/a", ""));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(*body, "body of a");
    EXPECT_EQ(game.Await(game.service->GetFileFromCdn("a", "")), nullptr);  // ".../filesa"
    EXPECT_EQ(game.Group("default"), (std::vector<std::string>{Hash(server.Url("/files/a"))}));
}

TEST(FilesLoadService, AStartedGameFindsItsCacheAndADamagedIndexCountsAsEmpty) {
    CountingServer server;
    desktop::CurlHttpClient http;
    const auto a = server.Url("/files/a"), b = server.Url("/files/b");
    // Declared outside the block because the first game and its files end with it.
    test::TempFiles earlier;
    {
        CacheGame first(http);
        first.Get(a);
        first.Get(b);
        // Gives the delayed index write its time, so that the second run finds the names as well
        // as the files.
        first.t.StepSeconds(2.1);
        first.t.Quit();  // waits for the workers
        earlier.CopyFrom(first.t.files);
    }
    {
        CacheGame again(http, &earlier);
        EXPECT_EQ(again.Group("pair"), (std::vector<std::string>{Hash(a), Hash(b)}));
        EXPECT_EQ(again.Get(a), "body of a");
        EXPECT_EQ(server.Requests("/files/a"), 1);
        // The hit came from the earlier run's file, and it still counts as a use: a moves behind
        // b.
        EXPECT_EQ(again.Group("pair"), (std::vector<std::string>{Hash(b), Hash(a)}));
    }

    const std::string good = Hash(a);
    // Loading keeps whole, well-formed hashes only. Text that is cut off or is not JSON, and
    // groups of the wrong type, count as empty. In the last text the two paths, the hash short of
    // its first character, the one starting with zz and the number are dropped, and the repeated
    // hash is kept once.
    const struct {
        std::string text;
        std::vector<std::string> kept;
    } indexes[] = {
        {R"({"groups":[{"cacheGroup":"pair","hashes":[")" + good + R"("]}]})", {good}},
        {R"({"groups":[{"cacheGroup":"pair","hashes":[")" + good.substr(0, 20), {}},
        {"\x01\x02 not json", {}},
        {R"({"groups":"pair"})", {}},
        {R"({"groups":[{"cacheGroup":"pair","hashes":["../../../etc/passwd","/tmp/x",")" + good.substr(1) +
             R"(","zz)" + good.substr(2) + R"(",")" + good + R"(",")" + good + R"(",7]}]})",
         {good}},
    };
    for (const auto& index : indexes) {
        test::TempFiles files;
        files.Put("data/Cache/database", index.text);
        CacheGame game(http, &files);
        EXPECT_EQ(game.Group("pair"), index.kept) << index.text;
        EXPECT_EQ(game.Get(b), "body of b");  // a damaged index still caches
        game.t.StepSeconds(2.1);
        game.service->WaitForWorkers();
        EXPECT_NE(game.IndexFile().find(Hash(b)), std::string::npos);
    }
}

TEST(FilesLoadService, PicturesAndSoundsAreCachedAsTheirBytesAndDecodedOnEachFetch) {
    CountingServer server;
    desktop::CurlHttpClient http;
    CacheGame game(http, nullptr, CacheGame::kGroups, true);
    const auto art = server.Url("/files/art"), song = server.Url("/files/song");
    for (int round = 0; round < 2; ++round) {  // a download, then a hit
        std::shared_ptr<engine::Sprite> given;
        const auto& sprite = game.Await(
            game.service->GetTextureFromUrl(art, "pair", [&](const std::shared_ptr<engine::Sprite>& s) { given = s; }));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(given, sprite);
        EXPECT_FLOAT_EQ(sprite->size.x, 2);  // as the device decoded it
        EXPECT_NE(game.Await(game.service->GetAudioClipFromUrl(song, "pair", AudioType::Wav)), nullptr);
    }
    // Two rounds made one request each, so the second round decoded the bytes stored on disk.
    EXPECT_EQ(server.Requests("/files/art"), 1);
    EXPECT_EQ(server.Requests("/files/song"), 1);
    game.service->WaitForWorkers();
    EXPECT_EQ(game.t.files.ReadFile(game.service->CachedAssetPath(art)), "body of art");
    EXPECT_TRUE(game.t.log.Contains("FilesLoader GetTexture " + art));
    EXPECT_TRUE(game.t.log.Contains("FilesLoader GetAudioClip " + song));
    for (const char* line : {"FilesLoader GetTexture founded in Web", "FilesLoader GetTexture founded in Cache",
                             "FilesLoader GetAudioClipByUrlCoroutine founded in Web",
                             "FilesLoader GetAudioClipByUrlCoroutine founded in Cache"}) {
        EXPECT_TRUE(game.t.log.Contains(line)) << line;  // told in the authoring tool only
    }

    // A body that does not decode is a failure, and is not kept.
    EXPECT_EQ(game.Await(game.service->GetTextureFromUrl(server.Url("/empty"), "pair")), nullptr);
    EXPECT_TRUE(game.t.log.Contains("FilesLoader GetTexture asset not founded: " + server.Url("/empty")));
    EXPECT_FALSE(game.Cached(server.Url("/empty")));

    game.t.files.Put("data/local.png", "picture");
    // A local picture is decoded in the same way but enters no group.
    EXPECT_NE(game.Await(game.service->GetTextureFromLocal(game.t.files.Root() + "/data/local.png", "")), nullptr);
    EXPECT_TRUE(game.Group("default").empty());
}

TEST(AddressedAssetLoader, InstantiatesItsAssetUnderItsOwnObject) {
    test::TestApp t;
    RegisterFrameworkTypes(t.app->Types());
    t.files.Put("assets/Art/Badge.json", R"({"name": "Badge"})");
    auto* loader = engine::Object::Create("Holder", nullptr, false)->AddComponent<AddressedAssetLoader>();
    // The address is set before the first frame. Art/Badge leads to assets/Art/Badge.json, and the
    // three frames leave time for loading and instantiating it.
    loader->_address = "Art/Badge";
    t.Step(3);
    ASSERT_EQ(loader->GetObject().ChildCount(), 1u);
    EXPECT_EQ(loader->GetObject().Child(0)->Name(), "Badge");
}

TEST(FilesLoadService, ClearingRemovesTheFilesButNotTheirNames) {
    CountingServer server;
    desktop::CurlHttpClient http;
    CacheGame game(http);
    const auto a = server.Url("/files/a");
    game.Get(a);
    // Lets the index file be written first, so that its absence after ClearCache means it was
    // removed and not that it was yet to come.
    game.t.StepSeconds(2.1);
    game.t.files.CreateDirectories(game.service->CachePath() + "/keep");
    game.service->ClearCache();
    // This check waits for the workers, so the ones after it see the folder as clearing left it:
    // the files gone, the subfolder still there.
    EXPECT_FALSE(game.Cached(a));
    EXPECT_EQ(game.IndexFile(), "<none>");
    EXPECT_TRUE(game.t.files.IsDirectory(game.service->CachePath() + "/keep"));
    EXPECT_EQ(game.Group("pair"), (std::vector<std::string>{Hash(a)}));
    EXPECT_TRUE(game.t.log.Contains("AssetsManager Cache cleared!"));
    // The hash is still listed but its file is gone, which counts as a miss: a is downloaded a
    // second time.
    EXPECT_EQ(game.Get(a), "body of a");
    EXPECT_EQ(server.Requests("/files/a"), 2);
}

}  // namespace
}  // namespace Vexmoor::Testing
