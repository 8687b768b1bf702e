/*
 * Lists files below a folder by their endings and creates the missing folders of a path, both
 * through the application's file system. A listing first turns the caller's extensions into
 * patterns and endings, then walks the tree once per pattern, with all walks adding to one result
 * list. Failures are logged and not thrown: the listing gives none, and folder creation stops.
 */
#include "framework/utils/file_system_utils.h"

#include <algorithm>
#include <functional>

#include "base/log.h"
#include "base/text.h"
#include "engine/core/application.h"

namespace Utils {
namespace {

using engine::Files;

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
    // Tested first because this pattern also takes names without a dot; the rule below would look
    // for a literal ".*" at the end.
    if (pattern == "*.*") return true;
    // "*.png": the name ends in ".png" and has something before it.
    const std::string tail = pattern.substr(1);
    return pattern.starts_with('*') && name.size() > tail.size() && EndsWith(name, tail);
}

// Goes depth first into every subfolder, whatever its name, as patterns apply to files alone.
// Exclusions are compared with the full path. The search before adding keeps a file that fits two
// patterns from being listed twice.
void ListMatching(platform::IFileSystem& files, const std::string& folder, const std::string& pattern,
                  const std::vector<std::string>& exclude, std::vector<std::string>& result) {
    for (const auto& name : files.List(folder)) {
        const std::string path = base::JoinPath(folder, name);
        if (files.IsDirectory(path)) {
            ListMatching(files, path, pattern, exclude, result);
            continue;
        }
        if (!MatchesPattern(name, pattern)) continue;
        if (std::ranges::any_of(exclude, [&](const std::string& end) { return EndsWith(path, end); }))
            continue;
        if (std::ranges::find(result, path) == result.end()) result.push_back(path);
    }
}

}  // namespace

std::optional<std::vector<std::string>> FileSystemUtils::GetFilesListRecursive(
    const std::string& folder, std::vector<std::string>* include, std::vector<std::string>* exclude) {
    std::vector<std::string> all{"*.*"};
    std::vector<std::string>& patterns = include != nullptr && !include->empty() ? *include : all;
    // True only for a non-empty list from the caller. The rewrite changes that list, so each call
    // needs a fresh one: "png" becomes "*.png", and a second pass would make it "*.*.png". An
    // entry "*" becomes "*.*" and takes every name.
    if (&patterns == include) {
        for (auto& entry : patterns) entry = "*." + entry;
    }
    std::vector<std::string> ends;
    if (exclude != nullptr) {
        for (auto& entry : *exclude) entry = "." + entry;
        ends = *exclude;
    }
    platform::IFileSystem& files = Files();
    // The storage tells a missing or unreadable folder by listing nothing; a folder we can't see
    // into is the failure that gives none.
    if (!files.IsDirectory(folder)) {
        base::Log::Info("FileSystemUtils::GetFilesListRecursive - Can't list the folder: {}", folder);
        return std::nullopt;
    }
    std::vector<std::string> result;
    for (const auto& pattern : patterns) ListMatching(files, folder, pattern, ends, result);
    return result;
}

void FileSystemUtils::CheckPathAndCreateDirectories(const std::string& path, bool pathIsDirectory) {
    // Begins with one empty part, so "/a/b" splits into "", "a" and "b", and the loop below builds
    // "/a" and then "/a/b". Backslashes split too, but the folders are rebuilt with forward
    // slashes.
    std::vector<std::string> parts{{}};
    for (const char c : path) {
        if (c == '/' || c == '\\') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    // Drops the file name: "/a/b.txt" leaves "" and "a", so only "/a" is checked.
    if (!pathIsDirectory) parts.pop_back();
    platform::IFileSystem& files = Files();
    if (parts.size() < 2) return;
    std::string folder = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) {
        folder += '/';
        folder += parts[i];
        if (files.Exists(folder)) continue;
        // Stops at the first failure, since the deeper folders would have to lie inside this one.
        if (!files.CreateDirectories(folder) || !files.IsDirectory(folder)) {
            base::Log::Warning("FileSystemUtils::CheckPathAndCreateDirectories - Can't create: {}", folder);
            return;
        }
        base::Log::Info("FileSystemUtils::CheckPathAndCreateDirectories - Directory created:{}", folder);
    }
}

}  // namespace Utils
