#pragma once

#include <string>
#include <string_view>

namespace Vexmoor::Support {

/// Opens the device's mail composer through a "mailto:" link.
class EmailUtil {
public:
    /// Subject and body are escaped. An address that is not one plain address is left out (the
    /// composer then asks for one), so that a configured text cannot add recipients or fields.
    /// False when the link could not be handed to a mail program.
    static bool SendEmail(const std::string& email, const std::string& subject, const std::string& body);
    /// The save document's URL escaping with spaces as "%20".
    static std::string MyEscapeURL(std::string_view url);
    /// One address of the usual form (local part, "@", domain) with nothing that a link reads as
    /// a separator.
    static bool IsPlainAddress(std::string_view email);
};

}  // namespace Vexmoor::Support
