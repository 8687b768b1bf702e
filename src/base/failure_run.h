#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace base {

/// Keeps a service that stays down from filling the log: of a run of the same failure only the
/// first is worth a line, and the count of the others once the run ends (a success, or another
/// failure).
class FailureRun {
public:
    /// How a run that repeated itself ended: its failure and how often it came after the first.
    struct Ended {
        std::string failure;
        int repeats = 0;
    };

    /// Counts a failure; true when it starts a run and so is worth a line.
    bool Fail(std::string_view failure) {
        if (running && failure == current) {
            ++repeats;
            return false;
        }
        EndRun();
        running = true;
        current = failure;
        return true;
    }

    void Succeed() { EndRun(); }

    /// The run that ended since the last look, when it held more than its first failure.
    std::optional<Ended> TakeEnded() {
        auto taken = std::move(ended);
        ended.reset();
        return taken;
    }

private:
    void EndRun() {
        if (running && repeats > 0) ended = Ended{current, repeats};
        running = false;
        repeats = 0;
        current.clear();
    }

    bool running = false;
    std::string current;
    int repeats = 0;
    std::optional<Ended> ended;
};

}  // namespace base
