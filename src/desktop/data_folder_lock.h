#pragma once

#include <string>

namespace desktop {

/// Keeps a second copy of the game off a data folder that one copy already plays in: an advisory
/// lock on the file "lock" in that folder, held for as long as this object lives. The system drops
/// the lock when the process ends, however it ends, so a killed game never leaves the folder locked.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "lock";

    /// Tries to take the folder, making it when absent.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Another copy holds the folder; this one must not read or write it.
    bool TakenByAnother() const { return takenByAnother; }
    /// This copy holds the folder. False also when the lock file can't be made at all (a read-only
    /// folder without one): the game then plays unguarded.
    bool Held() const { return fd >= 0; }

private:
    int fd = -1;
    bool takenByAnother = false;
};

}  // namespace desktop
