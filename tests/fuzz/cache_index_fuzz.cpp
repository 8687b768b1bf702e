// The file cache's index as read back from the cache folder.

#include "framework/filecache/cache_index.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Vexmoor::AssetsCacheDateBaseVO;
    const AssetsCacheDateBaseVO index = AssetsCacheDateBaseVO::FromJson(fuzz::Text(data, size));
    for (const auto& group : index.groups) {
        for (const auto& hash : group.hashes) {
            // The names become paths in the cache folder.
            if (!Vexmoor::IsCacheFileName(hash)) fuzz::Fail("the index kept a name that is not a cache file's", hash);
        }
    }
    const std::string written = index.ToJson();
    const AssetsCacheDateBaseVO again = AssetsCacheDateBaseVO::FromJson(written);
    if (again.ToJson() != written) fuzz::Fail("the index does not read back as it was written", written);
    return 0;
}
