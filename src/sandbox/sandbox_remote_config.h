#pragma once

#include <map>
#include <string>

#include "platform/file_system.h"
#include "platform/remote_config.h"
#include "sandbox/late_answers.h"

namespace sandbox {

/// A remote-configuration service that sends nothing anywhere: it "fetches" the values it is given
/// (the settings file's "remoteConfig"), and keeps the last activated ones in a file, so a new
/// start answers with them before it activates again. Each request kind can answer at once, late,
/// fail or never.
class SandboxRemoteConfig : public platform::IRemoteConfigSdk {
public:
    /// The file system and the answers outlive the stand-in.
    SandboxRemoteConfig(platform::IFileSystem& files, std::string activeFile, LateAnswers& answers,
                        std::map<std::string, std::string> served);

    AnswerRule dependencies, fetch, activate;
    bool available = true;

    void CheckDependencies(std::function<void(bool available)> done) override;
    void Fetch(std::optional<double> cacheExpirySeconds, std::function<void(platform::TaskResult)> done) override;
    void Activate(std::function<void(platform::TaskResult)> done) override;
    std::string GetString(const std::string& key) override;

private:
    void ReadActive();

    platform::IFileSystem& files;
    std::string activeFile;
    LateAnswers& answers;
    std::map<std::string, std::string> served;
    std::map<std::string, std::string> fetched;
    std::map<std::string, std::string> active;
    bool haveFetched = false;
};

}  // namespace sandbox
