/*
 * Ties the debug switch to the log level and gives the client its URL, hash, path and file
 * helpers. Several file helpers first ask whether the event store is in use and leave the disk
 * alone when it is not.
 */
#include "datalake/settings.h"

#include "base/hash.h"
#include "base/text.h"
#include "datalake/logger.h"
#include "datalake/vdl.h"
#include "engine/core/application.h"

namespace VexmoorDL {
namespace {

using engine::Files;

bool UseEventStore() {
    auto* vdl = VDL::Existing();
    // With no client yet, the store counts as in use.
    return vdl == nullptr || vdl->GetSettings().UseEventStore;
}

}  // namespace

// Goes through DebugMode, so constructing a Settings while an application exists also sets the log
// level to WARNING.
Settings::Settings() { DebugMode(false); }

void Settings::DebugMode(bool value) {
    _debugMode = value;
    if (engine::Application::Exists()) Logger::SetLogLevel(value ? Logger::Level::DEBUG : Logger::Level::WARNING);
}

std::string Utils::FixURL(std::string_view url) {
    const std::string lower = base::ToLower(url);
    if (!base::StartsWith(lower, "http://") && !base::StartsWith(lower, "https://")) return "https://" + std::string(url);
    if (base::StartsWith(lower, "http://")) {
        Logger::LogWarning("Changing " + std::string(url) + " to use HTTPS");
        return "https://" + std::string(url.substr(7));
    }
    return std::string(url);
}

std::array<std::uint8_t, 16> Utils::ComputeMD5Hash(std::string_view bytes) { return base::Md5(bytes); }

bool Utils::DirectoryExists(const std::string& path) { return UseEventStore() && Files().IsDirectory(path); }

void Utils::CreateDirectory(const std::string& path) {
    if (UseEventStore()) Files().CreateDirectories(path);
}

bool Utils::FileExists(const std::string& path) {
    return UseEventStore() && Files().Exists(path) && !Files().IsDirectory(path);
}

// Tests by really writing: a file with a fresh GUID for its name is created and removed again. A
// failed removal also gives false.
bool Utils::IsDirectoryWritable(const std::string& path) {
    if (!DirectoryExists(path)) CreateDirectory(path);
    const auto guid = base::NewGuid();
    if (!guid) return false;
    const std::string probe = path + (base::EndsWith(path, "/") ? "" : "/") + *guid + ".tmp";
    if (!Files().AppendFile(probe, "x")) return false;
    return Files().Remove(probe);
}

std::string PersistentPath(std::string_view pattern) {
    return base::Replace(pattern, "{persistent_path}", Files().PersistentDataPath());
}

std::string TemporaryCachePath() { return Files().TemporaryCachePath(); }

}  // namespace VexmoorDL
