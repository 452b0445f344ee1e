// ELF64 reading for the crash tools: program headers and notes through safe memory reads, and the
// symbol tables of a file mapped read-only.
#include "platform/crash/elf_image.h"

#include "platform/crash/proc_maps.h"

#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <initializer_list>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

// Two independent routes read ELF64 data here. For an image mapped in the process, the header is
// copied out with SafeReadMemory and checked, then the program headers give the load bias and the
// note segments are searched for a build id. For a file on disk, MappedFile maps it and hands out
// pointers only after a bounds check. FindElfSymbolAtFileOffset turns the file offset into a
// link-time address and lets SearchTable look through each symbol table in turn. Nothing is kept
// between calls, and failures are reported as 0 or false.
bool ReadHeader(uint64_t uBase, Elf64_Ehdr* pHeader) {
    return SafeReadMemory(uBase, pHeader, sizeof(*pHeader)) && memcmp(pHeader->e_ident, ELFMAG, SELFMAG) == 0 &&
           pHeader->e_ident[EI_CLASS] == ELFCLASS64 && pHeader->e_phentsize == sizeof(Elf64_Phdr);
}

// The file mapped read-only; unmapped when it goes.
class MappedFile {
public:
    // When opening, checking or mapping fails, the object stays empty and At answers null for
    // every request, so callers test only the pointers they get.
    explicit MappedFile(const char* szPath) {
        int nFd = open(szPath, O_RDONLY | O_CLOEXEC);
        if (nFd < 0) {
            return;
        }
        struct stat st {};
        // A file shorter than one ELF header is left unmapped; this also keeps a zero length away
        // from mmap, which rejects it.
        if (fstat(nFd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= static_cast<off_t>(sizeof(Elf64_Ehdr))) {
            void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, nFd, 0);
            if (p != MAP_FAILED) {
                m_pData = static_cast<const uint8_t*>(p);
                m_uSize = static_cast<size_t>(st.st_size);
            }
        }
        // The mapping stays valid without the descriptor, so closing here is right on every path.
        close(nFd);
    }
    ~MappedFile() {
        if (m_pData != nullptr) {
            munmap(const_cast<uint8_t*>(m_pData), m_uSize);
        }
    }
    // A copy would unmap the same range a second time in its destructor.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // A pointer to uCount records of T at uOffset, or null when they do not fit in the file.
    template <typename T> const T* At(uint64_t uOffset, uint64_t uCount = 1) const {
        // Dividing the remaining bytes, rather than multiplying uCount by the record size, keeps a
        // huge count from wrapping. With 100 bytes in the file, offset 40 and 24-byte records, 60
        // / 24 allows 2 records and a request for 3 gets null.
        if (m_pData == nullptr || uOffset > m_uSize || uCount > (m_uSize - uOffset) / sizeof(T)) {
            return nullptr;
        }
        return reinterpret_cast<const T*>(m_pData + uOffset);
    }
    size_t Size() const { return m_uSize; }

private:
    const uint8_t* m_pData = nullptr;
    size_t m_uSize = 0;
};

// The best function symbol of one table for the link-time address.
bool SearchTable(const MappedFile& file, const Elf64_Shdr& table, const Elf64_Shdr* pSections, uint16_t uSectionCount,
                 uint64_t uAddress, char* szOut, size_t uCapacity) {
    // A symbol table's sh_link is the section index of its string table, so it must be in range
    // before it indexes pSections.
    if (table.sh_entsize != sizeof(Elf64_Sym) || table.sh_link >= uSectionCount) {
        return false;
    }
    const Elf64_Shdr& strings = pSections[table.sh_link];
    uint64_t uCount = table.sh_size / sizeof(Elf64_Sym);
    const auto* pSymbols = file.At<Elf64_Sym>(table.sh_offset, uCount);
    const char* pStrings = file.At<char>(strings.sh_offset, strings.sh_size);
    if (pSymbols == nullptr || pStrings == nullptr) {
        return false;
    }
    const Elf64_Sym* pBest = nullptr;
    for (uint64_t i = 0; i < uCount; ++i) {
        const Elf64_Sym& sym = pSymbols[i];
        int nType = ELF64_ST_TYPE(sym.st_info);
        // Undefined symbols are imports whose code lies in another image. The name offset is
        // checked here so that pStrings + st_name stays inside the string table later.
        if ((nType != STT_FUNC && nType != STT_GNU_IFUNC) || sym.st_shndx == SHN_UNDEF ||
            sym.st_name >= strings.sh_size) {
            // Subtracting after the lower-bound test avoids computing st_value + st_size, which
            // could wrap. A symbol without a size matches only its exact address.
            continue;
        }
        bool bInside = sym.st_size > 0 ? uAddress >= sym.st_value && uAddress - sym.st_value < sym.st_size
                                       : uAddress == sym.st_value;
        // Prefer the tightest symbol (an alias of the same size is as good).
        if (bInside && (pBest == nullptr || sym.st_size < pBest->st_size)) {
            pBest = &sym;
        }
    }
    if (pBest == nullptr) {
        return false;
    }
    // The copy stops at the terminator, at the end of the string table or when one byte of szOut
    // is left for the zero. The caller must pass a capacity of at least 1; an empty name counts as
    // not found.
    const char* szName = pStrings + pBest->st_name;
    size_t n = 0;
    while (n + 1 < uCapacity && pBest->st_name + n < strings.sh_size && szName[n] != '\0') {
        szOut[n] = szName[n];
        ++n;
    }
    szOut[n] = '\0';
    return n > 0;
}

} // namespace

// Also true for an image without a build id, so it suits the question whether a mapping starts a
// module.
bool IsMappedElfImage(uint64_t uBase) {
    Elf64_Ehdr header;
    return ReadHeader(uBase, &header);
}

