/*
 * Answers questions about the machine from what Linux and SDL offer: kernel files, uname,
 * environment variables and the window. Network state comes from a watcher thread that looks at
 * the routing tables at intervals and stores a flag, so asking for it costs nothing. The device id
 * is read or made on first use and then kept in memory. Links are handed to a child process, and
 * ended children are collected at the next link or on destruction.
 */
#include "desktop/desktop_device.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <limits>

#include "base/log.h"
#include "desktop/sdl_window.h"
#include "desktop/system_clock.h"

extern char** environ;

namespace desktop {

namespace {

// Also the longest time, roughly, that a lost or new connection goes unnoticed.
constexpr auto kNetworkCheckInterval = std::chrono::seconds(5);

struct LanguageName {
    std::string_view code, name;
};
// Codes are lower case with two letters, as LanguageFromLocale looks them up. Several codes may
// share a name, as nb, nn and no do.
constexpr std::array kLanguages{
    LanguageName{"af", "Afrikaans"}, LanguageName{"ar", "Arabic"},     LanguageName{"eu", "Basque"},
    LanguageName{"be", "Belarusian"}, LanguageName{"bg", "Bulgarian"}, LanguageName{"ca", "Catalan"},
    LanguageName{"zh", "Chinese"},   LanguageName{"cs", "Czech"},      LanguageName{"da", "Danish"},
    LanguageName{"nl", "Dutch"},     LanguageName{"en", "English"},    LanguageName{"et", "Estonian"},
    LanguageName{"fo", "Faroese"},   LanguageName{"fi", "Finnish"},    LanguageName{"fr", "French"},
    LanguageName{"de", "German"},    LanguageName{"el", "Greek"},      LanguageName{"he", "Hebrew"},
    LanguageName{"hu", "Hungarian"}, LanguageName{"is", "Icelandic"},  LanguageName{"id", "Indonesian"},
    LanguageName{"it", "Italian"},   LanguageName{"ja", "Japanese"},   LanguageName{"ko", "Korean"},
    LanguageName{"lv", "Latvian"},   LanguageName{"lt", "Lithuanian"}, LanguageName{"nb", "Norwegian"},
    LanguageName{"nn", "Norwegian"}, LanguageName{"no", "Norwegian"},  LanguageName{"pl", "Polish"},
    LanguageName{"pt", "Portuguese"}, LanguageName{"ro", "Romanian"},  LanguageName{"ru", "Russian"},
    LanguageName{"sr", "Serbo-Croatian"}, LanguageName{"hr", "Serbo-Croatian"}, LanguageName{"sk", "Slovak"},
    LanguageName{"sl", "Slovenian"}, LanguageName{"es", "Spanish"},    LanguageName{"sv", "Swedish"},
    LanguageName{"th", "Thai"},      LanguageName{"tr", "Turkish"},    LanguageName{"uk", "Ukrainian"},
    LanguageName{"vi", "Vietnamese"},
};

/// The locale that names the language of messages, by the order POSIX gives the variables.
std::string_view MessagesLocale() {
    // The first variable that is set and not empty wins: with LC_ALL empty, LC_MESSAGES unset and
    // LANG "de_DE.UTF-8", the result is the last.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && value[0])
            return value;
    return {};
}

/// A default route in the kernel's table: a cheap sign of a network, asked of no one outside.
bool HasDefaultRoute() {
    std::ifstream routes("/proc/net/route");
    std::string interface, destination, line;
    // Skips the line of column titles. If the file can't be opened, the reads fail and the loop is
    // not entered.
    std::getline(routes, line);
    while (routes >> interface >> destination) {
        if (destination == "00000000" && interface != "lo")
            return true;
        // Drops the remaining columns, so that the next read starts with an interface name.
        std::getline(routes, line);
    }
    std::ifstream routes6("/proc/net/ipv6_route");
    while (std::getline(routes6, line)) {
        // Destination ::/0 through an interface other than loopback.
        if (line.starts_with("00000000000000000000000000000000 00") && !line.ends_with(" lo"))
            return true;
    }
    return false;
}

// Accepts exactly what NewHexId writes: 32 digits in lower case. A trailing newline or a capital
// letter makes the text invalid.
bool IsHexId(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'a' && c <= 'f');
           });
}

