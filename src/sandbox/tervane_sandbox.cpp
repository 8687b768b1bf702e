#include "sandbox/tervane_sandbox.h"

#include "base/hash.h"
#include "base/text.h"

namespace sandbox {

std::string TervaneSandbox::CurrentUserId() {
    if (!userId.empty()) return userId;
    const std::string path = files.PersistentDataPath() + "/tervane_user_id";
    if (const auto stored = files.ReadFile(path); stored && !base::Trim(*stored).empty()) {
        userId = std::string(base::Trim(*stored));
        return userId;
    }
    userId = base::NewGuid().value_or("");
    if (!userId.empty()) files.WriteFileAtomic(path, userId);
    return userId;
}

void TervaneSandbox::ForgetMe() {
    userId.clear();
    files.Remove(files.PersistentDataPath() + "/tervane_user_id");
}

std::string TervaneSandbox::CurrentSessionId() { return base::NewGuid().value_or(""); }

}  // namespace sandbox
