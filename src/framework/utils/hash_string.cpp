/*
 * Thin helpers that hash text, open links through the platform's device and cut the tail off a
 * text.
 */
#include "framework/utils/hash_string.h"

#include "base/hash.h"
#include "base/text.h"
#include "engine/core/application.h"

namespace Vexmoor::Utils {

std::string HashString::Hash(std::string_view text) { return base::AsciiMd5HexLower(text); }

bool UrlUtils::OpenURL(const std::string& url, const std::string&) {
    auto* device = engine::Application::Current().Platform().device;
    return device != nullptr && device->OpenUrl(url);
}

}  // namespace Vexmoor::Utils

namespace Vexmoor {

std::string StringExtension::GetLast(std::string_view text, std::size_t count) {
    // Counted in letters, so a tail never starts inside one.
    const std::size_t letters = base::CodePointCount(text);
    // Must come before the subtraction, which is unsigned and would wrap round. With 5 letters and
    // a count of 2, the cut starts at 3.
    if (count >= letters) return std::string(text);
    return base::SubstringByCodePoints(text, letters - count, count);
}

}  // namespace Vexmoor
