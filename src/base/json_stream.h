#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "base/json.h"

namespace base {

/// How `ParseJsonStreamed` hands over the list that it streams: `opened` each time the list begins
/// (a repeated member begins it again, and the last one is the document's), then `item` with each
/// of its items as soon as that item is whole.
struct JsonListReader {
    std::function<void()> opened;
    std::function<void(Json item)> item;
};

/// Parses as `Json::Parse` does, but the items of the list that the top object holds under
/// `listName` go to `reader` one by one and are not kept: the document returned holds that list
/// empty. A document of many megabytes made mostly of one list is never one tree. Items already
/// given count for nothing when the document turns out to be invalid.
std::optional<Json> ParseJsonStreamed(std::string_view text, std::string_view listName, const JsonListReader& reader,
                                      Json::ParseError* error = nullptr, int maxDepth = 128);

}  // namespace base
