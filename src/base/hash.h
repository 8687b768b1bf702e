#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace base {

inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

using Md5Digest = std::array<std::uint8_t, 16>;
using Sha256Digest = std::array<std::uint8_t, 32>;

Md5Digest Md5(std::span<const std::uint8_t> bytes);
inline Md5Digest Md5(std::string_view text) {
    return Md5(AsBytes(text));
}
Sha256Digest Sha256(std::span<const std::uint8_t> bytes);
inline Sha256Digest Sha256(std::string_view text) {
    return Sha256(AsBytes(text));
}

std::string HexLower(std::span<const std::uint8_t> bytes);
std::string HexUpper(std::span<const std::uint8_t> bytes);

inline std::string Md5HexLower(std::string_view text) {
    return HexLower(Md5(text));
}
/// Lower-case hexadecimal MD5 of the text taken as ASCII: every letter above U+007F counts as one
/// '?' per 16-bit unit it would need (two above U+FFFF). Names cached files after their address.
std::string AsciiMd5HexLower(std::string_view text);

/// Bytes from the operating system's secure random source; none when the source fails.
std::optional<std::vector<std::uint8_t>> SecureRandomBytes(std::size_t count);

/// A new random (version 4) GUID in its 36-character lower-case form, 8-4-4-4-12; none when the
/// secure random source fails.
std::optional<std::string> NewGuid();

/// Standard alphabet with '=' padding.
std::string Base64Encode(std::span<const std::uint8_t> bytes);
inline std::string Base64Encode(std::string_view text) {
    return Base64Encode(AsBytes(text));
}
/// None for a length that is not a multiple of four, a letter outside the alphabet, padding that
/// is not at the end, or unused bits that are not zero.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace base
