/*
 * Logs the exception being handled and swallows it; the bare rethrow requires a call from within a
 * catch block.
 */
#include "base/event.h"

#include <typeinfo>

namespace base {

void ReportHandlerException(const char* where) {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Error("Unhandled exception in {}: {}", where, ex.what());
    } catch (...) {
        Log::Error("Unhandled exception in {}: unknown", where);
    }
}

}  // namespace base