size_t ReadMappedBuildId(const ProcMaps& rMaps, uint64_t uBase, uint8_t* pOut, size_t uCapacity) {
    Elf64_Ehdr header;
    // The limit matches aPhdrs below, which lives on the stack: 256 headers of 56 bytes take 14336
    // bytes of what may be an alternate signal stack.
    if (!ReadHeader(uBase, &header) || header.e_phnum == 0 || header.e_phnum > 256) {
        return 0;
    }
    Elf64_Phdr aPhdrs[256];
    if (!SafeReadMemory(uBase + header.e_phoff, aPhdrs, header.e_phnum * sizeof(Elf64_Phdr))) {
        return 0;
    }
    // The load bias: the image's first loadable segment starts at file offset 0.
    uint64_t uBias = 0;
    bool bHaveLoad = false;
    for (int i = 0; i < header.e_phnum && !bHaveLoad; ++i) {
        if (aPhdrs[i].p_type == PT_LOAD) {
            // With uBase 0x7f0000000000 and a first segment at address 0 and offset 0, the bias is
            // uBase itself. For an image linked at 0x400000 and mapped there, it is 0, since
            // p_vaddr is already the real address.
            uBias = uBase - (aPhdrs[i].p_vaddr - aPhdrs[i].p_offset);
            bHaveLoad = true;
        }
    }
    if (!bHaveLoad) {
        return 0;
    }
    for (int i = 0; i < header.e_phnum; ++i) {
        // Segments larger than the buffer are passed over whole, not read in part.
        if (aPhdrs[i].p_type != PT_NOTE || aPhdrs[i].p_filesz > 4096) {
            continue;
        }
        uint8_t aNotes[4096];
        uint64_t uAddress = uBias + aPhdrs[i].p_vaddr;
        size_t uSize = static_cast<size_t>(aPhdrs[i].p_filesz);
        if (rMaps.Find(uAddress) < 0 || !SafeReadMemory(uAddress, aNotes, uSize)) {
            continue;
        }
        size_t uPos = 0;
        while (uPos + sizeof(Elf64_Nhdr) <= uSize) {
            Elf64_Nhdr note;
            memcpy(&note, aNotes + uPos, sizeof(note));
            // Name and descriptor are each padded to 4 bytes in the segment, so a 5-byte name
            // takes 8 bytes. The note header keeps the unpadded lengths, and those are what is
            // compared and copied.
            size_t uName = (note.n_namesz + 3u) & ~size_t{3};
            size_t uDesc = (note.n_descsz + 3u) & ~size_t{3};
            size_t uData = uPos + sizeof(note);
            if (uName > uSize || uDesc > uSize || uData + uName + uDesc > uSize) {
                break;
            }
            // The name size of 4 counts the terminating zero of "GNU". An id longer than uCapacity
            // is skipped, never truncated.
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && memcmp(aNotes + uData, "GNU", 4) == 0 &&
                note.n_descsz > 0 && note.n_descsz <= uCapacity) {
                memcpy(pOut, aNotes + uData + uName, note.n_descsz);
                return note.n_descsz;
            }
            uPos = uData + uName + uDesc;
        }
    }
    return 0;
}

bool FindElfSymbolAtFileOffset(const char* szPath, uint64_t uFileOffset, char* szOut, size_t uCapacity) {
    if (uCapacity == 0) {
        return false;
    }
    // Callers get an empty string on the failures below, though not when uCapacity is 0, where
    // nothing may be written.
    szOut[0] = '\0';
    // Every pointer obtained through At points into this mapping and dies with it; only the name
    // copied to szOut outlives the call.
    MappedFile file(szPath);
    const auto* pHeader = file.At<Elf64_Ehdr>(0);
    if (pHeader == nullptr || memcmp(pHeader->e_ident, ELFMAG, SELFMAG) != 0 ||
        pHeader->e_ident[EI_CLASS] != ELFCLASS64 || pHeader->e_phentsize != sizeof(Elf64_Phdr) ||
        pHeader->e_shentsize != sizeof(Elf64_Shdr)) {
        return false;
    }
    const auto* pPhdrs = file.At<Elf64_Phdr>(pHeader->e_phoff, pHeader->e_phnum);
    const auto* pSections = file.At<Elf64_Shdr>(pHeader->e_shoff, pHeader->e_shnum);
    if (pPhdrs == nullptr || pSections == nullptr) {
        return false;
    }
    // File offset to link-time address through the loadable segment that holds it.
    bool bFound = false;
    uint64_t uAddress = 0;
    for (int i = 0; i < pHeader->e_phnum && !bFound; ++i) {
        const Elf64_Phdr& ph = pPhdrs[i];
        // The test uses p_filesz, so only bytes stored in the file count, not zero-filled memory.
        // Offset 0x1234 in a segment with p_offset 0x1000 and p_vaddr 0x2000 gives address 0x2234.
        if (ph.p_type == PT_LOAD && uFileOffset >= ph.p_offset && uFileOffset - ph.p_offset < ph.p_filesz) {
            uAddress = uFileOffset - ph.p_offset + ph.p_vaddr;
            bFound = true;
        }
    }
    if (!bFound) {
        return false;
    }
    // The full table comes first because it also names local functions; stripped files usually
    // keep only the dynamic one.
    for (uint32_t uType : {uint32_t{SHT_SYMTAB}, uint32_t{SHT_DYNSYM}}) {
        for (int i = 0; i < pHeader->e_shnum; ++i) {
            if (pSections[i].sh_type == uType &&
                SearchTable(file, pSections[i], pSections, pHeader->e_shnum, uAddress, szOut, uCapacity)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace plat
