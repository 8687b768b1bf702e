#pragma once

#include <cstdio>
#include <fstream>
#include <string>

#include "base/json.h"
#include "tests/support/tls_server.h"

namespace test {

/// Writes a settings file in `folder` that sends the data lake to `lake` and the metrics to
/// `metricsHost`, trusting the lake's certificate; returns its path.
inline std::string WriteNetworkSettings(const std::string& folder, const TlsServer& lake, const std::string& metricsHost) {
    const std::string settings = folder + "/settings.json";
    std::ofstream(settings) << base::Json(base::Json::ObjectMembers{
                                   {"dataLake", base::Json(base::Json::ObjectMembers{
                                                    {"collectUrl", lake.Url() + "/collect"},
                                                    {"engageUrl", lake.Url() + "/engage"},
                                                    {"environmentKeyDev", "dev-key"},
                                                    {"environmentKeyLive", "live-key"}})},
                                   {"metricsHost", metricsHost},
                                   {"caFile", lake.CertificatePath()}})
                                   .Dump();
    return settings;
}

/// Runs the built playtest over the data folder `folder`/player with a seed, the settings file and
/// a script; returns its exit status and adds what it printed to `output`.
inline int RunPlaytest(const std::string& folder, const std::string& settings, const std::string& script, int seed,
                       std::string& output) {
    const std::string scriptPath = folder + "/script.playtest";
    std::ofstream(scriptPath) << script;
    const std::string command = std::string(GLYPHWEAVE_BUILD_DIR) + "/bin/playtest --seed " + std::to_string(seed) +
                                " --data-dir " + folder + "/player --settings " + settings + " < " + scriptPath + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    return pclose(pipe);
}

}  // namespace test
