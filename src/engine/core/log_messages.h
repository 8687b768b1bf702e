#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/event.h"
#include "engine/core/application.h"

namespace engine {

/// The kinds of line the game's log handlers tell apart; the values are those of stored logs.
enum class LogType : std::uint8_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

std::string_view LogTypeName(LogType type);

/// The log as the game's own code hears it: every line of the process's log, with its type, raised
/// on the main thread. A line logged on the main thread is heard at once; one logged on another
/// thread is heard at the start of the next frame, or sooner when the main thread logs. A line
/// that a handler logs while it hears one is heard after it, so handlers never nest.
class LogMessages : public EngineSystem {
public:
    LogMessages();
    ~LogMessages() override;

    /// The running application's; made on first use.
    static LogMessages& Current();

    /// (message, stack trace, type). No stack traces are kept on this platform: always empty.
    base::Event<const std::string&, const std::string&, LogType> MessageReceived;

    /// Logs a failure caught from game code as an error line that handlers hear as an exception.
    static void ReportException(std::string_view text);

    /// Hands over the lines other threads logged since the last time.
    void Deliver();

    void OnInput(const std::vector<platform::InputEvent>& events) override;
    void OnEndOfFrame() override;

private:
    struct Shared;
    std::shared_ptr<Shared> shared;
    int sinkKey = 0;
};

}  // namespace engine
