/*
 * Runs HTTP requests on worker threads through libcurl, which is loaded at run time. Start queues
 * a transfer; a worker takes the first one whose host is below its limit, sets the options on its
 * own curl handle, performs the request and passes the response to Finish. The queue, the running
 * list and the stopping and offline flags are shared under one mutex, with a condition variable to
 * wake the workers. Cancelling only sets a flag on the transfer, which curl's progress callback
 * reads to abort. Downloads are written to a temporary file that takes its final name only after
 * success.
 */
#include "desktop/curl_http_client.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <type_traits>

#include "base/log.h"

namespace desktop {

namespace {

constexpr long kMaxRedirects = 5;
constexpr const char* kAllowedProtocols = "http,https";

/// The functions of libcurl that transfers call, loaded with the library when the first transfer
/// starts. Linked in, libcurl and the score of libraries it needs (TLS, Kerberos, LDAP, SSH) would
/// be loaded and started with every start of the game, online or not.
struct CurlApi {
    // decltype takes each type from curl's header without using the function, so the program
    // itself holds no reference to the library. The pointers may be called only when loaded is
    // true.
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_reset) easy_reset = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    bool loaded = false;
};

CurlApi LoadCurl() {
    CurlApi api;
    // RTLD_NOW resolves the library's own symbols here, so a broken installation fails at this
    // point and not in the middle of a transfer. RTLD_LOCAL keeps its symbols from serving other
    // libraries.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        base::Log::Warning("No network: libcurl cannot be loaded ({})", dlerror());
        return api;
    }
    // Stores the symbol's address in the given field, cast to that field's own pointer type, and
    // tells whether it was found.
    const auto take = [library](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        return function != nullptr;
    };
    // The chain stops at the first missing symbol and leaves the later pointers null.
    api.loaded = take(api.global_init, "curl_global_init") && take(api.easy_init, "curl_easy_init") &&
                 take(api.easy_reset, "curl_easy_reset") && take(api.easy_cleanup, "curl_easy_cleanup") &&
                 take(api.easy_perform, "curl_easy_perform") && take(api.easy_setopt, "curl_easy_setopt") &&
                 take(api.easy_getinfo, "curl_easy_getinfo") && take(api.easy_strerror, "curl_easy_strerror") &&
                 take(api.slist_append, "curl_slist_append") && take(api.slist_free_all, "curl_slist_free_all");
    if (!api.loaded) {
        base::Log::Warning("No network: libcurl lacks a function the game needs");
        return api;
    }
    // Has to come before any handle is made. It runs once, under the guard of the static in
    // Curl().
    api.global_init(CURL_GLOBAL_DEFAULT);
    return api;
}

