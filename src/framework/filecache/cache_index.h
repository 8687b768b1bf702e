#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Vexmoor {

/// One group of the disk cache: its files' names, least recently used first.
struct AssetsCacheGroupVO {
    std::string cacheGroup;
    std::vector<std::string> hashes;
};

/// The disk cache's index: the groups in order of first use. Its stored form is its own JSON text.
struct AssetsCacheDateBaseVO {
    std::vector<AssetsCacheGroupVO> groups;

    std::string ToJson() const;
    /// A damaged text counts as an empty index. A name that is not 32 hexadecimal digits is
    /// dropped, since names become paths in the cache folder; so is a name seen twice in a group.
    static AssetsCacheDateBaseVO FromJson(std::string_view text);
};

/// True for the 32 lower- or upper-case hexadecimal digits of a cached file's name.
bool IsCacheFileName(std::string_view name);

}  // namespace Vexmoor
