#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// The on-device console of a developer build: named actions to run and named variables to set,
/// an integer or one choice out of a list of names.
class IDebugConsole {
public:
    virtual ~IDebugConsole() = default;
    virtual void Show() = 0;
    /// A second action of the same name replaces the first.
    virtual void AddAction(const std::string& name, std::function<void()> action) = 0;
    virtual void RemoveAction(const std::string& name) = 0;
    /// Keeps a value already set under that name.
    virtual void DefineInteger(const std::string& name, int defaultValue) = 0;
    virtual std::optional<int> Integer(const std::string& name) = 0;
    virtual void DefineChoice(const std::string& name, std::vector<std::string> choices, int defaultIndex) = 0;
    /// The name chosen now.
    virtual std::optional<std::string> Choice(const std::string& name) = 0;
};

}  // namespace platform
