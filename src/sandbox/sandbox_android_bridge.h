#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/android_bridge.h"

namespace sandbox {

/// The bridge to the Android platform on a computer, where there is none: every call is logged and
/// answered with none. A test may play an Android device by setting `available` and the answers.
class SandboxAndroidBridge : public platform::IAndroidBridge {
public:
    bool available = false;
    /// Answers by "class#member" for static calls and field reads.
    std::map<std::string, platform::AndroidValue> statics;
    /// Answers of the objects handed out, by object and method.
    std::map<std::pair<platform::AndroidObject, std::string>, platform::AndroidValue> objectCalls;
    /// The arguments of every call, in order, as "class#member" or "object#method".
    std::vector<std::pair<std::string, std::vector<platform::AndroidValue>>> calls;
    std::set<platform::AndroidObject> released;

    bool Available() override { return available; }
    std::optional<platform::AndroidValue> CallStatic(const std::string& className, const std::string& method,
                                                     const std::vector<platform::AndroidValue>& arguments) override;
    std::optional<platform::AndroidValue> GetStatic(const std::string& className, const std::string& field) override;
    std::optional<platform::AndroidValue> Call(platform::AndroidObject target, const std::string& method,
                                               const std::vector<platform::AndroidValue>& arguments) override;
    void Release(platform::AndroidObject object) override;

private:
    std::optional<platform::AndroidValue> Answer(const std::string& key);
};

}  // namespace sandbox
