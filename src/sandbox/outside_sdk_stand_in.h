#pragma once

#include <functional>
#include <string_view>

#include "platform/file_system.h"
#include "sandbox/call_journal.h"
#include "sandbox/late_answers.h"

namespace sandbox {

/// What every stand-in for an outside analytics SDK shares: it sends nothing anywhere, writes
/// each call it receives to its journal, and can be told to fail or to answer late.
class OutsideSdkStandIn {
public:
    /// Every call throws, as a broken SDK's would.
    bool failing = false;
    /// How the SDK's callbacks come: at once, late, as failures, or never.
    AnswerRule answers;

    const CallJournal& Journal() const { return journal; }

protected:
    /// The file system and the answers outlive the stand-in.
    OutsideSdkStandIn(platform::IFileSystem& files, std::string_view name, LateAnswers& late);
    ~OutsideSdkStandIn() = default;

    /// Writes the call to the journal, or throws when failing.
    void Note(std::string_view call, base::Json details = base::Json::MakeObject());
    void Answer(std::function<void()> answer, std::function<void()> failure);
    /// For a call of the SDK that answers by a rule of its own.
    void Answer(const AnswerRule& rule, std::function<void()> answer, std::function<void()> failure);

private:
    CallJournal journal;
    LateAnswers& late;
    std::string name;
};

}  // namespace sandbox
