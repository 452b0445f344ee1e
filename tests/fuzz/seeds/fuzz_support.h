// What the fuzz targets share: a game folder of their own made current for the process, files written
// into it, memory streams, and the headless back ends.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace qelfuzz {

using Bytes = std::vector<uint8_t>;

// A fresh temporary folder, made the current folder on the first call (the game reads its files relative
// to it) and removed at exit; the same folder for the rest of the process. Also selects the headless
// window, the null graphics back end, the dummy audio driver and a message box that never waits.
const std::string& EnterGameFolder();

// Writes bytes to a game path ('\' or '/' between folders, relative to the game folder), making folders.
void WriteGameFile(const std::string& strGamePath, const uint8_t* pData, size_t uSize);
void WriteGameFile(const std::string& strGamePath, const Bytes& vBytes);
void RemoveGameFile(const std::string& strGamePath);

struct StreamCloser {
    void operator()(FILE* pFile) const {
        if (pFile != nullptr) {
            std::fclose(pFile);
        }
    }
};
using Stream = std::unique_ptr<FILE, StreamCloser>;

// A read-only stream over a copy of the bytes (an empty stream for no bytes).
Stream MemoryStream(const uint8_t* pData, size_t uSize);

Bytes ToBytes(const std::string& str);

} // namespace qelfuzz
