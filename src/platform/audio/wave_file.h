// Our own reader of RIFF WAVE images: the format record (with the extra bytes of formats other than
// PCM) and the place of the data chunk, every chunk size checked against the image.
#pragma once
#include "platform/audio/dsound.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct WaveImage {
    WAVEFORMATEX format{};
    std::vector<uint8_t> vExtra; // cbSize bytes after the format record (non-PCM only)
    size_t uDataOffset = 0;
    // The data chunk's size; cut to what the image holds when the chunk says more.
    size_t uDataSize = 0;
};

// A "RIFF" chunk of form "WAVE" whose "fmt " chunk holds at least 16 bytes (and for tags other than PCM a
// 16-bit extra size and that many bytes), then a "data" chunk. Chunks are word-aligned. False with a
// short reason for anything else.
bool ParseWave(const uint8_t* pData, size_t uSize, WaveImage* pOut, std::string* pstrReason);

} // namespace plat
