// Small helpers shared by the data file loaders: an owning stream and a whole-block read that reports
// a short file.
#pragma once
#include <cstddef>
#include <cstdio>
#include <memory>

struct StreamCloser {
    void operator()(FILE* pFile) const {
        if (pFile != nullptr) {
            std::fclose(pFile);
        }
    }
};
using StreamPtr = std::unique_ptr<FILE, StreamCloser>;

// Opens a data file through the game file access (pack entry, language folder, plain path).
StreamPtr OpenDataFile(const char* szPath, const char* szMode);

// Reads up to uSize bytes into pBuffer and returns the count read. When fewer arrive, writes one log line
// naming the file: the bytes read are kept, the rest of the buffer is left as it was.
size_t ReadDataBlock(FILE* pFile, void* pBuffer, size_t uSize, const char* szFileName);

// XORs the bytes with the data files' one-byte constant.
void UnscrambleDataBytes(void* pBuffer, size_t uSize);
