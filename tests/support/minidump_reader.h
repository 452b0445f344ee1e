// A small, bounds-checked minidump reader for tests: the directory, the thread list with its
// context and stack, the memory list, the exception, the modules with names and ELF build ids,
// and the Linux text streams.
#pragma once
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// Reads a whole minidump into memory and decodes parts of it on request. Load must succeed first:
// it checks the header and records the stream directory. The list methods then look up their
// stream with Find and pick fields out of fixed-size entries with U32 and U64, which refuse reads
// past the end. File positions (the Rva fields) count from the start of the dump and so index m_v
// directly. A missing or too short stream gives an empty result, not an error.
class MinidumpReader {
public:
    struct Stream {
        uint32_t dwType = 0;
        uint32_t dwSize = 0;
        uint32_t dwRva = 0;
    };
    // uStart is an address in the dumped process, while dwRva is where the copied bytes lie in the
    // file; pass dwRva and dwSize to At to get them.
    struct Memory {
        uint64_t uStart = 0;
        uint32_t dwSize = 0;
        uint32_t dwRva = 0;
    };
    struct Thread {
        uint32_t dwId = 0;
        Memory stack;
        uint32_t dwContextSize = 0;
        uint32_t dwContextRva = 0;
    };
    struct Module {
        uint64_t uBase = 0;
        uint32_t dwSize = 0;
        std::string strName;
        std::vector<uint8_t> vBuildId; // from a "BpEL" CodeView record
    };
    struct ExceptionInfo {
        uint32_t dwThreadId = 0;
        uint32_t dwCode = 0;
        uint32_t dwFlags = 0;
        uint64_t uAddress = 0;
        std::vector<uint64_t> vParameters;
    };

    bool Load(const std::string& strPath) {
        std::ifstream in(strPath, std::ios::binary);
        // A file that cannot be opened leaves this empty, so the first U32 below fails and Load
        // returns false.
        m_v.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        m_vStreams.clear();
        uint32_t dwSignature = 0, dwVersion = 0, dwCount = 0, dwDirectory = 0;
        // The signature is "MDMP" read as a little-endian word. Only the version's low half is
        // compared, because the high half is left to the writer. The cap on the count stops a
        // damaged header from causing a long loop.
        if (!U32(0, dwSignature) || !U32(4, dwVersion) || !U32(8, dwCount) || !U32(12, dwDirectory) ||
            dwSignature != 0x504D444D || (dwVersion & 0xFFFF) != 0xA793 || dwCount > 1000) {
            return false;
        }
        for (uint32_t i = 0; i < dwCount; ++i) {
            Stream s;
            // 12ull forces 64-bit arithmetic, so a large directory offset cannot wrap round to a
            // small one. With the directory at 32, entry 2 is at 56.
            uint64_t uAt = dwDirectory + 12ull * i;
            if (!U32(uAt, s.dwType) || !U32(uAt + 4, s.dwSize) || !U32(uAt + 8, s.dwRva) || !Fits(s.dwRva, s.dwSize)) {
                return false;
            }
            m_vStreams.push_back(s);
        }
        return true;
    }

    const std::vector<Stream>& Streams() const { return m_vStreams; }
    std::optional<Stream> Find(uint32_t dwType) const {
        // If a type occurs twice, the first entry wins.
        for (const Stream& s : m_vStreams) {
            if (s.dwType == dwType) {
                return s;
            }
        }
        return std::nullopt;
    }
    std::string Text(uint32_t dwType) const {
        auto s = Find(dwType);
        // Needs no range check of its own, since Load keeps only streams that lie wholly inside
        // the file.
        return s ? std::string(m_v.begin() + s->dwRva, m_v.begin() + s->dwRva + s->dwSize) : std::string();
    }
    const uint8_t* At(uint32_t dwRva, uint32_t dwSize) const {
        // The pointer goes into m_v, so it is valid only until the next Load or the reader's end.
        return Fits(dwRva, dwSize) ? m_v.data() + dwRva : nullptr;
    }