/// Loaded once for the process, by whichever worker needs it first; the library stays.
const CurlApi& Curl() {
    // The language lets one thread initialise this while the others wait. A failed load is kept
    // too, so it is not tried again in this process.
    static const CurlApi api = LoadCurl();
    return api;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because tolower is undefined for the negative values a plain
    // char may have.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

/// A header that would end its line early could smuggle in other headers.
bool IsSafeHeader(const std::pair<std::string, std::string>& header) {
    // A zero byte is refused as well, since it would cut short the C string handed to curl.
    const auto breaksLine = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    const std::string& name = header.first;
    // A colon inside the name would shift the border between name and value, so it is refused like
    // an empty name.
    return !name.empty() && name.find(':') == std::string::npos && std::none_of(name.begin(), name.end(), breaksLine) &&
           std::none_of(header.second.begin(), header.second.end(), breaksLine);
}

// unique_ptr calls this for non-null lists only, and such a list exists only once libcurl is
// loaded, so the function pointer is set. The same holds for CurlDeleter.
struct CurlListDeleter {
    void operator()(curl_slist* list) const { Curl().slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, CurlListDeleter>;

struct CurlDeleter {
    void operator()(CURL* handle) const { Curl().easy_cleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

constexpr const char* kNoNetwork = "No network";

// Zero, negative and NaN limits all take the fallback, because none of them is greater than 0.
double Limit(double seconds, double fallback) { return seconds > 0 ? seconds : fallback; }

/// At least 1: curl reads 0 as no limit at all.
long Milliseconds(double seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0)); }

}  // namespace

/// The scheme, host and port of an address, in lower case: what one server answers for.
std::string HostOf(std::string_view url) {
    // The search for the end starts behind "://", so the scheme's own slashes don't stop it;
    // without a scheme it starts at 0, and "Box:81/a" gives "box:81". The result is plain text:
    // the same server written with and without its default port counts as two hosts.
    const size_t scheme = url.find("://");
    const size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
    const size_t end = url.find_first_of("/?#", start);
    return Lower(url.substr(0, end == std::string_view::npos ? url.size() : end));
}

/// One request on its way through a worker; the worker and the caller share it.
class CurlTransfer : public platform::HttpTransfer {
public:
    // The host is read from the member, as the parameter has been moved from by then. This relies
    // on request being declared before host.
    explicit CurlTransfer(platform::HttpRequest request_) : request(std::move(request_)), host(HostOf(request.url)) {}

    // Returns at once. A waiting transfer fails when a worker reaches it, a running one at curl's
    // next progress call.
    void Cancel() override { cancelled.store(true, std::memory_order_relaxed); }
    const std::string& Host() const { return host; }
    float Progress() const override { return progress.load(std::memory_order_relaxed); }

    bool IsCancelled() const { return cancelled.load(std::memory_order_relaxed); }
    void Run(CURL* curl);
    void Fail(std::string error) {
        platform::HttpResponse failed;
        failed.error = std::move(error);
        Finish(std::move(failed));
    }

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static int OnProgress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t);

    std::string Configure(CURL* curl, HeaderList& headers);
    bool OpenDownload();
    void CloseDownload(bool keep);

    // Must stay unchanged while curl runs, since curl reads the body from here without copying it.
    platform::HttpRequest request;
    std::string host;
    platform::HttpResponse response;
    std::atomic<bool> cancelled{false};
    std::atomic<float> progress{0};
    std::string tempPath;
    // Below 0 no download is open, and OnBody then collects the body in memory.
    int downloadFd = -1;
    // Lets Run name a failed write as the cause, where curl only knows that a callback refused
    // data.
    bool writeFailed = false;
};

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    const size_t bytes = size * count;
    if (transfer.downloadFd < 0) {
        transfer.response.body.append(data, bytes);
        return bytes;
    }
    size_t written = 0;
    while (written < bytes) {
        // write may take only part of the data: of 16384 bytes it may store 10000, and the next
        // round offers the other 6384.
        const ssize_t n = ::write(transfer.downloadFd, data + written, bytes - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A return value other than the number of bytes offered makes curl end the transfer
            // with an error.
            transfer.writeFailed = true;
            return 0;
        }
        written += static_cast<size_t>(n);
    }
    return bytes;
}

size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    const size_t bytes = size * count;
    // curl's header data is not zero-terminated, so the length has to come from the arguments.
    const std::string_view line(data, bytes);
    // Each response of a redirect chain starts with its status line; only the last one counts.
    if (line.starts_with("HTTP/")) {
        transfer.response.headers.clear();
        return bytes;
    }
    const size_t colon = line.find(':');
    // The blank line that ends the headers has no colon and lands here. It still has to be
    // reported as consumed, or curl would abort.
    if (colon == std::string_view::npos)
        return bytes;
    // Names are stored in lower case, so look-ups don't depend on how a server spells them.
    const std::string name = Lower(Trim(line.substr(0, colon)));
    const std::string_view value = Trim(line.substr(colon + 1));
    // A repeated header is joined to the first one: values "a" and "b" become "a, b".
    auto [it, inserted] = transfer.response.headers.try_emplace(name, value);
    if (!inserted)
        it->second.append(", ").append(value);
    return bytes;
}

int CurlTransfer::OnProgress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    // The total is 0 while the size is unknown; progress then keeps its last value, and the
    // division is avoided.
    if (total > 0)
        transfer.progress.store(static_cast<float>(static_cast<double>(now) / static_cast<double>(total)),
                                std::memory_order_relaxed);
    // Any value but 0 makes curl abort. curl also calls this about once a second while no data
    // moves, so a stalled transfer can be cancelled too.
    return transfer.IsCancelled() ? 1 : 0;
}

