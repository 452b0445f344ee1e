// What the crash tools read from ELF images: the build id of a mapped image (from memory, safe in a
// signal handler) and the function symbol that holds an address (from the file, for symbolising).
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

class ProcMaps;

// The GNU build id of the ELF image whose header is mapped at uBase; 0 when there is none.
size_t ReadMappedBuildId(const ProcMaps& rMaps, uint64_t uBase, uint8_t* pOut, size_t uCapacity);
// Whether an ELF header is mapped at uBase.
bool IsMappedElfImage(uint64_t uBase);

// The name of the function (from .symtab, else .dynsym) of the file szPath that holds the byte at
// uFileOffset of the file; false when the file has no such symbol.
bool FindElfSymbolAtFileOffset(const char* szPath, uint64_t uFileOffset, char* szOut, size_t uCapacity);

} // namespace plat
