#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Vexmoor::Support {

/// A version mark: two to four non-negative whole numbers joined by dots (major, minor, build,
/// revision). Marks compare part by part from the left; a missing part counts lower than any
/// present one, so 1.2 comes before 1.2.0.
class ClientVersion {
public:
    /// None for any other text; white space around the mark is ignored.
    static std::optional<ClientVersion> Parse(std::string_view text);

    auto operator<=>(const ClientVersion& other) const = default;

private:
    std::vector<std::uint32_t> parts;
};

}  // namespace Vexmoor::Support
