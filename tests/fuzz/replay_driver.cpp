// The bounded form of a fuzz target, for builds without libFuzzer: every file of the corpus runs
// through the target as it is, then a fixed number of seeded mutations of it (bit flips, cuts,
// inserted, deleted and repeated bytes), so that a run is the same every time.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Only declared here; the fuzz target linked with this driver defines it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

/// A small, fast generator whose sequence is fixed by its seed.
class Chance {
public:
    // A xorshift state of 0 would stay 0 for good; the + 1 starts seed 0 at 1 instead.
    explicit Chance(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    // Gives 0 to n - 1, and 0 for n = 0, where the remainder would divide by zero.
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Next() % n); }

private:
    std::uint64_t state;
};

// Bytes that matter to the formats read: JSON punctuation, digits, line ends and lengths.
constexpr std::uint8_t kTelling[] = {'{', '}', '[', ']', '"', ',', ':', '\\', '-', '0', '9', 'e',
                                     '\n', ' ', 0x00, 0x7F, 0x80, 0xC3, 0xFF, '%', '/', '.'};

// One of six changes, chosen by the generator. On empty input only the insertion in case 2 has an
// effect; the others leave it empty.
void Mutate(Bytes& bytes, Chance& chance) {
    switch (chance.Below(6)) {
        case 0:
            if (!bytes.empty()) bytes[chance.Below(bytes.size())] ^= static_cast<std::uint8_t>(1u << chance.Below(8));
            break;
        case 1:
            // Keeps the first 0 to size bytes, so the input never grows here.
            bytes.resize(chance.Below(bytes.size() + 1));
            break;
        case 2:
            // The + 1 lets the new byte also go after the last one.
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(chance.Below(bytes.size() + 1)),
                         kTelling[chance.Below(std::size(kTelling))]);
            break;
        case 3:
            if (!bytes.empty()) bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(chance.Below(bytes.size())));
            break;
        case 4:
            if (!bytes.empty()) bytes[chance.Below(bytes.size())] = static_cast<std::uint8_t>(chance.Next());
            break;
        default: {
            if (bytes.empty()) break;
            const std::size_t from = chance.Below(bytes.size());
            // At least one byte and never past the end: with 100 bytes and a start at 90, the
            // length is 1 to 10. The cap of 64 keeps repeated pieces from swelling the input.
            const std::size_t length = 1 + chance.Below(std::min<std::size_t>(bytes.size() - from, 64));
            // Copied out first, because a vector can't insert a range of its own elements into
            // itself.
            const Bytes piece(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                              bytes.begin() + static_cast<std::ptrdiff_t>(from + length));
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(chance.Below(bytes.size() + 1)), piece.begin(),
                         piece.end());
        }
    }
}

// A file that can't be opened gives no bytes.
Bytes ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Written out rather than taken from std::hash, whose results may differ between standard
// libraries; the arithmetic wraps at 64 bits.
std::uint64_t NameSeed(const std::string& name) {
    std::uint64_t h = 1469598103934665603ull;
    for (const unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    int mutations = 100;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--mutations" && i + 1 < argc) {
            // The ++i also steps over the number, so it isn't taken for a path. Text that is no
            // number gives 0, and only the files themselves run.
            mutations = std::atoi(argv[++i]);
            continue;
        }
        if (std::filesystem::is_directory(arg)) {
            // Takes the folder's own files and does not go down into subfolders.
            for (const auto& entry : std::filesystem::directory_iterator(arg)) {
                if (entry.is_regular_file()) files.push_back(entry.path());
            }
        } else {
            files.emplace_back(arg);
        }
    }
    // A directory is listed in no set order, and a target may keep its app from one input to the
    // next, so the order is fixed here.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "usage: %s [--mutations N] CORPUS_FOLDER_OR_FILE...\n", argv[0]);
        return 2;
    }
    long runs = 0;
    for (const auto& path : files) {
        const Bytes original = ReadAll(path);
        LLVMFuzzerTestOneInput(original.data(), original.size());
        ++runs;
        // Seeded by the file's name without its folder: moving the corpus or adding a file leaves
        // the mutations of the others as they were.
        Chance chance(NameSeed(path.filename().string()));
        for (int m = 0; m < mutations; ++m) {
            // Each mutation starts from the original again and takes 1 to 4 changes, while the
            // generator runs on, so the mutations don't pile up. Three files at the default of 100
            // make 303 runs.
            Bytes bytes = original;
            const std::size_t steps = 1 + chance.Below(4);
            for (std::size_t s = 0; s < steps; ++s) Mutate(bytes, chance);
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++runs;
        }
    }
    std::printf("%ld inputs from %zu corpus files replayed\n", runs, files.size());
    return 0;
}