std::string NewHexId() {
    std::array<unsigned char, 16> bytes{};
    if (!SystemRandomBytes(bytes.data(), bytes.size()))
        base::Log::Error("The system's random source failed; the device id is weak");
    std::string id;
    constexpr std::string_view digits = "0123456789abcdef";
    for (const unsigned char b : bytes) {
        // Each byte gives two digits, high half first: 0x3C becomes "3c", and 16 bytes fill the 32
        // characters.
        id.push_back(digits[b >> 4]);
        id.push_back(digits[b & 15]);
    }
    return id;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

}  // namespace

// Maps a locale to an English language name by its first two letters: "pt_BR.UTF-8" gives "pt" and
// so "Portuguese". Whatever is too short or not in the table becomes "English".
std::string LanguageFromLocale(std::string_view locale) {
    if (locale.size() < 2)
        return "English";
    std::string code;
    for (const char c : locale.substr(0, 2))
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (locale.size() > 2 && std::isalpha(static_cast<unsigned char>(locale[2])))
        return "English";  // "C.UTF-8", "POSIX" and three-letter codes name none of ours
    const auto it = std::find_if(kLanguages.begin(), kLanguages.end(), [&](const auto& l) { return l.code == code; });
    return it == kLanguages.end() ? "English" : std::string(it->name);
}

bool IsOpenableUrl(std::string_view url) {
    std::string lower;
    for (const char c : url.substr(0, 8))
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    const bool known = lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:");
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        // As a signed char, a byte above 0x7f would be negative and wrongly count as a control
        // character.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    // Something must follow the colon: "mailto:" alone has 7 characters, and 7 is not greater than
    // 7. When known is true the colon lies within the part held in lower.
    return known && clean && url.size() > lower.find(':') + 1;
}

DesktopDevice::DesktopDevice(DeviceOptions options_, platform::IFileSystem& files_, const SdlWindow* window_)
    : options(std::move(options_)), files(files_), window(window_), offline(options.offline) {
    // A device that starts offline gets no watcher thread until SetOffline(false) is first called.
    if (!offline)
        SetOffline(false);
}

void DesktopDevice::SetOffline(bool value) {
    offline = value;
    if (value)
        return;
    // Checked here directly, so that the answer is right before the watcher's first round.
    reachable = HasDefaultRoute();
    // The thread is started once and kept through later offline spells, as assigning a new one
    // would first stop and join the old.
    if (!watcher.joinable())
        watcher = std::jthread([this](std::stop_token stop) { WatchNetwork(stop); });
}

DesktopDevice::~DesktopDevice() {
    // Does nothing if the watcher was never started; the join is then skipped, since joining
    // without a thread throws.
    watcher.request_stop();
    watchWake.notify_all();
    if (watcher.joinable())
        watcher.join();
    ReapOpeners();
}

void DesktopDevice::WatchNetwork(std::stop_token stop) {
    std::unique_lock lock(watchMutex);
    while (!stop.stop_requested()) {
        // The predicate is always false, so the wait ends by the interval or by a stop request and
        // returns false both times. The check after it tells the two apart.
        if (watchWake.wait_for(lock, stop, kNetworkCheckInterval, [] { return false; }))
            return;
        if (stop.stop_requested())
            return;
        reachable = HasDefaultRoute();
    }
}

// The offline setting wins over whatever the watcher has found.
bool DesktopDevice::IsInternetReachable() { return !offline && reachable.load(); }

std::string DesktopDevice::DeviceModel() {
    utsname name{};
    return ::uname(&name) == 0 ? std::string(name.machine) : std::string("Unknown");
}

std::string DesktopDevice::Manufacturer() {
    // The firmware's vendor record; containers and some boards have none.
    std::ifstream in("/sys/class/dmi/id/sys_vendor");
    // Stays empty when there is no record, and is returned that way.
    std::string vendor;
    std::getline(in, vendor);
    while (!vendor.empty() && (vendor.back() == ' ' || vendor.back() == '\t' || vendor.back() == '\r')) vendor.pop_back();
    return vendor;
}

