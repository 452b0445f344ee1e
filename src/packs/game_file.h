// Every data file opens through these: language pack entry, then language folder, then the plain path.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Capacity of a composed language folder path, terminator included.
constexpr size_t kLanguageFolderPathCapacity = 260;

FILE* OpenGameFile(const char* szPath, const char* szMode);
// 0 and the stream on success, else the error code of the plain open.
int OpenGameFileS(FILE** ppFile, const char* szPath, const char* szMode);
// nFlags are the C run time's open flags as declared in platform/base/file.h (plat::kO_*).
int OpenGameFileFd(const char* szPath, int nFlags, int nPermission);

bool ReadPackEntry(const char* szPath, std::vector<uint8_t>& vOut);
bool ReadGameFileBytes(const char* szPath, std::vector<uint8_t>& vOut);
void LoadPackIndex();
// Forgets the loaded index; the next lookup loads the pack of the selected language.
void DropPackIndex();
uint32_t ScramblePackBytes(uint8_t* pBuffer, uint32_t uLength, uint32_t uStartPosition);
void DeleteLeftoverTempFiles();

bool IsPackablePath(const char* szPath);
bool MakeLanguageFolderPath(const char* szPath, char* szOut, size_t uCapacity);
std::string NormalisePackName(const char* szPath);
bool IsReadOnlyOpenMode(const char* szMode);
bool ConvertUtf8BomTextToCp936(std::vector<uint8_t>& vBytes);
bool ReadWholeFile(const char* szPath, std::vector<uint8_t>& vOut);
