#pragma once

#include <string>
#include <string_view>

namespace base {

/// The escaping whose output the save document stores: UTF-8 bytes, a space as '+', lower-case
/// hexadecimal. Letters, digits and - . _ ~ ( ) * stay; so do the other printable ASCII bytes
/// except & ; : < > = ? / ! # % + $ , { } | ^ [ ] @ " ' \ and the backquote.
std::string UrlEscape(std::string_view text);

/// Undoes UrlEscape: '+' becomes a space and "%hh" (either case) its byte. A '%' that is not
/// followed by two hexadecimal digits stays as it is.
std::string UrlUnescape(std::string_view text);

/// UrlEscape with spaces as "%20", for the subject and body of "mailto:" links.
std::string MailtoEscape(std::string_view text);

/// Percent-encoding of one query value: only A-Z a-z 0-9 - . _ ~ stay; upper-case hexadecimal.
std::string QueryEscape(std::string_view text);

}  // namespace base
