// Fatal faults as exceptions (the stand-in for the vectored handler and the unhandled-exception
// filter): SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT are caught on an alternate stack and
// described with the Windows exception code and parameters a report prints.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

// Windows exception codes the signals map to.
constexpr uint32_t kEXCEPTION_ACCESS_VIOLATION = 0xC0000005;      // SIGSEGV
constexpr uint32_t kEXCEPTION_IN_PAGE_ERROR = 0xC0000006;         // SIGBUS (a mapped file that cannot be read)
constexpr uint32_t kEXCEPTION_DATATYPE_MISALIGNMENT = 0x80000002; // SIGBUS BUS_ADRALN
constexpr uint32_t kEXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001D;   // SIGILL
constexpr uint32_t kEXCEPTION_PRIV_INSTRUCTION = 0xC0000096;      // SIGILL ILL_PRVOPC
constexpr uint32_t kEXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094;    // SIGFPE FPE_INTDIV
constexpr uint32_t kEXCEPTION_INT_OVERFLOW = 0xC0000095;          // SIGFPE FPE_INTOVF
constexpr uint32_t kEXCEPTION_FLT_DIVIDE_BY_ZERO = 0xC000008E;    // SIGFPE FPE_FLTDIV
constexpr uint32_t kEXCEPTION_FLT_INEXACT_RESULT = 0xC000008F;    // SIGFPE FPE_FLTRES
constexpr uint32_t kEXCEPTION_FLT_INVALID_OPERATION = 0xC0000090; // SIGFPE FPE_FLTINV and others
constexpr uint32_t kEXCEPTION_FLT_OVERFLOW = 0xC0000091;          // SIGFPE FPE_FLTOVF
constexpr uint32_t kEXCEPTION_FLT_UNDERFLOW = 0xC0000093;         // SIGFPE FPE_FLTUND
constexpr uint32_t kEXCEPTION_STACK_OVERFLOW = 0xC00000FD;        // SIGSEGV in the stack's guard area
constexpr uint32_t kSTATUS_FATAL_APP_EXIT = 0x40000015;           // SIGABRT, what abort() raises on Windows

// Access kinds in the first parameter of an access violation, as Windows gives them.
constexpr uint64_t kAccessRead = 0;
constexpr uint64_t kAccessWrite = 1;
constexpr uint64_t kAccessExecute = 8;

constexpr size_t kFaultModulePathSize = 512;

// The exception record of one fault.
struct FaultRecord {
    int nSignal = 0;
    int nSignalCode = 0; // si_code
    uint32_t dwExceptionCode = 0;
    uint64_t uExceptionAddress = 0; // the faulting instruction
    uint64_t uFaultAddress = 0;     // si_addr: the data address of a memory fault
    uint64_t uStackPointer = 0;
    uint32_t dwParameterCount = 0;
    uint64_t auParameters[2] = {}; // access violation: access kind, data address
    int nThreadId = 0;
    // The file of the mapping that holds the instruction; empty when it is in none.
    char szModulePath[kFaultModulePathSize] = {};
    const void* pContext = nullptr; // the signal's ucontext_t, for the stack walk and the dump
};

// The code a signal maps to (bStackOverflow only matters for SIGSEGV).
uint32_t MapSignalToExceptionCode(int nSignal, int nSignalCode, bool bStackOverflow);
// The file name part of szModulePath.
const char* FaultModuleFileName(const FaultRecord& rRecord);

enum class FaultAction {
    ContinueSearch, // not ours: the next handler (or the unhandled filter) decides
    ExecuteHandler, // handled: the process ends
};
using FaultFilter = FaultAction (*)(const FaultRecord& rRecord);

// Installs the handlers for the five signals. A fault goes first to pfnFirstChance; when it
// continues the search, to the handler that was installed before ours, and when there was none,
// to pfnUnhandled. After ExecuteHandler the process dies of the signal with its default action.
// Only one fault is handled at a time; a fault on another thread meanwhile waits. The calling
// thread gets an alternate signal stack. Returns false when a handler could not be installed.
bool InstallFaultHandlers(FaultFilter pfnFirstChance, FaultFilter pfnUnhandled);
// Gives the calling thread an alternate signal stack, so that a stack overflow on it can be
// reported; the stack is released when the thread ends. Threads started after InstallFaultHandlers
// call this first.
bool PrepareThreadForFaults();

} // namespace plat
