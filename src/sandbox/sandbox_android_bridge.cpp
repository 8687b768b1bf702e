#include "sandbox/sandbox_android_bridge.h"

#include "base/log.h"

namespace sandbox {

std::optional<platform::AndroidValue> SandboxAndroidBridge::Answer(const std::string& key) {
    if (!available) {
        base::Log::Info("AndroidBridge: not available on this device: {}", key);
        return std::nullopt;
    }
    const auto found = statics.find(key);
    if (found == statics.end()) {
        base::Log::Warning("AndroidBridge: no such member: {}", key);
        return std::nullopt;
    }
    return found->second;
}

std::optional<platform::AndroidValue> SandboxAndroidBridge::CallStatic(
    const std::string& className, const std::string& method, const std::vector<platform::AndroidValue>& arguments) {
    const std::string key = className + "#" + method;
    calls.emplace_back(key, arguments);
    return Answer(key);
}

std::optional<platform::AndroidValue> SandboxAndroidBridge::GetStatic(const std::string& className,
                                                                      const std::string& field) {
    const std::string key = className + "#" + field;
    calls.emplace_back(key, std::vector<platform::AndroidValue>{});
    return Answer(key);
}

std::optional<platform::AndroidValue> SandboxAndroidBridge::Call(platform::AndroidObject target,
                                                                 const std::string& method,
                                                                 const std::vector<platform::AndroidValue>& arguments) {
    calls.emplace_back(std::to_string(target) + "#" + method, arguments);
    if (!available || released.contains(target)) {
        base::Log::Warning("AndroidBridge: no object {} to call {} on", target, method);
        return std::nullopt;
    }
    const auto found = objectCalls.find({target, method});
    if (found == objectCalls.end()) {
        base::Log::Warning("AndroidBridge: no such method: {}#{}", target, method);
        return std::nullopt;
    }
    return found->second;
}

void SandboxAndroidBridge::Release(platform::AndroidObject object) {
    if (object != 0) released.insert(object);
}

}  // namespace sandbox
