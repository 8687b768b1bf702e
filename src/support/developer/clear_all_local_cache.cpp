/*
 * Offers each kind of wipe as a named action, plus one that runs them in sequence and can then ask
 * the application to quit. No step asks for confirmation, and the bundle step only writes a log
 * line.
 */
#include "support/developer/clear_all_local_cache.h"

#include "base/log.h"
#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "framework/utils/file_storage_utils.h"

namespace Vexmoor::Debuging {

void ClearAllLocalCache::Describe(engine::TypeBuilder<ClearAllLocalCache>& b) {
    b.Field("_quitAfterClearAll", &ClearAllLocalCache::_quitAfterClearAll);
    b.Action<&ClearAllLocalCache::ClearBundlesCache>("ClearBundlesCache");
    b.Action<&ClearAllLocalCache::ClearPersistentData>("ClearPersistentData");
    b.Action<&ClearAllLocalCache::ClearPrefs>("ClearPrefs");
    b.Action<&ClearAllLocalCache::ClearAll>("ClearAll");
}

void ClearAllLocalCache::ClearBundlesCache() {
    base::Log::Info("ClearAllLocalCache: no asset bundle cache on this platform");
}

void ClearAllLocalCache::ClearPersistentData() {
    Utils::FileStorageUtils::DeleteAllPersistent();
}

void ClearAllLocalCache::ClearPrefs() {
    engine::Prefs::DeleteAll();
}

void ClearAllLocalCache::ClearAll() {
    ClearBundlesCache();
    ClearPersistentData();
    ClearPrefs();
    // The quit is requested last, once the wipes have returned. The flag counts only here, so the
    // single actions do not quit.
    if (_quitAfterClearAll) engine::Application::Current().RequestQuit();
}

}  // namespace Vexmoor::Debuging
