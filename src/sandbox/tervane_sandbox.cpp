/*
 * Gives out user and session ids and passes starts, events and purchases to Note as JSON details.
 * The user id is kept in memory and in a file, so it lasts across runs, while the session id is
 * only remembered as the last one made.
 */
#include "sandbox/tervane_sandbox.h"

#include <stdexcept>

#include "base/hash.h"
#include "base/text.h"

namespace sandbox {

TervaneSandbox::TervaneSandbox(platform::IFileSystem& files_, LateAnswers& late, CurrencyConverter converter_)
    : OutsideSdkStandIn(files_, "tervane", late), files(files_), converter(std::move(converter_)) {}

// Looks in memory, then in the file, and only then makes a new id. A file holding nothing but
// whitespace counts as absent.
std::string TervaneSandbox::CurrentUserId() {
    if (!userId.empty()) return userId;
    const std::string path = files.PersistentDataPath() + "/tervane_user_id";
    if (const auto stored = files.ReadFile(path); stored && !base::Trim(*stored).empty()) {
        userId = std::string(base::Trim(*stored));
        return userId;
    }
    userId = base::NewGuid().value_or("");
    // The id is already usable from memory, so the write can wait; an empty id is not stored, and
    // the next call tries again.
    if (!userId.empty()) files.WriteFileLater(path, userId, {});
    return userId;
}

// Both copies go, since a remaining file would bring the old id back at the next CurrentUserId.
void TervaneSandbox::ForgetMe() {
    userId.clear();
    files.Remove(files.PersistentDataPath() + "/tervane_user_id");
}


// Each call makes a new id and replaces lastSession, so asking twice gives two different sessions.
std::string TervaneSandbox::CurrentSessionId() {
    lastSession = base::NewGuid().value_or("");
    return lastSession;
}

void TervaneSandbox::Start(const platform::TervaneStart& start) {
    // The keys and the secret stay out of the journal: it is a plain file.
    base::Json details = base::Json::MakeObject();
    details["environment"] = start.environment;
    details["clientVersion"] = start.clientVersion;
    details["collectUrl"] = start.collectUrl;
    details["engageUrl"] = start.engageUrl;
    details["signed"] = !start.hashSecret.empty();
    Note("Start", std::move(details));
    started = true;
    // Called for their effects: the user id is loaded or made, and lastSession is filled.
    CurrentUserId();
    CurrentSessionId();
}

platform::TervaneAction TervaneSandbox::RecordEvent(const std::string& name, const platform::SdkParameters& parameters) {
    base::Json details = base::Json::MakeObject();
    details["name"] = name;
    details["parameters"] = CallJournal::ToJson(parameters);
    Note("RecordEvent", std::move(details));
    return {};
}

platform::TervaneAction TervaneSandbox::RecordPurchase(const platform::TervanePurchase& p) {
    base::Json details = base::Json::MakeObject();
    details["transactionName"] = p.transactionName;
    details["transactionType"] = p.transactionType;
    details["itemName"] = p.itemName;
    details["itemType"] = p.itemType;
    details["itemAmount"] = p.itemAmount;
    details["realCurrency"] = p.realCurrency;
    details["realCurrencyAmount"] = p.realCurrencyAmount;
    details["server"] = p.server;
    details["receipt"] = p.receipt;
    details["receiptSignature"] = p.receiptSignature;
    details["productId"] = p.productId;
    Note("RecordPurchase", std::move(details));
    return {};
}

// Throws when set to fail, so callers can meet an exception here; without a converter any amount
// becomes 0.
std::int32_t TervaneSandbox::ConvertCurrency(const std::string& currencyCode, base::Decimal amount) {
    if (failing) throw std::runtime_error("tervane stand-in failed ConvertCurrency");
    return converter ? converter(currencyCode, amount) : 0;
}

}  // namespace sandbox