// Returns an empty text on success and otherwise the reason for refusing the request. The header
// list belongs to the caller because curl keeps only a pointer to it, so it must live until the
// transfer is over.
std::string CurlTransfer::Configure(CURL* curl, HeaderList& headers) {
    const std::string& method = request.method;
    if (method == "HEAD") {
        Curl().easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (method == "POST" || method == "PUT" || method == "DELETE") {
        // Replaces only the verb. Whether a body is sent depends on the POST fields below: PUT
        // sends one even when it is empty, DELETE only when there is one.
        if (method != "POST")
            Curl().easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (method != "DELETE" || !request.body.empty()) {
            // Without an explicit size curl would measure the body with strlen and stop at its
            // first zero byte.
            Curl().easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            Curl().easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        }
    } else if (method != "GET") {
        // The comparison is case-sensitive, so "post" ends up here.
        return "Unsupported HTTP method " + method;
    }

    for (const auto& header : request.headers) {
        if (!IsSafeHeader(header))
            return "Invalid HTTP header " + header.first;
        const std::string line = header.first + ": " + header.second;
        // Returns the head of the list, or null on failure with the old list intact and still
        // owned by headers.
        curl_slist* longer = Curl().slist_append(headers.get(), line.c_str());
        if (!longer)
            return "Out of memory";
        // Once the list has an entry, longer is the same pointer that headers holds. Resetting
        // without this release would free the list just extended.
        headers.release();
        headers.reset(longer);
    }
    // A POST without this makes curl wait for a "100 Continue" that small servers never send.
    curl_slist* longer = Curl().slist_append(headers.get(), "Expect:");
    // Failing to add this line is not fatal: the request goes out with the headers gathered so
    // far.
    if (longer) {
        headers.release();
        headers.reset(longer);
    }

    Curl().easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    Curl().easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    Curl().easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    Curl().easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    Curl().easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    Curl().easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    Curl().easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 asks for the certificate to match the host name.
    Curl().easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty())
        Curl().easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
    // Keeps curl from using signals for its timeouts, which doesn't work with several threads.
    Curl().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    Curl().easy_setopt(curl, CURLOPT_USERAGENT, "Glyphweave");
    // A host that accepts and never answers would otherwise hold this worker for good.
    const double total = Limit(request.timeoutSeconds, platform::HttpRequest::kDefaultTimeoutSeconds);
    // Connecting never gets more time than the whole transfer: a total of 5 seconds and a connect
    // limit of 10 give 5.
    const double connect =
        std::min(total, Limit(request.connectTimeoutSeconds, platform::HttpRequest::kDefaultConnectTimeoutSeconds));
    // Covers everything up to the last byte, so a large download needs a request with a suitably
    // long limit.
    Curl().easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milliseconds(total));
    Curl().easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(connect));
    Curl().easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    // The callbacks are static functions; this pointer comes back to them as self.
    Curl().easy_setopt(curl, CURLOPT_WRITEDATA, this);
    Curl().easy_setopt(curl, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    Curl().easy_setopt(curl, CURLOPT_HEADERDATA, this);
    // curl calls the progress function only with this set to 0. Otherwise neither Cancel nor
    // Progress would work during a transfer.
    Curl().easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    Curl().easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::OnProgress);
    Curl().easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    return {};
}

bool CurlTransfer::OpenDownload() {
    static std::atomic<unsigned> counter{0};
    // The temporary file lies beside its target, because rename can't cross file systems. Process
    // id and counter keep names apart: "map.part-812-0" is followed by "map.part-812-1". O_EXCL
    // makes the open fail if the name exists all the same.
    tempPath = request.downloadPath + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    downloadFd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    return downloadFd >= 0;
}

void CurlTransfer::CloseDownload(bool keep) {
    // Flushed before the rename, so that the final name doesn't come to stand for data that never
    // reached the disk.
    const bool synced = ::fsync(downloadFd) == 0;
    // close can report a late write error, so its result also decides whether the file is kept.
    const bool closed = ::close(downloadFd) == 0;
    downloadFd = -1;
    if (keep && synced && closed && ::rename(tempPath.c_str(), request.downloadPath.c_str()) == 0)
        return;
    ::unlink(tempPath.c_str());
    // The file could not be stored, so a successful response is turned into a failed one. When
    // keep is false, the response stays as it is.
    if (keep)
        response = {0, "Cannot store the download in " + request.downloadPath, {}, {}};
}

void CurlTransfer::Run(CURL* curl) {
    // Catches a transfer cancelled while it waited, before any connection or file is opened.
    if (IsCancelled())
        return Fail("Cancelled");
    HeaderList headers;
    // Comes before OpenDownload, so a refused request leaves no temporary file behind.
    if (std::string error = Configure(curl, headers); !error.empty())
        return Fail(std::move(error));
    if (!request.downloadPath.empty() && !OpenDownload())
        return Fail("Cannot write " + request.downloadPath);

    // curl writes here during easy_perform. The handle still holds the pointer afterwards, until
    // the easy_reset in Work drops it before the next transfer.
    char errorText[CURL_ERROR_SIZE] = {};
    Curl().easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode code = Curl().easy_perform(curl);
    long status = 0;
    Curl().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);

    // Means that an answer arrived whole, whatever its status: a 404 comes this way too.
    if (code == CURLE_OK) {
        response.status = static_cast<int>(status);
        progress.store(1, std::memory_order_relaxed);
    } else {
        // An answer that did not arrive whole is no answer.
        response.status = 0;
        response.body.clear();
        // Cancelling and failed writes both reach curl as a callback's refusal, so the transfer's
        // own flags are asked before curl's text.
        response.error = IsCancelled()   ? "Cancelled"
                         : writeFailed   ? "Cannot write " + request.downloadPath
                         : errorText[0] ? std::string(errorText)
                                         : std::string(Curl().easy_strerror(code));
    }
    // Done before Finish, so the file has its final name by the time the result is handed over.
    if (downloadFd >= 0)
        CloseDownload(response.Succeeded());
    Finish(std::move(response));
}

