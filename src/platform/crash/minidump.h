// A minidump of the process at a fault, written by our own signal-safe writer: system info, process
// id, every thread with its register context and stack memory (the faulting one first), the code
// around the fault, the exception, the modules with their ELF build ids, and the Linux memory map,
// status, command line and auxiliary vector.
#pragma once
#include <cstdint>

namespace plat {

struct FaultRecord;

// Replaces the file. Safe in a signal handler; uses the map the fault handler read. In the
// exception stream the code is the signal number, the flags si_code and the address si_addr, as
// Linux minidumps carry them; the parameters are the Windows-style code, the access kind and the
// data address.
// The other threads are read by a helper child that may take dwThreadTimeoutMs; when it cannot
// (the process may not be traced, or the helper hangs), the dump holds the faulting thread alone.
bool WriteMinidump(const char* szPath, const FaultRecord& rRecord, uint32_t dwThreadTimeoutMs = 5000);

// Takes what cannot be asked safely at a fault (processor count); called at installation.
void PrepareMinidump();

} // namespace plat
