// RIFF WAVE parsing over the bounds-checked byte reader.
#include "platform/audio/wave_file.h"

#include "platform/base/bytes.h"

#include <algorithm>
#include <cstring>

namespace plat {
namespace {

bool Fail(std::string* pstrReason, const char* szReason) {
    if (pstrReason != nullptr) {
        *pstrReason = szReason;
    }
    return false;
}

// Finds the next chunk with the id from the reader's position to uEnd; leaves the reader at its data.
bool FindChunk(ByteReader& rReader, size_t uEnd, const char* szId, uint32_t* pdwSize) {
    while (rReader.Position() + 8 <= uEnd) {
        char acId[4];
        uint32_t dwSize = 0;
        for (char& c : acId) {
            uint8_t by = 0;
            rReader.ReadU8(by);
            c = static_cast<char>(by);
        }
        if (!rReader.ReadU32(dwSize)) {
            return false;
        }
        if (std::memcmp(acId, szId, 4) == 0) {
            *pdwSize = dwSize;
            return true;
        }
        // Chunks start on even offsets.
        const size_t uNext = rReader.Position() + dwSize + (dwSize & 1u);
        if (uNext > uEnd || !rReader.Seek(uNext)) {
            return false;
        }
    }
    return false;
}

} // namespace

bool ParseWave(const uint8_t* pData, size_t uSize, WaveImage* pOut, std::string* pstrReason) {
    if (pData == nullptr || pOut == nullptr) {
        return Fail(pstrReason, "no data");
    }
    ByteReader reader(pData, uSize);
    uint32_t dwRiff = 0;
    uint32_t dwRiffSize = 0;
    uint32_t dwForm = 0;
    if (!reader.ReadU32(dwRiff) || !reader.ReadU32(dwRiffSize) || !reader.ReadU32(dwForm) ||
        dwRiff != 0x46464952u /* RIFF */ || dwForm != 0x45564157u /* WAVE */) {
        return Fail(pstrReason, "not a RIFF WAVE file");
    }
    // A RIFF size larger than the file is taken as the file's end (files cut short keep what they hold).
    const size_t uRiffEnd = dwRiffSize >= 4 && dwRiffSize - 4 <= uSize - 12 ? 12 + (dwRiffSize - 4) : uSize;
    uint32_t dwFormatSize = 0;
    if (!FindChunk(reader, uRiffEnd, "fmt ", &dwFormatSize)) {
        return Fail(pstrReason, "no format chunk");
    }
    const size_t uFormatStart = reader.Position();
    if (dwFormatSize < 16 || dwFormatSize > uRiffEnd - uFormatStart) {
        return Fail(pstrReason, "short format chunk");
    }
    WAVEFORMATEX& rFormat = pOut->format;
    rFormat = WAVEFORMATEX{};
    reader.ReadU16(rFormat.wFormatTag);
    reader.ReadU16(rFormat.nChannels);
    reader.ReadU32(rFormat.nSamplesPerSec);
    reader.ReadU32(rFormat.nAvgBytesPerSec);
    reader.ReadU16(rFormat.nBlockAlign);
    reader.ReadU16(rFormat.wBitsPerSample);
    pOut->vExtra.clear();
    if (rFormat.wFormatTag != WAVE_FORMAT_PCM) {
        uint16_t wExtra = 0;
        if (dwFormatSize < 18 || !reader.ReadU16(wExtra) || wExtra > dwFormatSize - 18) {
            return Fail(pstrReason, "short format extra bytes");
        }
        rFormat.cbSize = wExtra;
        pOut->vExtra.resize(wExtra);
        for (uint8_t& by : pOut->vExtra) {
            reader.ReadU8(by);
        }
    }
    // The data chunk is looked for from the start of the RIFF data, as the format may follow it.
    if (!reader.Seek(12)) {
        return Fail(pstrReason, "no data chunk");
    }
    uint32_t dwDataSize = 0;
    if (!FindChunk(reader, uRiffEnd, "data", &dwDataSize)) {
        return Fail(pstrReason, "no data chunk");
    }
    pOut->uDataOffset = reader.Position();
    pOut->uDataSize = std::min<size_t>(dwDataSize, uSize - pOut->uDataOffset);
    return true;
}

} // namespace plat
