#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/file_system.h"
#include "platform/remote_config.h"
#include "sandbox/late_answers.h"

namespace sandbox {

/// A remote-configuration service that sends nothing anywhere: it "fetches" what its server holds,
/// asked at each fetch, and keeps the last activated values in a file, so a new start answers with
/// them before it activates again. Each request kind can answer at once, late, fail or never.
class SandboxRemoteConfig : public platform::IRemoteConfigSdk {
public:
    using Values = std::map<std::string, std::string>;

    /// The file system and the answers outlive the stand-in.
    SandboxRemoteConfig(platform::IFileSystem& files, std::string activeFile, LateAnswers& answers,
                        std::function<Values()> server);
    SandboxRemoteConfig(platform::IFileSystem& files, std::string activeFile, LateAnswers& answers, Values served)
        : SandboxRemoteConfig(files, std::move(activeFile), answers, [served] { return served; }) {}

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
    std::function<Values()> server;
    Values fetched;
    Values active;
    bool haveFetched = false;
};

}  // namespace sandbox
