/*
 * Keeps two sets of values: Fetch fills fetched from the server function, and Activate copies it
 * over active, the set GetString reads and the file preserves.
 */
#include "sandbox/sandbox_remote_config.h"

#include "base/json.h"

namespace sandbox {

SandboxRemoteConfig::SandboxRemoteConfig(platform::IFileSystem& files_, std::string activeFile_, LateAnswers& answers_,
                                         std::function<Values()> server_)
    : files(files_), activeFile(std::move(activeFile_)), answers(answers_), server(std::move(server_)) {
    ReadActive();
}

void SandboxRemoteConfig::ReadActive() {
    const auto text = files.ReadFile(activeFile);
    const auto json = text ? base::Json::Parse(*text) : std::nullopt;
    if (!json || !json->IsObject()) return;
    for (const auto& [key, value] : json->Members()) {
        // Members that are not strings are skipped. A missing or unreadable file leaves active
        // empty.
        if (value.IsString()) active[key] = value.AsString();
    }
}

void SandboxRemoteConfig::CheckDependencies(std::function<void(bool)> done) {
    // available is read when the answer runs, so a change made while it is pending still counts.
    answers.Answer(dependencies, [this, done] { done(available); }, [done] { done(false); });
}

void SandboxRemoteConfig::Fetch(std::optional<double>, std::function<void(platform::TaskResult)> done) {
    answers.Answer(
        fetch,
        [this, done] {
            fetched = server();
            haveFetched = true;
            done(platform::TaskResult::Succeeded);
        },
        [done] { done(platform::TaskResult::Failed); });
}

void SandboxRemoteConfig::Activate(std::function<void(platform::TaskResult)> done) {
    answers.Answer(
        activate,
        [this, done] {
            // With nothing fetched in this run, activation still succeeds and the values from the
            // file stay. Otherwise the whole map is replaced, so a key the server no longer sends
            // disappears.
            if (haveFetched) {
                active = fetched;
                base::Json kept = base::Json::MakeObject();
                for (const auto& [key, value] : active) kept[key] = value;
                files.WriteFileLater(activeFile, kept.Dump(), {});
            }
            done(platform::TaskResult::Succeeded);
        },
        [done] { done(platform::TaskResult::Failed); });
}

std::string SandboxRemoteConfig::GetString(const std::string& key) {
    const auto found = active.find(key);
    // An unknown key gives an empty string, the same as a key whose value is empty.
    return found == active.end() ? std::string() : found->second;
}

}  // namespace sandbox