// Half of the workers, rounded up and at least 1: 4 workers give 2, 5 give 3, 1 gives 1. The
// threads use the mutex, the queue and the limit at once, which works because workers is the last
// member declared.
CurlHttpClient::CurlHttpClient(int workerCount) : perHostLimit(std::max(1, (workerCount + 1) / 2)) {
    for (int i = 0; i < std::max(1, workerCount); ++i)
        workers.emplace_back([this] { Work(); });
}

CurlHttpClient::~CurlHttpClient() {
    std::deque<std::shared_ptr<CurlTransfer>> waiting;
    {
        std::lock_guard lock(mutex);
        // Set under the mutex, so that no worker can miss it between checking its condition and
        // going to sleep.
        stopping = true;
        waiting.swap(queue);
        for (const auto& transfer : running)
            transfer->Cancel();
    }
    wake.notify_all();
    for (auto& worker : workers)
        worker.join();
    // Workers leave without emptying the queue, so the transfers taken from it are finished here.
    for (const auto& transfer : waiting)
        transfer->Fail("Cancelled");
}

std::shared_ptr<platform::HttpTransfer> CurlHttpClient::Start(platform::HttpRequest request) {
    auto transfer = std::make_shared<CurlTransfer>(std::move(request));
    {
        std::lock_guard lock(mutex);
        if (stopping || offline) {
            // The caller still gets a transfer, one that has already failed.
            transfer->Fail(stopping ? "Cancelled" : kNoNetwork);
            return transfer;
        }
        queue.push_back(transfer);
    }
    wake.notify_one();
    return transfer;
}

// Going offline empties the queue and cancels what runs; waiting transfers end with the no-network
// error, interrupted ones with "Cancelled". Going online again only admits new transfers and
// restarts none.
void CurlHttpClient::SetOffline(bool value) {
    std::deque<std::shared_ptr<CurlTransfer>> waiting;
    {
        std::lock_guard lock(mutex);
        offline = value;
        if (!value)
            return;
        waiting.swap(queue);
        for (const auto& transfer : running)
            transfer->Cancel();
    }
    for (const auto& transfer : waiting)
        transfer->Fail(kNoNetwork);
}

std::deque<std::shared_ptr<CurlTransfer>>::iterator CurlHttpClient::Startable() {
    // Looks in order of arrival but passes over busy hosts: with a limit of 2 and two transfers to
    // A running, a queue of A, A, B yields B.
    return std::find_if(queue.begin(), queue.end(), [this](const std::shared_ptr<CurlTransfer>& waiting) {
        const auto sameHost = [&](const std::shared_ptr<CurlTransfer>& busy) { return busy->Host() == waiting->Host(); };
        return std::count_if(running.begin(), running.end(), sameHost) < perHostLimit;
    });
}

std::shared_ptr<CurlTransfer> CurlHttpClient::NextTransfer() {
    std::unique_lock lock(mutex);
    // Workers also sleep while the queue holds nothing but transfers to busy hosts, so the end of
    // a transfer has to wake them, not just a new arrival.
    wake.wait(lock, [this] { return stopping || Startable() != queue.end(); });
    if (stopping)
        return nullptr;
    // The mutex has been held since the condition was checked, so this finds an entry.
    const auto next = Startable();
    auto transfer = std::move(*next);
    queue.erase(next);
    // Listed under the same lock that took it from the queue; otherwise another worker could count
    // too few transfers for this host.
    running.push_back(transfer);
    return transfer;
}

void CurlHttpClient::Work() {
    // One handle a worker, made for its first transfer: curl keeps its connections and loaded
    // certificates between transfers.
    CurlHandle curl;
    while (auto transfer = NextTransfer()) {
        if (!curl && Curl().loaded) curl.reset(Curl().easy_init());
        if (curl) {
            // Clears the options of the last transfer, with their pointers to its body, headers
            // and error buffer, but keeps the open connections.
            Curl().easy_reset(curl.get());
            transfer->Run(curl.get());
        } else {
            transfer->Fail("Cannot start libcurl");
        }
        {
            std::lock_guard lock(mutex);
            std::erase(running, transfer);
        }
        // A transfer of the same host may have waited for this one's place.
        wake.notify_all();
    }
}

}  // namespace desktop
