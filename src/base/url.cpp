#include "base/url.h"

#include <optional>

namespace base {
namespace {

constexpr std::string_view kSaveReserved = "&;:<>=?/!#%+$,{}|^[]@\"'\\`";

void AppendPercent(std::string& out, unsigned char byte, const char* hexDigits) {
    out += '%';
    out += hexDigits[byte >> 4];
    out += hexDigits[byte & 0x0F];
}

std::optional<int> HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string UrlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ') {
            out += '+';
        } else if (byte < 0x20 || byte > 0x7E || kSaveReserved.find(c) != std::string_view::npos) {
            AppendPercent(out, byte, "0123456789abcdef");
        } else {
            out += c;
        }
    }
    return out;
}

std::string UrlUnescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
            continue;
        }
        if (c == '%' && i + 2 < text.size()) {
            const auto high = HexValue(text[i + 1]);
            const auto low = HexValue(text[i + 2]);
            if (high && low) {
                out += static_cast<char>(*high * 16 + *low);
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string MailtoEscape(std::string_view text) {
    std::string out;
    for (const char c : UrlEscape(text)) {
        if (c == '+') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

std::string QueryEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            out += c;
        } else {
            AppendPercent(out, byte, "0123456789ABCDEF");
        }
    }
    return out;
}

}  // namespace base
