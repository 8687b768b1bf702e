#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/debug_console.h"
#include "platform/mediation_debugger.h"

namespace sandbox {

/// A stand-in for the on-device debug console: it logs what it is asked, keeps its actions and
/// variables, and lets a test run an action or set a variable as a developer would.
class SandboxDebugConsole : public platform::IDebugConsole {
public:
    /// For tests: the console cannot be shown.
    bool fail = false;
    int timesShown = 0;

    void Show() override;
    void AddAction(const std::string& name, std::function<void()> action) override;
    void RemoveAction(const std::string& name) override;
    void DefineInteger(const std::string& name, int defaultValue) override;
    std::optional<int> Integer(const std::string& name) override;
    void DefineChoice(const std::string& name, std::vector<std::string> choices, int defaultIndex) override;
    std::optional<std::string> Choice(const std::string& name) override;

    std::vector<std::string> ActionNames() const;
    /// False when there is no such action.
    bool Run(const std::string& name);
    void SetInteger(const std::string& name, int value) { integers[name] = value; }
    /// False when the name is not among the variable's choices.
    bool Choose(const std::string& name, const std::string& choice);

private:
    struct ChoiceVariable {
        std::vector<std::string> choices;
        int index = 0;
    };
    std::map<std::string, std::function<void()>> actions;
    std::map<std::string, int> integers;
    std::map<std::string, ChoiceVariable> choiceVariables;
};

/// A stand-in for the advert-mediation SDK's debugger: it logs each request.
class SandboxMediationDebugger : public platform::IMediationDebugger {
public:
    /// For tests: the SDK cannot show it.
    bool fail = false;
    int timesShown = 0;

    bool ShowMediationDebugger() override;
};

}  // namespace sandbox
