// The graphics layer's log sink and the once-per-distinct-line filter.
#include "platform/gfx/gfx_log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_set>

namespace plat {
namespace {

// Formats each line on the caller's stack, then hands it to the installed sink or to stderr. One
// mutex guards both the sink pointer and the set of lines already seen. It stays held while the
// sink runs, so a sink must not call back into these functions.
GfxLogSink g_pfnGfxLogSink = nullptr;
std::mutex g_GfxLogMutex;
std::unordered_set<std::string> g_setLoggedOnce;
// Bounds the memory of the filter when a caller produces endless distinct lines.
constexpr size_t kMaxRememberedLines = 4096;

void Emit(const char* szLine) {
    if (g_pfnGfxLogSink != nullptr) {
        g_pfnGfxLogSink(szLine);
    } else {
        std::fprintf(stderr, "%s\n", szLine);
    }
}

std::string FormatLine(const char* szFormat, va_list args) {
    // Output is cut to 511 characters, so two messages that differ only beyond that count as one
    // line for GfxLogOnce.
    char szBuffer[512];
    std::vsnprintf(szBuffer, sizeof(szBuffer), szFormat, args);
    return szBuffer;
}

} // namespace

void SetGfxLogSink(GfxLogSink pfnSink) {
    std::lock_guard<std::mutex> lock(g_GfxLogMutex);
    g_pfnGfxLogSink = pfnSink;
}

void GfxLog(const char* szFormat, ...) {
    va_list args;
    va_start(args, szFormat);
    std::string strLine = FormatLine(szFormat, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(g_GfxLogMutex);
    Emit(strLine.c_str());
}

bool GfxLogOnce(const char* szFormat, ...) {
    va_list args;
    va_start(args, szFormat);
    std::string strLine = FormatLine(szFormat, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(g_GfxLogMutex);
    if (g_setLoggedOnce.count(strLine) != 0) {
        return false;
    }
    // Once the set is full, a new line is still emitted but not remembered, so it repeats on each
    // call.
    if (g_setLoggedOnce.size() < kMaxRememberedLines) {
        g_setLoggedOnce.insert(strLine);
    }
    Emit(strLine.c_str());
    return true;
}

void ResetGfxLogOnce() {
    std::lock_guard<std::mutex> lock(g_GfxLogMutex);
    g_setLoggedOnce.clear();
}

} // namespace plat
