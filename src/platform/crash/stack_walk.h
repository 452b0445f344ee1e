// The stack walk of a fault and its symbols. Both run in a forked child of the faulting process,
// a copy that may take locks and use the heap without harming the report: when the child hangs or
// dies, the parent falls back to what is safe (the faulting address alone, frames without names).
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

class SafeText;
struct FaultRecord;

// Loads the unwinder ahead of time (its first use may allocate); called at installation.
void PrepareStackWalk();

// Up to nMax return addresses, innermost first, starting at the faulting instruction. At least
// that instruction is given (and the return address at the stack pointer when the instruction
// address is not in executable memory, as after a call through a null pointer).
int WalkFaultStack(const FaultRecord& rRecord, uint64_t* pFrames, int nMax, uint32_t dwTimeoutMs);

// Formats one frame line into rLine; szSymbol is null when the frame has no name, szFile null
// when no source line is known.
using FrameLineFn = void (*)(SafeText& rLine, int nIndex, const char* szSymbol, const char* szFile, unsigned long uLine,
                             uint64_t uAddress);

// Writes one line per frame to nFd: named (demangled, at most 255 characters) by a child, or
// without names when the child does not finish within dwTimeoutMs. True when names were resolved.
bool WriteFrameLines(int nFd, const uint64_t* pFrames, int nCount, FrameLineFn pfnLine, uint32_t dwTimeoutMs);

// The demangled function name for an address of this process (not signal-safe: heap, files).
// bReturnAddress looks up the byte before the address, the call that a return address follows.
bool ResolveSymbolName(uint64_t uAddress, bool bReturnAddress, char* szOut, size_t uCapacity);

// Runs pfn in a forked child and waits at most dwTimeoutMs for it (then kills it). True when the
// child ended with exit code 0. The child's fatal signals have their default action.
bool RunInChild(void (*pfn)(void* pArg), void* pArg, uint32_t dwTimeoutMs);

} // namespace plat
