/*
 * Runs the desktop device against real temporary folders, a fake link opener and an image made in
 * memory. The file system passed in decides where the device keeps its unique id, so two devices
 * on one folder share an id and two folders do not. The link test swaps `PATH` for the whole
 * process and puts it back once the links have been sent. It then waits for the opener, a separate
 * process, to leave its record before it reads anything.
 */
#include "desktop/desktop_device.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "desktop/posix_file_system.h"
#include "temp_folder.h"

namespace desktop {
namespace {

using testing::TempFolder;

TEST(DesktopDevice, NamesTheLanguageOfTheLocale) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The cases cover a language with region and encoding, with region only and alone. An empty or
    // unknown locale falls back to English, as do `C` and `POSIX`.
    for (const Case& c : {Case{"de_DE.UTF-8", "German"}, Case{"pt_BR", "Portuguese"}, Case{"en_GB.UTF-8", "English"},
                          Case{"nb_NO", "Norwegian"}, Case{"C.UTF-8", "English"}, Case{"POSIX", "English"},
                          Case{"", "English"}, Case{"xx_YY", "English"}, Case{"ja", "Japanese"}})
        EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(DesktopDevice, KeepsOneUniqueIdForTheInstall) {
    TempFolder temp;
    PosixFileSystem files(temp.path.string());
    std::string first;
    {
        DesktopDevice device({"1.2.3", true, true}, files, nullptr);
        first = device.DeviceUniqueId();
        EXPECT_EQ(device.DeviceUniqueId(), first);
        EXPECT_EQ(device.ApplicationVersion(), "1.2.3");
        EXPECT_TRUE(device.IsDebugBuild());
        EXPECT_FALSE(device.IsInternetReachable());
    }
    EXPECT_EQ(first.size(), 32u);
    // This device is a new object on the same folder, so an equal id can only have come from what
    // the first one stored there.
    EXPECT_EQ(DesktopDevice({}, files, nullptr).DeviceUniqueId(), first);
    TempFolder other;
    PosixFileSystem otherFiles(other.path.string());
    EXPECT_NE(DesktopDevice({}, otherFiles, nullptr).DeviceUniqueId(), first);
}

TEST(DesktopDevice, GoesOfflineAndBackWhileRunning) {
    TempFolder temp;
    PosixFileSystem files(temp.path.string());
    // Whether the machine running the test has a network is not known beforehand. The answer of a
    // device that was not set offline is measured here and serves as the expected value below.
    const bool routed = DesktopDevice({}, files, nullptr).IsInternetReachable();
    DesktopDevice device({"1", false, true}, files, nullptr);
    EXPECT_FALSE(device.IsInternetReachable());
    device.SetOffline(false);
    EXPECT_EQ(device.IsInternetReachable(), routed);
    device.SetOffline(true);
    EXPECT_FALSE(device.IsInternetReachable());
    device.SetOffline(false);
    EXPECT_EQ(device.IsInternetReachable(), routed);
}

TEST(DesktopDevice, OpensOnlyWebAndMailLinksAndHandsThemOverWithoutAShell) {
    // `-h` would reach the opener as an option instead of an address. The others have a scheme
    // that is not allowed, a space or line break inside, or nothing after the scheme.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "-h", "https://a.example/ b",
                                "https://a.example/\nx", "http:", "ftp://a.example/"})
        EXPECT_FALSE(IsOpenableUrl(refused)) << refused;
    for (const char* accepted : {"https://a.example/?q=1", "HTTP://a.example", "mailto:help@a.example?subject=Hi"})
        EXPECT_TRUE(IsOpenableUrl(accepted)) << accepted;

    // A stand-in for xdg-open that writes down each argument it was given, one a line.
    TempFolder temp;
    const std::string record = temp / "argv.txt";
    {
        std::ofstream opener(temp / "xdg-open");
        // The argument count and arguments go to a `.tmp` file that is then renamed, so the loop
        // below never finds a half-written record. The line in `opened.txt` is added before that,
        // so it is there once the record exists.
        opener << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> " << (temp / "opened.txt") << "\n"
               << "printf '%s\\n' \"$#\" \"$@\" > " << record << ".tmp && mv " << record << ".tmp " << record << "\n";
    }
    ::chmod((temp / "xdg-open").c_str(), 0755);
    const char* oldPath = std::getenv("PATH");
    // The value is copied because the `setenv` below may invalidate the pointer that `getenv`
    // returned.
    const std::string savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", (temp.path.string() + ":" + savedPath).c_str(), 1);

    PosixFileSystem files(temp / "data");
    // A window that no one sees, such as the test tool's, keeps its links to itself.
    DesktopDevice hidden({"1", false, false, false}, files, nullptr);
    EXPECT_TRUE(hidden.OpenUrl("https://hidden.example/"));
    DesktopDevice device({}, files, nullptr);
    // A shell would expand or split on `$(...)`, the backticks, `;`, `&` and the quotes. Getting
    // the link back unchanged and as a single argument shows that none read it.
    const std::string link = "https://a.example/?q=$(touch%20pwned);`id`&x='1'";
    EXPECT_TRUE(device.OpenUrl(link));
    EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
    ::setenv("PATH", savedPath.c_str(), 1);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(record);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, link);
    EXPECT_FALSE(std::filesystem::exists(temp / "pwned"));
    // The script appends here on each run, whereas the record keeps just the latest run.
    std::ifstream opened(temp / "opened.txt");
    std::string first;
    std::getline(opened, first);
    EXPECT_EQ(first, link) << "only the shown window's link was handed over";
}

TEST(DesktopDevice, DecodesImagesIntoRgba) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int i = 0; i < 6; ++i) {
        // Rows start `pitch` bytes apart, which may be more than the 12 bytes of three pixels.
        // Pixel 4, for example, is row 1, column 1.
        std::uint8_t* p = pixels + (i / 3) * surface->pitch + (i % 3) * 4;
        p[0] = static_cast<std::uint8_t>(40 * i);
        p[1] = 7;
        p[2] = 200;
        p[3] = static_cast<std::uint8_t>(255 - 20 * i);
    }
    std::vector<std::uint8_t> png(4096);
    SDL_RWops* out = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    ASSERT_EQ(IMG_SavePNG_RW(surface, out, 0), 0);
    // The stream position is the encoded length, so it must be read before the stream is closed.
    // The 0 passed to the save call kept the stream open for this.
    png.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);

    TempFolder temp;
    PosixFileSystem files(temp.path.string());
    DesktopDevice device({}, files, nullptr);
    const auto image = device.DecodeImage(png);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    ASSERT_EQ(image->rgba.size(), 24u);
    // Pixel 4 starts at byte 16, with red 40 * 4 = 160 and alpha 255 - 20 * 4 = 175. The colours
    // come back as they were stored, not multiplied by alpha.
    EXPECT_EQ(image->rgba[4 * 4 + 0], 160);
    EXPECT_EQ(image->rgba[4 * 4 + 1], 7);
    EXPECT_EQ(image->rgba[4 * 4 + 2], 200);
    EXPECT_EQ(image->rgba[4 * 4 + 3], 175);

    const std::uint8_t junk[] = {0x89, 'P', 'N', 'G', 0, 1, 2};
    EXPECT_FALSE(device.DecodeImage(junk).has_value());
}

}  // namespace
}  // namespace desktop