    std::vector<Thread> Threads() const {
        std::vector<Thread> v;
        auto s = Find(3);
        uint32_t dwCount = 0;
        // Each thread takes 48 bytes after the 4-byte count, so a 100-byte stream holds at most
        // two. Once this passes, the reads below stay inside the stream and their results can be
        // ignored.
        if (!s || !U32(s->dwRva, dwCount) || 4ull + 48ull * dwCount > s->dwSize) {
            return v;
        }
        for (uint32_t i = 0; i < dwCount; ++i) {
            uint64_t u = s->dwRva + 4ull + 48ull * i;
            Thread t;
            U32(u, t.dwId);
            // The stack's and context's own ranges are copied unchecked; At returns null if they
            // do not fit the file.
            U64(u + 24, t.stack.uStart);
            U32(u + 32, t.stack.dwSize);
            U32(u + 36, t.stack.dwRva);
            U32(u + 40, t.dwContextSize);
            U32(u + 44, t.dwContextRva);
            v.push_back(t);
        }
        return v;
    }
    std::vector<Memory> MemoryRanges() const {
        std::vector<Memory> v;
        auto s = Find(5);
        uint32_t dwCount = 0;
        if (!s || !U32(s->dwRva, dwCount) || 4ull + 16ull * dwCount > s->dwSize) {
            return v;
        }
        for (uint32_t i = 0; i < dwCount; ++i) {
            uint64_t u = s->dwRva + 4ull + 16ull * i;
            Memory m;
            U64(u, m.uStart);
            U32(u + 8, m.dwSize);
            U32(u + 12, m.dwRva);
            v.push_back(m);
        }
        return v;
    }
    std::optional<ExceptionInfo> Exception() const {
        auto s = Find(6);
        // 168 bytes is the full exception stream; its 15 parameter slots run from 40 to 160, so
        // the loop below stays inside whatever count the record claims.
        if (!s || s->dwSize < 168) {
            return std::nullopt;
        }
        ExceptionInfo e;
        uint32_t dwCount = 0;
        U32(s->dwRva, e.dwThreadId);
        U32(s->dwRva + 8, e.dwCode);
        U32(s->dwRva + 12, e.dwFlags);
        U64(s->dwRva + 24, e.uAddress);
        U32(s->dwRva + 32, dwCount);
        for (uint32_t i = 0; i < dwCount && i < 15; ++i) {
            uint64_t u = 0;
            U64(s->dwRva + 40 + 8ull * i, u);
            e.vParameters.push_back(u);
        }
        return e;
    }
    std::vector<Module> Modules() const {
        std::vector<Module> v;
        auto s = Find(4);
        uint32_t dwCount = 0;
        if (!s || !U32(s->dwRva, dwCount) || 4ull + 108ull * dwCount > s->dwSize) {
            return v;
        }
        for (uint32_t i = 0; i < dwCount; ++i) {
            uint64_t u = s->dwRva + 4ull + 108ull * i;
            Module m;
            uint32_t dwName = 0, dwCvSize = 0, dwCvRva = 0;
            U64(u, m.uBase);
            U32(u + 8, m.dwSize);
            U32(u + 20, dwName);
            U32(u + 76, dwCvSize);
            U32(u + 80, dwCvRva);
            m.strName = String(dwName);
            uint32_t dwCvSignature = 0;
            // More than 4 bytes means something follows the signature. A 24-byte record gives a
            // 20-byte build id; with other kinds of record the module is still listed, with an
            // empty id.
            if (dwCvSize > 4 && U32(dwCvRva, dwCvSignature) && dwCvSignature == 0x4270454C && Fits(dwCvRva, dwCvSize)) {
                m.vBuildId.assign(m_v.begin() + dwCvRva + 4, m_v.begin() + dwCvRva + dwCvSize);
            }
            v.push_back(m);
        }
        return v;
    }
    // A MINIDUMP_STRING as UTF-8 (code points below 0x800 are enough for the tests' paths).
    std::string String(uint32_t dwRva) const {
        uint32_t dwBytes = 0;
        std::string str;
        // The length counts bytes, not characters, and does not include the 4-byte length field
        // itself.
        if (!U32(dwRva, dwBytes) || !Fits(dwRva + 4ull, dwBytes)) {
            return str;
        }
        for (uint32_t i = 0; i + 1 < dwBytes; i += 2) {
            // UTF-16 units are stored low byte first. 0xE9, for example, takes the two-byte branch
            // and becomes C3 A9.
            uint32_t c = m_v[dwRva + 4 + i] | (m_v[dwRva + 5 + i] << 8);
            if (c < 0x80) {
                str += static_cast<char>(c);
            } else if (c < 0x800) {
                str += static_cast<char>(0xC0 | (c >> 6));
                str += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                str += static_cast<char>(0xE0 | (c >> 12));
                str += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                str += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        return str;
    }
    bool U32(uint64_t uAt, uint32_t& rOut) const {
        if (!Fits(uAt, 4)) {
            return false;
        }
        // memcpy because the position may not be aligned for a direct read. On failure rOut keeps
        // its old value, so callers start theirs at zero.
        memcpy(&rOut, m_v.data() + uAt, 4);
        return true;
    }
    bool U64(uint64_t uAt, uint64_t& rOut) const {
        if (!Fits(uAt, 8)) {
            return false;
        }
        memcpy(&rOut, m_v.data() + uAt, 8);
        return true;
    }
    size_t Size() const { return m_v.size(); }

private:
    // Subtracting avoids a sum that could overflow, and the first test keeps the difference from
    // going below zero. In 100 bytes, 4 bytes at 96 fit and at 97 do not; an empty range at 100
    // does.
    bool Fits(uint64_t uAt, uint64_t uSize) const { return uAt <= m_v.size() && uSize <= m_v.size() - uAt; }
    std::vector<uint8_t> m_v;
    std::vector<Stream> m_vStreams;
};
