/*
 * Serves the engine's file interface from real files under a randomly named folder, created by the
 * constructor and deleted by the destructor. Paths given to the interface go through Resolve,
 * which puts relative ones under data. Put starts at the root instead, so a test can fill assets
 * or cache as well.
 */
#include "tests/support/temp_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace test {

TempFiles::TempFiles() {
    std::random_device device;
    root = (fs::temp_directory_path() / ("glyphweave-test-" + std::to_string(device()))).string();
    fs::create_directories(root + "/data");
    fs::create_directories(root + "/cache");
    fs::create_directories(root + "/assets");
}

TempFiles::~TempFiles() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

std::string TempFiles::Resolve(const std::string& path) const {
    // "a/b.json" becomes root + "/data/a/b.json", while "/x/b.json" stays as it is.
    return fs::path(path).is_absolute() ? path : root + "/data/" + path;
}

void TempFiles::Put(const std::string& relativePath, const std::string& bytes) {
    // The path must not begin with a slash: joining an absolute path would drop the root.
    const fs::path path = fs::path(root) / relativePath;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void TempFiles::CopyFrom(const TempFiles& other) {
    // Files that exist only in this root stay.
    fs::copy(other.root, root, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::optional<std::string> TempFiles::ReadFile(const std::string& path) {
    std::ifstream in(Resolve(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool TempFiles::WriteFileAtomic(const std::string& path, const std::string& bytes) {
    const std::string target = Resolve(path);
    std::error_code error;
    fs::create_directories(fs::path(target).parent_path(), error);
    // The temporary file sits beside its target, so the rename stays within one folder and swaps
    // the old content for the new in one step.
    const std::string temp = target + ".tmp";
    {
        // The inner block closes the stream, which flushes it before the rename.
        std::ofstream out(temp, std::ios::binary);
        if (!(out << bytes)) return false;
    }
    fs::rename(temp, target, error);
    return !error;
}

bool TempFiles::AppendFile(const std::string& path, const std::string& bytes) {
    // Append mode creates a missing file but not a missing folder; in that case the result is
    // false.
    std::ofstream out(Resolve(path), std::ios::binary | std::ios::app);
    return static_cast<bool>(out << bytes);
}

bool TempFiles::Exists(const std::string& path) { return fs::exists(Resolve(path)); }
bool TempFiles::IsDirectory(const std::string& path) { return fs::is_directory(Resolve(path)); }

bool TempFiles::Remove(const std::string& path) {
    std::error_code error;
    // A path that does not exist counts zero removals and gives false. A folder goes with all its
    // contents.
    return fs::remove_all(Resolve(path), error) > 0 && !error;
}

bool TempFiles::Rename(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::rename(Resolve(from), Resolve(to), error);
    return !error;
}

bool TempFiles::CreateDirectories(const std::string& path) {
    std::error_code error;
    fs::create_directories(Resolve(path), error);
    // Judged by the error, not by the call's result, which is false for a folder that already
    // exists.
    return !error;
}

std::vector<std::string> TempFiles::List(const std::string& path) {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened yields no entries, so the list is empty.
    for (const auto& entry : fs::directory_iterator(Resolve(path), error)) names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting makes results repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::int64_t> TempFiles::FileSize(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(Resolve(path), error);
    if (error) return std::nullopt;
    return static_cast<std::int64_t>(size);
}

}  // namespace test
