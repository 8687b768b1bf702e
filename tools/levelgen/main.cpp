// levelgen: makes the game's word content from the SCOWL word lists.
//   levelgen levels --out assets/levels     the level catalogue (committed; see catalogue.cpp for its form)
//   levelgen dictionary --out FILE          the accepted-word list, one lower-case word a line
// Nothing is written unless everything was read and generated.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "catalogue.h"
#include "lexicon.h"

namespace {

// Writes the whole list to a temporary file and renames it at the end, so a failed write leaves an
// existing list as it was. The set's sorted order becomes the order of the lines.
void WriteDictionary(const levelgen::Lexicon& lexicon, const std::filesystem::path& file) {
    std::string text;
    for (const auto& word : lexicon.Dictionary()) text += word + '\n';
    // A bare file name has no parent, and there is then no folder to create.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    // Appends to the full name, as in "words.txt.tmp", which keeps the temporary in the target's
    // folder, where a rename need not cross file systems.
    const auto temporary = std::filesystem::path(file).concat(".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // The stream also stays failed if the file could not be opened, so this one test covers
        // opening and writing. The block closes the file before the rename.
        if (!out.flush()) throw std::runtime_error(fmt::format("cannot write {}", temporary.string()));
    }
    std::filesystem::rename(temporary, file);
}

constexpr const char* kUsage =
    "usage: levelgen (levels | dictionary) --out PATH --blocklist FILE [--scowl DIR] [--seed N] [--count N]";

struct Options {
    std::string mode;
    std::string scowl = "/usr/share/dict/scowl";
    std::string blocklist;
    std::string out;
    std::uint64_t seed = 20260101;
    int count = 1000;
};

std::uint64_t ParseNumber(const std::string& name, const std::string& value) {
    // Receives how many characters were parsed: "12x" gives 2 of 3 and is refused. Text with no
    // number and values too large throw inside the try and end in the same message.
    std::size_t used = 0;
    try {
        const auto number = std::stoull(value, &used);
        if (used == value.size()) return number;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument(fmt::format("{} needs a whole number, not \"{}\"", name, value));
}

/// Reads the command line; throws std::invalid_argument with the usage line when it is wrong.
Options ParseOptions(int argc, char** argv) {
    Options options;
    if (argc < 2) throw std::invalid_argument(kUsage);
    options.mode = argv[1];
    if (options.mode != "levels" && options.mode != "dictionary") throw std::invalid_argument(kUsage);
    // Arguments after the mode come in name and value pairs; a repeated option keeps its last
    // value.
    for (int i = 2; i < argc; i += 2) {
        const std::string name = argv[i];
        if (i + 1 >= argc) throw std::invalid_argument(fmt::format("{} needs a value; {}", name, kUsage));
        const std::string value = argv[i + 1];
        // The count is capped at 1048576 before it is narrowed to int, so a huge number cannot
        // overflow it.
        if (name == "--scowl") options.scowl = value;
        else if (name == "--blocklist") options.blocklist = value;
        else if (name == "--out") options.out = value;
        else if (name == "--seed") options.seed = ParseNumber(name, value);
        else if (name == "--count") options.count = static_cast<int>(std::min<std::uint64_t>(ParseNumber(name, value), 1u << 20));
        else throw std::invalid_argument(fmt::format("unknown option {}; {}", name, kUsage));
    }
    // Both modes need these two; empty means not given.
    if (options.out.empty() || options.blocklist.empty()) throw std::invalid_argument(kUsage);
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = ParseOptions(argc, argv);
        const auto started = std::chrono::steady_clock::now();
        // The blocklist is loaded before any word list, so a mistake in it is reported first.
        const auto lexicon = levelgen::Lexicon::Load(options.scowl, levelgen::Blocklist::Load(options.blocklist));
        // The seed and count have no effect in this mode.
        if (options.mode == "dictionary") {
            WriteDictionary(lexicon, options.out);
            return 0;
        }
        const auto catalogue = levelgen::GenerateCatalogue(lexicon, options.count, options.seed);
        levelgen::WriteCatalogue(catalogue, options.out);
        // The time covers loading the word lists as well as generating and writing.
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        fmt::print("levelgen: {} levels written to {} in {:.1f} s\n", catalogue.levels.size(), options.out, took.count());
        return 0;
    } catch (const std::exception& e) {
        // Usage mistakes arrive here too, as std::invalid_argument is a std::exception, and end
        // with the same exit code 1.
        fmt::print(stderr, "levelgen: {}\n", e.what());
        return 1;
    }
}
