// Owning streams and bounded block reads for the data file loaders.
#include "rules/data_file_io.h"

#include "packs/game_file.h"
#include "packs/interop_constants.h"
#include "rules/client_log.h"

// Gives the loaders a stream that closes itself, a block read that logs a shortfall, and an
// in-place XOR. Pass the count returned by the read to the XOR, so that the zeroed tail after a
// short file stays zero.
StreamPtr OpenDataFile(const char* szPath, const char* szMode) {
    return StreamPtr(OpenGameFile(szPath, szMode));
}

size_t ReadDataBlock(FILE* pFile, void* pBuffer, size_t uSize, const char* szFileName) {
    // A null stream counts as zero bytes read and ends up in the log as a short file.
    const size_t uRead = pFile != nullptr ? std::fread(pBuffer, 1, uSize, pFile) : 0;
    if (uRead < uSize) {
        WriteLogLine("%s is short: %zu of %zu bytes read, the rest left empty\r\n", szFileName, uRead, uSize);
    }
    return uRead;
}

void UnscrambleDataBytes(void* pBuffer, size_t uSize) {
    auto* pBytes = static_cast<unsigned char*>(pBuffer);
    for (size_t i = 0; i < uSize; ++i) {
        pBytes[i] ^= interop::kDataFileXorByte;
    }
}
