#pragma once

#include <string>
#include <string_view>

namespace Vexmoor::Utils {

/// Lower-case hexadecimal MD5 of a text's ASCII bytes: each character above 127 counts as "?".
class HashString {
public:
    static std::string Hash(std::string_view text);
};

/// Links through the platform's opener, which involves no shell.
class UrlUtils {
public:
    /// The target (a browser window name) is not used. False when the device could not hand the
    /// link on (no opener, or a link it refuses).
    static bool OpenURL(const std::string& url, const std::string& target = "_blank");
    static void InternalUtilsWebGLProxyOpenURL(const std::string& url, const std::string& target = "_blank") {
        OpenURL(url, target);
    }
};

}  // namespace Vexmoor::Utils

namespace Vexmoor {

class StringExtension {
public:
    /// The last `count` letters (code points) of a text; the whole text when it is shorter.
    static std::string GetLast(std::string_view text, std::size_t count);
};

}  // namespace Vexmoor
