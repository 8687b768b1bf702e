/*
 * Turns text into a list of numeric parts, cut at the dots from left to right, and gives up at the
 * first part that breaks the format.
 */
#include "support/version/client_version.h"

#include <charconv>

#include "base/text.h"

namespace Vexmoor::Support {

std::optional<ClientVersion> ClientVersion::Parse(std::string_view text) {
    text = base::Trim(text);
    ClientVersion version;
    while (true) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        std::uint32_t value = 0;
        // Digits only: no sign, no space, no empty part.
        if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
        // A part above 4294967295 fails here as out of range.
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
        version.parts.push_back(value);
        if (version.parts.size() > 4) return std::nullopt;
        if (dot == std::string_view::npos) break;
        // For "1.2." the rest is now empty, so the next pass rejects it as an empty part.
        text.remove_prefix(dot + 1);
    }
    if (version.parts.size() < 2) return std::nullopt;
    return version;
}

}  // namespace Vexmoor::Support
