#include "framework/saves/save_file.h"

#include "base/date_time.h"
#include "base/json.h"
#include "base/log.h"
#include "engine/core/application.h"
#include "engine/core/time.h"

namespace Vexmoor::Saves {

using engine::Files;

std::string SaveFile::Path() const { return Files().PersistentDataPath() + "/" + name; }

bool SaveFile::Exists() const { return Files().Exists(Path()); }

std::optional<std::string> SaveFile::Read() const {
    const std::string path = Path();
    // Absent with a backup beside it, the file was set aside as damaged before a run wrote anew:
    // deleting the save removes the backup first, and writes replace the file, never remove it.
    const bool present = Files().Exists(path);
    auto text = present ? Files().ReadFile(path) : std::nullopt;
    if (text && IsDocument(*text)) return text;
    // The previous run's last document is worth more to the player than starting anew.
    auto backup = ReadBackup();
    if (!backup) return text;
    if (!toldFallback) {
        base::Log::Warning("SaveFile: {} can't be read or is damaged; the game goes on from {}", path, BackupPath());
        toldFallback = true;
    }
    return backup;
}

std::optional<std::string> SaveFile::ReadBackup() const {
    auto backup = Files().ReadFile(BackupPath());
    if (!backup || !IsDocument(*backup)) return std::nullopt;
    return backup;
}

bool SaveFile::IsDocument(const std::string& text) {
    const auto document = base::Json::Parse(text);
    return document && document->IsObject();
}

void SaveFile::KeepBackup(bool now) {
    // A document read from a damaged one would replace the copy that still holds the progress.
    if (damagedValues) return;
    platform::IFileSystem& files = Files();
    const auto text = files.ReadFile(Path());
    if (!text || !IsDocument(*text)) return;
    // Written the way the document that replaces the file is, and before it.
    if (now) {
        if (!files.WriteFileAtomic(BackupPath(), *text)) base::Log::Info("SaveFile: no backup of {} was made", Path());
        return;
    }
    files.WriteFileLater(BackupPath(), *text, [this, alive = lifetime.Watch()](bool written) {
        if (!alive.expired() && !written) base::Log::Info("SaveFile: no backup of {} was made", Path());
    });
}

bool SaveFile::ReadyToWrite(bool now) {
    if (checkedBeforeWrite) return true;
    if (!SetAsideIfDamaged()) return false;
    KeepBackup(now);
    checkedBeforeWrite = true;
    return true;
}

bool SaveFile::Write(const std::string& text) {
    if (!ReadyToWrite(true)) return false;
    return Heard(Files().WriteFileAtomic(Path(), text));
}

void SaveFile::WriteLater(const std::string& text, std::function<void(bool)> written) {
    if (!ReadyToWrite(false)) {
        if (written) written(false);
        return;
    }
    Files().WriteFileLater(Path(), text, [this, alive = lifetime.Watch(), written = std::move(written)](bool done) {
        if (alive.expired()) return;
        Heard(done);
        if (written) written(done);
    });
}

bool SaveFile::Heard(bool written) {
    if (!written) {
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
    // The backup first: left alone, it would bring the deleted progress back.
    if (Files().Exists(BackupPath()) && !Files().Remove(BackupPath())) {
        base::Log::Error("SaveFile: could not delete {}", BackupPath());
        return false;
    }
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
    const std::string aside = FreeDamagedName();
    if (!files.Rename(path, aside)) {
        Problem(fmt::format("SaveFile: {} is damaged and could not be set aside; it is not overwritten", path));
        return false;
    }
    base::Log::Warning("SaveFile: {} was damaged; it is kept as {}", path, aside);
    return true;
}

std::string SaveFile::FreeDamagedName() const {
    const std::string first = DamagedName(Path(), engine::Time::UtcNowMillis());
    std::string aside = first;
    for (int n = 2; Files().Exists(aside); ++n) aside = first + "-" + std::to_string(n);
    return aside;
}

std::string SaveFile::SetAsideDamaged() {
    damagedValues = true;
    platform::IFileSystem& files = Files();
    const std::string path = Path();
    if (!files.Exists(path)) return "";
    const std::string aside = FreeDamagedName();
    return files.Rename(path, aside) ? aside : "";
}

}  // namespace Vexmoor::Saves