std::string DesktopDevice::OperatingSystem() {
    utsname name{};
    if (::uname(&name) != 0)
        return "Linux";
    return std::string(name.sysname) + " " + name.release;
}

std::string DesktopDevice::Language() { return LanguageFromLocale(MessagesLocale()); }

std::string DesktopDevice::DeviceUniqueId() {
    // Held through reading and writing the file, so that two threads asking first at the same time
    // can't make two ids.
    std::lock_guard lock(idMutex);
    if (!uniqueId.empty())
        return uniqueId;
    const std::string path = files.PersistentDataPath() + "/device_id";
    // Content of the wrong form is treated like a missing file and replaced.
    if (auto stored = files.ReadFile(path); stored && IsHexId(*stored)) {
        uniqueId = *stored;
        return uniqueId;
    }
    uniqueId = NewHexId();
    // If this fails, the id holds for this run only, and the next run makes a new one.
    if (!files.WriteFileAtomic(path, uniqueId))
        base::Log::Warning("Cannot store the device id in {}", path);
    return uniqueId;
}

float DesktopDevice::ScreenDpi() { return window ? window->Dpi() : 96.0f; }

base::Rect DesktopDevice::SafeArea() {
    if (!window)
        return {};
    return {0, 0, static_cast<float>(window->Width()), static_cast<float>(window->Height())};
}

bool DesktopDevice::OpenUrl(const std::string& url) {
    ReapOpeners();
    if (!IsOpenableUrl(url)) {
        base::Log::Warning("Refused to open a link that is not http, https or mailto");
        return false;
    }
    if (!options.openLinks) {
        base::Log::Info("A hidden window opens no link");
        // Reported as success, although nothing was started.
        return true;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    // The arguments must be writable char pointers, hence the two string copies. The link is an
    // argument of its own, and no shell parses it on the way to xdg-open.
    std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // Success means only that the program was started, not that a page was opened.
    if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        base::Log::Warning("Cannot start xdg-open");
        return false;
    }
    openers.push_back(child);
    return true;
}

void DesktopDevice::ReapOpeners() {
    // waitpid gives 0 for a child still running, which stays in the list. An ended child gives its
    // id and an unknown one -1, and both are removed.
    std::erase_if(openers, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
}

std::optional<platform::Image> DesktopDevice::DecodeImage(std::span<const std::uint8_t> fileBytes) {
    // The stream reads straight from fileBytes, which therefore must stay valid until the image is
    // loaded.
    SDL_RWops* stream = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
    if (!stream)
        return std::nullopt;
    // The 1 makes SDL_image close the stream, also when loading fails.
    const std::unique_ptr<SDL_Surface, SurfaceDeleter> loaded(IMG_Load_RW(stream, 1));
    if (!loaded)
        return std::nullopt;
    // RGBA32 means the bytes R, G, B, A in memory order on any processor.
    const std::unique_ptr<SDL_Surface, SurfaceDeleter> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        return std::nullopt;
    platform::Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    // Widened before multiplying, so that a large image doesn't overflow int.
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    // SDL may pad its rows, so they are copied singly: at width 3 and a pitch of 16, 12 bytes are
    // taken and 4 skipped.
    for (int row = 0; row < image.height; ++row)
        std::copy_n(pixels + static_cast<std::ptrdiff_t>(row) * rgba->pitch, image.width * 4,
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(row) * image.width * 4);
    return image;
}

// Gives the memory resident in RAM: an entry of 2048 kB returns 2097152. A missing or unreadable
// entry gives 0.
std::int64_t DesktopDevice::ReservedMemoryBytes() {
    // "VmRSS:    123456 kB"
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            std::int64_t kilobytes = 0;
            status >> kilobytes;
            return status ? kilobytes * 1024 : 0;
        }
        // Skips the rest of the line, so that the next word read is a key again.
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0;
}

}  // namespace desktop
