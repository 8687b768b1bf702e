#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

/// A parameter value as the analytics SDKs take it: a 32-bit integer or a text.
using SdkValue = std::variant<std::int32_t, std::string>;
/// Parameters in the order they were added.
using SdkParameters = std::vector<std::pair<std::string, SdkValue>>;
/// Parameters of the SDKs that take texts only.
using SdkTextParameters = std::vector<std::pair<std::string, std::string>>;

}  // namespace platform
