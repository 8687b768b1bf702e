/*
 * Turns the disk cache's index into JSON text and back. Writing nests a "groups" array of objects,
 * each with its "cacheGroup" and "hashes"; reading walks the same shape and filters the names.
 * Array order carries the order of use, so both directions keep it.
 */
#include "framework/filecache/cache_index.h"

#include <algorithm>
#include <cctype>

#include "base/json.h"

namespace Vexmoor {

bool IsCacheFileName(std::string_view name) {
    // The cast to unsigned char is needed because `isxdigit` is undefined for negative values
    // other than EOF.
    return name.size() == 32 &&
           std::all_of(name.begin(), name.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

std::string AssetsCacheDateBaseVO::ToJson() const {
    base::Json list = base::Json::MakeArray();
    for (const auto& group : groups) {
        base::Json names = base::Json::MakeArray();
        for (const auto& hash : group.hashes) names.Push(hash);
        base::Json entry = base::Json::MakeObject();
        entry.Set("cacheGroup", group.cacheGroup);
        entry.Set("hashes", std::move(names));
        list.Push(std::move(entry));
    }
    base::Json root = base::Json::MakeObject();
    root.Set("groups", std::move(list));
    return root.Dump();
}

namespace {

AssetsCacheGroupVO ReadGroup(const base::Json& entry) {
    AssetsCacheGroupVO group;
    if (const base::Json* name = entry.Find("cacheGroup"); name != nullptr) group.cacheGroup = name->AsString();
    const base::Json* hashes = entry.Find("hashes");
    if (hashes == nullptr || !hashes->IsArray()) return group;
    for (const auto& item : hashes->Items()) {
        const std::string& hash = item.AsString();
        if (!IsCacheFileName(hash)) continue;
        // The first occurrence keeps its place, so the names a, b, a are read as a, b.
        if (std::find(group.hashes.begin(), group.hashes.end(), hash) != group.hashes.end()) continue;
        group.hashes.push_back(hash);
    }
    return group;
}

}  // namespace

AssetsCacheDateBaseVO AssetsCacheDateBaseVO::FromJson(std::string_view text) {
    AssetsCacheDateBaseVO index;
    const auto root = base::Json::Parse(text);
    if (!root || !root->IsObject()) return index;
    const base::Json* groups = root->Find("groups");
    if (groups == nullptr || !groups->IsArray()) return index;
    for (const auto& entry : groups->Items()) {
        // One entry that is not an object discards the groups already read too, whereas a group
        // without a "hashes" array is kept with no names.
        if (!entry.IsObject()) return {};
        index.groups.push_back(ReadGroup(entry));
    }
    return index;
}

}  // namespace Vexmoor
