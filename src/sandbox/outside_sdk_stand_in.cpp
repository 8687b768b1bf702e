#include "sandbox/outside_sdk_stand_in.h"

#include <stdexcept>

namespace sandbox {

OutsideSdkStandIn::OutsideSdkStandIn(platform::IFileSystem& files, std::string_view name_, LateAnswers& late_)
    : journal(files, name_), late(late_), name(name_) {}

void OutsideSdkStandIn::Note(std::string_view call, base::Json details) {
    if (failing) throw std::runtime_error(name + " stand-in failed " + std::string(call));
    journal.Append(call, std::move(details));
}

void OutsideSdkStandIn::Answer(std::function<void()> answer, std::function<void()> failure) {
    Answer(answers, std::move(answer), std::move(failure));
}

void OutsideSdkStandIn::Answer(const AnswerRule& rule, std::function<void()> answer, std::function<void()> failure) {
    late.Answer(rule, std::move(answer), std::move(failure));
}

}  // namespace sandbox
