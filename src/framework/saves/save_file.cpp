#include "framework/saves/save_file.h"

#include "base/date_time.h"
#include "base/json.h"
#include "base/log.h"
#include "engine/core/application.h"
#include "engine/core/time.h"

namespace Vexmoor::Saves {

platform::IFileSystem& SaveFile::Files() { return *engine::Application::Current().Platform().files; }

std::string SaveFile::Path() const { return Files().PersistentDataPath() + "/" + name; }

bool SaveFile::Exists() const { return Files().Exists(Path()); }

std::optional<std::string> SaveFile::Read() const {
    const std::string path = Path();
    if (!Files().Exists(path)) return std::nullopt;
    return Files().ReadFile(path);
}

bool SaveFile::Write(const std::string& text) {
    if (!checkedBeforeWrite) {
        if (!SetAsideIfDamaged()) return false;
        checkedBeforeWrite = true;
    }
    if (!Files().WriteFileAtomic(Path(), text)) {
        Problem(fmt::format("SaveFile: could not write {}; it keeps its previous document", Path()));
        return false;
    }
    if (!lastProblem.empty()) base::Log::Info("SaveFile: {} is written again", Path());
    lastProblem.clear();
    return true;
}

void SaveFile::Problem(const std::string& text) {
    // A full or read-only disk fails every save of the run: one warning, then quiet lines.
    if (text == lastProblem) {
        base::Log::Info("{}", text);
        return;
    }
    base::Log::Warning("{}", text);
    lastProblem = text;
}

bool SaveFile::Delete() {
    const std::string path = Path();
    if (!Files().Exists(path)) return true;
    if (Files().Remove(path)) return true;
    base::Log::Error("SaveFile: could not delete {}", path);
    return false;
}

std::string SaveFile::DamagedName(const std::string& path, std::int64_t utcMillis) {
    const base::DateTime at = base::DateTime::FromUnixMilliseconds(utcMillis);
    return fmt::format("{}.damaged-{:04}{:02}{:02}-{:02}{:02}{:02}", path, at.Year(), at.Month(), at.Day(), at.Hour(),
                       at.Minute(), at.Second());
}

bool SaveFile::SetAsideIfDamaged() {
    platform::IFileSystem& files = Files();
    const std::string path = Path();
    // Read first: a failing existence check must not pass for an absent file.
    const auto text = files.ReadFile(path);
    if (!text) {
        if (!files.Exists(path)) return true;
        Problem(fmt::format("SaveFile: {} can't be read; it is left as it is and not overwritten", path));
        return false;
    }
    const auto document = base::Json::Parse(*text);
    if (document && document->IsObject()) return true;
    std::string aside = DamagedName(path, engine::Time::UtcNowMillis());
    for (int n = 2; files.Exists(aside); ++n) aside = DamagedName(path, engine::Time::UtcNowMillis()) + "-" + std::to_string(n);
    if (!files.Rename(path, aside)) {
        Problem(fmt::format("SaveFile: {} is damaged and could not be set aside; it is not overwritten", path));
        return false;
    }
    base::Log::Warning("SaveFile: {} was damaged; it is kept as {}", path, aside);
    return true;
}

}  // namespace Vexmoor::Saves
