// Where the graphics layer's log lines go: a sink the game installs (into its client log); stderr
// until then. Unimplemented paths log once per distinct message.
#pragma once

namespace plat {

// Receives one line without its line end.
using GfxLogSink = void (*)(const char* szLine);

// Installs the sink (null restores stderr).
void SetGfxLogSink(GfxLogSink pfnSink);

void GfxLog(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
// Logs the formatted line only the first time this exact line is produced; true when it was logged.
bool GfxLogOnce(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
// Forgets which lines were logged (tests).
void ResetGfxLogOnce();

} // namespace plat
