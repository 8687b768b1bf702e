/*
 * Computes digests through OpenSSL, draws random bytes from it, and converts bytes to and from
 * hexadecimal and Base64 text. The digest functions share one template whose size parameter must
 * match the algorithm's output, and the GUID is random bytes with its fixed bits set, printed
 * through the hex writer. Failures of the random source and malformed Base64 come back as none.
 * Nothing here keeps state between calls.
 */
#include "base/hash.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>

#include "base/text.h"

namespace base {
namespace {

// N must be at least the digest size of the algorithm, because OpenSSL writes that many bytes into
// the array without knowing its length.
template <std::size_t N>
std::array<std::uint8_t, N> Digest(const EVP_MD* kind, std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, N> digest{};
    unsigned length = 0;
    // A one-shot digest of in-memory bytes with a built-in algorithm has no failure to report.
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, kind, nullptr);
    return digest;
}

std::string Hex(std::span<const std::uint8_t> bytes, const char* digits) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const auto byte : bytes) {
        out += digits[byte >> 4];
        out += digits[byte & 0x0F];
    }
    return out;
}

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the letter's 6-bit value, or -1 for anything outside the alphabet, '=' included; the
// decoder relies on that to reject misplaced padding.
int Base64Value(char c) {
    const auto at = kBase64Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

Md5Digest Md5(std::span<const std::uint8_t> bytes) {
    return Digest<16>(EVP_md5(), bytes);
}
Sha256Digest Sha256(std::span<const std::uint8_t> bytes) {
    return Digest<32>(EVP_sha256(), bytes);
}

std::string HexLower(std::span<const std::uint8_t> bytes) {
    return Hex(bytes, "0123456789abcdef");
}
std::string HexUpper(std::span<const std::uint8_t> bytes) {
    return Hex(bytes, "0123456789ABCDEF");
}

std::string AsciiMd5HexLower(std::string_view text) {
    std::string ascii;
    ascii.reserve(text.size());
    for (const char32_t point : DecodeUtf8(text)) {
        if (point < 0x80) {
            ascii += static_cast<char>(point);
        } else {
            ascii.append(point > 0xFFFF ? 2 : 1, '?');
        }
    }
    return Md5HexLower(ascii);
}

std::optional<std::vector<std::uint8_t>> SecureRandomBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    // RAND_bytes takes an int, so a larger count would be cut by the cast. A count of zero
    // succeeds with an empty vector.
    if (count > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) return std::nullopt;
    return bytes;
}

std::optional<std::string> NewGuid() {
    auto bytes = SecureRandomBytes(16);
    if (!bytes) return std::nullopt;
    auto& b = *bytes;
    // The high half of byte 6 is the 13th hex digit and always prints as 4; byte 8 makes the 17th
    // one of 8, 9, a or b.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    const std::string hex = HexLower(b);
    return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) +
           '-' + hex.substr(20);
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Packs up to three bytes into 24 bits, with zeros for absent ones, then cuts four 6-bit
        // letters from the top. The single byte "M" (0x4D) gives 0x4D0000, values 19 and 16, and
        // so "TQ==".
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) |
                                    (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                    (left > 2 ? std::uint32_t{bytes[i + 2]} : 0);
        out += kBase64Alphabet[(group >> 18) & 0x3F];
        out += kBase64Alphabet[(group >> 12) & 0x3F];
        out += left > 1 ? kBase64Alphabet[(group >> 6) & 0x3F] : '=';
        out += left > 2 ? kBase64Alphabet[group & 0x3F] : '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding counts in the last group only, and '=' in third place only when the fourth is
        // '=' too. Any other '=' reaches Base64Value and fails, as in "ab=c". Empty text skips the
        // loop and gives an empty vector, not none.
        const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const bool padded = k >= 4 - static_cast<std::size_t>(padding);
            const int value = padded ? 0 : Base64Value(text[i + k]);
            if (value < 0) return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        out.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(group >> 8));
        // For example, "TQ==" gives 0x4D, but "TR==" leaves 0x1000 in the unused bits and is
        // refused below.
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(group));
        // Bits that the padding leaves unused must be zero, or two texts would give one result.
        if ((padding == 1 && (group & 0xFF) != 0) || (padding == 2 && (group & 0xFFFF) != 0))
            return std::nullopt;
    }
    return out;
}

}  // namespace base
