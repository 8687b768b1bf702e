/*
 * Opens the lock file in the data folder, making both if needed, and tries once to lock it,
 * leaving the outcome in fd and takenByAnother.
 */
#include "desktop/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/log.h"

namespace desktop {

DataFolderLock::DataFolderLock(const std::string& folder) {
    std::error_code ignored;
    // An error here is not looked at, since the open below then fails and is logged.
    std::filesystem::create_directories(folder, ignored);
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A read-only folder may still hold the file from an earlier run; reading is enough to lock it.
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        base::Log::Warning("The data folder {} can't be locked ({}); a second copy of the game would not be noticed",
                           folder, std::strerror(errno));
        return;
    }
    int result;
    // LOCK_NB returns at once when the lock is taken; only a signal causes a repeat.
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return;
    // Read before close, which may change errno.
    takenByAnother = errno == EWOULDBLOCK;
    if (!takenByAnother) base::Log::Warning("The data folder {} can't be locked ({})", folder, std::strerror(errno));
    ::close(fd);
    fd = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd >= 0) ::close(fd);
}

}  // namespace desktop
