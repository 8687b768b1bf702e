#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Utils {

/// Recursive listing and folder creation on the device's storage.
class FileSystemUtils {
public:
    /// Full paths of the files below the folder whose names end in an included extension and whose
    /// paths end in no excluded one, each once. The lists are rewritten in place into their patterns
    /// ("png" becomes "*.png", "meta" becomes ".meta"). None when the folder can't be listed.
    static std::optional<std::vector<std::string>> GetFilesListRecursive(
        const std::string& folder, std::vector<std::string>* include = nullptr,
        std::vector<std::string>* exclude = nullptr);
    /// Creates each missing folder of the path, the last part too when `pathIsDirectory` is set.
    static void CheckPathAndCreateDirectories(const std::string& path, bool pathIsDirectory);
};

}  // namespace Utils
