#include "sandbox/sandbox_share_sheet.h"

#include "base/log.h"

namespace sandbox {

bool SandboxShareSheet::Share(const platform::ShareRequest& request) {
    base::Log::Info("ShareSheet: share text of {} characters, subject \"{}\", file \"{}\"", request.text.size(),
                    request.subject, request.filePath.value_or(""));
    if (fail) {
        base::Log::Warning("ShareSheet: the sheet could not be opened");
        return false;
    }
    shared.push_back(request);
    return true;
}

}  // namespace sandbox
