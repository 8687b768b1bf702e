/*
 * Holds what the storages share: a completion that takes effect once, debug output, and parsing of
 * stored text. A storage keeps its callback through Synchronize and may start the time-out;
 * whichever of its answer and the time-out comes first reaches SynchronizeComplete and wins.
 */
#include "framework/saves/base_storage.h"

#include "base/log.h"
#include "engine/core/time.h"

namespace Vexmoor::Saves {

void BaseStorage::Describe(engine::TypeBuilder<BaseStorage>& b) { b.Info(); }

void BaseStorage::SynchronizeComplete(bool success) {
    base::Log::Info("{}: SynchronizeComplete success = {}", GetObject().Name(), success ? "True" : "False");
    if (IsInit) return;
    IsInit = true;
    // Both flags are set before the callback runs, so a Load or Save made from inside it already
    // sees the outcome.
    IsSynchronize = success;
    StopAllRoutines();
    // Moved out and cleared before the call, so the member holds no callback while this one runs;
    // a moved-from std::function alone is not guaranteed to be empty.
    Completion callback = std::move(_callbackLoadingComplete);
    _callbackLoadingComplete = nullptr;
    if (callback) callback(*this, success);
}

void BaseStorage::DebugText(const std::string& str, bool isError) {
    OnDebug.Raise(str);
    if (isError) base::Log::Error(str);
    else base::Log::Info(str);
}

std::optional<base::Json> BaseStorage::ParseDocument(const std::string& text, const std::string& who) {
    base::Json::ParseError error;
    auto document = base::Json::Parse(text, &error);
    if (!document) {
        DebugText(fmt::format("{}: {} (line {}, column {})", who, error.message, error.line, error.column), true);
        return std::nullopt;
    }
    if (!document->IsObject()) {
        DebugText(who + ": the stored document is not a JSON object", true);
        return std::nullopt;
    }
    return document;
}

engine::Routine BaseStorage::SynchronizeTimeout(double seconds) {
    co_await engine::WaitSeconds{seconds};
    DebugText(fmt::format("{}: SynchronizeTimeout is end,   game time = {}", GetObject().Name(),
                          engine::Time::RealtimeSinceStartup()),
              false);
    SynchronizeComplete(false);
}

}  // namespace Vexmoor::Saves
