/*
 * Builds a "mailto:" link and hands it to the URL opener, whose answer becomes the result. The
 * recipient enters the link unescaped and so must first pass a list of allowed characters, while
 * subject and body are escaped instead.
 */
#include "support/email/email_util.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "base/url.h"
#include "framework/utils/hash_string.h"

namespace Vexmoor::Support {
namespace {

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsLocalPartCharacter(char c) {
    // The usual address letters, without those a link gives a meaning: ? & # % , ; = and the like.
    return IsLetterOrDigit(c) || std::string_view("._+-'!*/^`{|}~$").find(c) != std::string_view::npos;
}

bool IsDomainCharacter(char c) {
    return IsLetterOrDigit(c) || c == '-' || c == '.';
}

}  // namespace

bool EmailUtil::IsPlainAddress(std::string_view email) {
    const std::size_t at = email.find('@');
    // Both sides of the first "@" must hold something. The check also keeps front() and back()
    // below from being called on an empty domain.
    if (at == std::string_view::npos || at == 0 || at + 1 >= email.size()) return false;
    const std::string_view local = email.substr(0, at);
    const std::string_view domain = email.substr(at + 1);
    if (!std::all_of(local.begin(), local.end(), IsLocalPartCharacter)) return false;
    // A second "@" is no domain character, so "a@b@c" fails here, and so does the list "a@b,c@d".
    if (!std::all_of(domain.begin(), domain.end(), IsDomainCharacter)) return false;
    // A dot is not required: "a@b" passes, while "a@.b", "a@b." and "a@b..c" do not.
    return domain.front() != '.' && domain.back() != '.' && domain.find("..") == std::string_view::npos;
}

std::string EmailUtil::MyEscapeURL(std::string_view url) {
    return base::MailtoEscape(url);
}

bool EmailUtil::SendEmail(const std::string& email, const std::string& subject, const std::string& body) {
    base::Log::Info("EmailUtil:SendEmail email:{} subject:{} body lenght:{}", email, subject, base::CodePointCount(body));
    std::string recipient = email;
    // An empty address is let through without a warning; the link then begins "mailto:?subject=".
    if (!recipient.empty() && !IsPlainAddress(recipient)) {
        base::Log::Warning("EmailUtil: \"{}\" is not one plain e-mail address; the mail goes out without it", email);
        recipient.clear();
    }
    const std::string url = "mailto:" + recipient + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
    return Utils::UrlUtils::OpenURL(url, "_blank");
}

}  // namespace Vexmoor::Support
