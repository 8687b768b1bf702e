#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/event.h"
#include "platform/file_system.h"

namespace Vexmoor::Saves {

/// The save document as one file in the persistent-data folder. Every write replaces the file
/// whole (temporary file, sync, rename), so an interrupted or failed write leaves the previous
/// document readable. The first write of a run keeps the document it replaces as "<name>.bak",
/// which is read in place of a file that can't be read or is damaged. A damaged file is set aside
/// as "<name>.damaged-<UTC time>" before anything replaces it, so that it can still be looked at.
class SaveFile {
public:
    /// `name` is below the persistent-data folder: "save.json".
    explicit SaveFile(std::string name) : name(std::move(name)) {}

    std::string Path() const;
    std::string BackupPath() const { return Path() + ".bak"; }
    bool Exists() const;
    /// The file's text, or the backup's when the file can't be read, is damaged or was set aside;
    /// none when neither is there.
    std::optional<std::string> Read() const;
    /// The backup's text when it holds a document; none otherwise.
    std::optional<std::string> ReadBackup() const;
    /// Sets the file aside as "<name>.damaged-<UTC time>" for a document that reads but holds values
    /// no play writes, and never makes a backup of it. Gives the name it was set aside as, or ""
    /// when it could not be (it is then left in place, and still not backed up).
    std::string SetAsideDamaged();
    /// False when the document was not written; the file then holds what it held before.
    bool Write(const std::string& text);
    /// Hands the document over to be written off the frame's thread; `written` hears, on the
    /// frame's thread, what Write would have returned. Reads see the document at once.
    void WriteLater(const std::string& text, std::function<void(bool)> written);
    /// True when neither the file nor its backup is left.
    bool Delete();

    /// What a damaged file is set aside as, at the given wall-clock time.
    static std::string DamagedName(const std::string& path, std::int64_t utcMillis);

private:
    /// True when the file is absent, sound, or set aside; false leaves it alone and refuses the write.
    bool SetAsideIfDamaged();
    /// True when the file on disk may be replaced; the first time, the backup is made, at once
    /// with `now`, or handed over to be written before the document.
    bool ReadyToWrite(bool now);
    void KeepBackup(bool now);
    /// A name for the file set aside that no earlier one has.
    std::string FreeDamagedName() const;
    /// Takes in how a write went; returns `written`.
    bool Heard(bool written);
    static bool IsDocument(const std::string& text);
    /// Logs why a write was refused, as a warning only when the reason is new.
    void Problem(const std::string& text);

    std::string name;
    bool checkedBeforeWrite = false;  // the file on disk is ours, or absent, from here on
    mutable bool toldFallback = false;
    bool damagedValues = false;       // what is on disk holds values no play writes: never its backup
    std::string lastProblem;          // why the last write was refused; empty after one succeeded
    base::Lifetime lifetime;          // a write's outcome may come after this file is gone
};

}  // namespace Vexmoor::Saves
