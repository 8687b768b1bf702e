#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

/// An object on the Android side that the bridge holds for the caller until released; 0 is none.
using AndroidObject = std::uint64_t;

/// What a call or a field read gives back: nothing (a void call), a number, a text or an object.
using AndroidValue = std::variant<std::monostate, std::int64_t, std::string, AndroidObject>;

/// Calls into the Android platform by class and member name. Every operation gives none when the
/// platform is not there or the call failed; the reason is logged by the bridge.
class IAndroidBridge {
public:
    virtual ~IAndroidBridge() = default;
    virtual bool Available() = 0;
    /// A static method of a class named in full ("java.lang.System").
    virtual std::optional<AndroidValue> CallStatic(const std::string& className, const std::string& method,
                                                   const std::vector<AndroidValue>& arguments) = 0;
    virtual std::optional<AndroidValue> GetStatic(const std::string& className, const std::string& field) = 0;
    /// A method of an object the bridge handed out.
    virtual std::optional<AndroidValue> Call(AndroidObject target, const std::string& method,
                                             const std::vector<AndroidValue>& arguments) = 0;
    /// The object is not to be used afterwards.
    virtual void Release(AndroidObject object) = 0;
};

}  // namespace platform
