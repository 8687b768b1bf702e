#include "sandbox/sandbox_debug_console.h"

#include <algorithm>

#include "base/log.h"

namespace sandbox {

void SandboxDebugConsole::Show() {
    base::Log::Info("DebugConsole: show, {} actions", actions.size());
    if (fail) {
        base::Log::Warning("DebugConsole: the console could not be shown");
        return;
    }
    ++timesShown;
}

void SandboxDebugConsole::AddAction(const std::string& name, std::function<void()> action) {
    base::Log::Info("DebugConsole: add action \"{}\"", name);
    actions[name] = std::move(action);
}

void SandboxDebugConsole::RemoveAction(const std::string& name) {
    base::Log::Info("DebugConsole: remove action \"{}\"", name);
    actions.erase(name);
}

void SandboxDebugConsole::DefineInteger(const std::string& name, int defaultValue) {
    integers.try_emplace(name, defaultValue);
}

std::optional<int> SandboxDebugConsole::Integer(const std::string& name) {
    const auto found = integers.find(name);
    if (found == integers.end()) return std::nullopt;
    return found->second;
}

void SandboxDebugConsole::DefineChoice(const std::string& name, std::vector<std::string> choices, int defaultIndex) {
    if (choiceVariables.contains(name) || choices.empty()) return;
    const int last = static_cast<int>(choices.size()) - 1;
    choiceVariables[name] = ChoiceVariable{std::move(choices), std::clamp(defaultIndex, 0, last)};
}

std::optional<std::string> SandboxDebugConsole::Choice(const std::string& name) {
    const auto found = choiceVariables.find(name);
    if (found == choiceVariables.end()) return std::nullopt;
    return found->second.choices[static_cast<std::size_t>(found->second.index)];
}

std::vector<std::string> SandboxDebugConsole::ActionNames() const {
    std::vector<std::string> names;
    for (const auto& entry : actions) names.push_back(entry.first);
    return names;
}

bool SandboxDebugConsole::Run(const std::string& name) {
    const auto found = actions.find(name);
    if (found == actions.end()) return false;
    // A copy: the action may remove itself.
    const auto action = found->second;
    if (action) action();
    return true;
}

bool SandboxDebugConsole::Choose(const std::string& name, const std::string& choice) {
    const auto found = choiceVariables.find(name);
    if (found == choiceVariables.end()) return false;
    const auto& choices = found->second.choices;
    const auto at = std::find(choices.begin(), choices.end(), choice);
    if (at == choices.end()) return false;
    found->second.index = static_cast<int>(at - choices.begin());
    return true;
}

bool SandboxMediationDebugger::ShowMediationDebugger() {
    base::Log::Info("MediationDebugger: show");
    if (fail) {
        base::Log::Warning("MediationDebugger: the debugger could not be shown");
        return false;
    }
    ++timesShown;
    return true;
}

}  // namespace sandbox
