// The process's memory map (/proc/self/maps) read and parsed without heap or stdio, so the fault
// handler can find the module of an address, the stack of the faulting thread and the mapped
// ELF images; and reads of this process's memory that fail instead of faulting.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

// Plain data without initialisers, so that the map's large tables live in zeroed memory.
struct MapEntry {
    uint64_t uStart;
    uint64_t uEnd;
    uint64_t uOffset;
    uint64_t uInode;
    bool bRead;
    bool bWrite;
    bool bExecute;
    uint32_t uPathStart; // into the text; the path runs to uPathEnd (empty for anonymous memory)
    uint32_t uPathEnd;
};

class ProcMaps {
public:
    static constexpr size_t kTextCapacity = 1u << 20;
    static constexpr int kMaxEntries = 8192;

    // Reads the current map of this process; false when it cannot be read.
    bool Read();
    // Parses a given text instead (tests); the text is copied and cut to the capacity.
    bool Parse(const char* szText, size_t uSize);

    const char* Text() const { return m_aText; }
    size_t TextSize() const { return m_uTextSize; }
    int Count() const { return m_nCount; }
    const MapEntry& At(int n) const { return m_aEntries[n]; }
    // Copies the entry's path, terminated and cut to uCapacity; returns its length.
    size_t CopyPath(int n, char* szOut, size_t uCapacity) const;
    // The entry that holds the address, or -1.
    int Find(uint64_t uAddress) const;
    // The first entry that starts above the address, or -1.
    int FindAbove(uint64_t uAddress) const;

private:
    bool ParseInPlace();
    // Use only with static storage (the tables are large).
    char m_aText[kTextCapacity];
    size_t m_uTextSize;
    MapEntry m_aEntries[kMaxEntries];
    int m_nCount;
};

// The one map the fault handler reads at a fault; the dump writer and the stack walk use it after.
ProcMaps& SharedFaultMaps();

// Copies memory of this process; false (with the buffer zero-filled) when any part is unreadable.
bool SafeReadMemory(uint64_t uAddress, void* pOut, size_t uSize);

// Whether a fault at uFaultAddress with the stack pointer at uStackPointer is the thread running
// off the end of its stack: the address lies just below the stack the pointer is in (or just
// left), within the guard area, and close to the pointer.
bool IsStackGuardFault(const ProcMaps& rMaps, uint64_t uFaultAddress, uint64_t uStackPointer);

} // namespace plat
