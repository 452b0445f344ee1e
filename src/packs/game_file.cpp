// Game file access: the selected language's pack entry first, then its language folder, then
// the plain path; and the reader of the language pack "Lang\<code>.pak".
#include "packs/game_file.h"

#include "packs/interop_constants.h"
#include "packs/language.h"
#include "platform/base/cp936.h"
#include "platform/base/file.h"

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <strings.h>

namespace {

// Opens and reads game files so that the selected language's copy takes the place of the plain
// one. The first pack lookup loads an index that stays until it is dropped or loaded again, so a
// language change reaches the pack only after that. Stream opens turn UTF-8 text with a byte order
// mark into code page 936 through a temporary file, while descriptors and byte reads hand the
// bytes over unconverted. Opens that could write skip the language copies and go to the plain
// path.
constexpr char kPackMagic[8] = {'Q', 'E', 'L', 'P', 'A', 'K', '1', '\0'};
constexpr uint32_t kMaxPackRecords = 100000;
constexpr uint16_t kMaxPackNameLength = 511;

struct PackEntry {
    // Counted from the start of the pack file; it is also the keystream position of the entry's
    // first byte.
    uint32_t dwOffset;
    uint32_t dwSize;
};

// The index of one language pack; an empty index stands for a missing or invalid pack.
struct PackIndex {
    std::string strPackPath;
    uint64_t uPackSize = 0;
    // The keys are the names exactly as the pack stores them, while lookups use NormalisePackName,
    // so the pack must already hold its names in that form.
    std::map<std::string, PackEntry> mEntries;
};

// Null means not loaded yet; a loaded index without entries keeps a missing pack from being tried
// again on each lookup.
std::unique_ptr<PackIndex> g_pPackIndex;

// A lead byte of code page 936 followed by a valid trail byte forms one character.
bool IsCp936Pair(const char* p) {
    auto byLead = static_cast<unsigned char>(p[0]);
    auto byTrail = static_cast<unsigned char>(p[1]);
    return byLead >= 0x81 && byLead <= 0xFE && byTrail >= 0x40 && byTrail <= 0xFE && byTrail != 0x7F;
}

bool StartsWithDotSlash(const char* szPath) {
    return szPath[0] == '.' && (szPath[1] == '/' || szPath[1] == '\\');
}

// Reads uCount bytes of the pack and unscrambles them at the running position.
bool ReadScrambled(FILE* pFile, void* pOut, size_t uCount, uint64_t& uPosition) {
    if (uCount != 0 && fread(pOut, 1, uCount, pFile) != uCount) {
        return false;
    }
    // uPosition must equal the offset of these bytes in the file, since the keystream depends on
    // it; it moves on only after a full read.
    ScramblePackBytes(static_cast<uint8_t*>(pOut), static_cast<uint32_t>(uCount), static_cast<uint32_t>(uPosition));
    uPosition += uCount;
    return true;
}

uint32_t LoadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

int64_t StreamLength(FILE* pFile) {
    if (fseeko(pFile, 0, SEEK_END) != 0) {
        return -1;
    }
    off_t nLength = ftello(pFile);
    if (fseeko(pFile, 0, SEEK_SET) != 0) {
        return -1;
    }
    return nLength;
}

int OpenBytesAsTempFd(const std::vector<uint8_t>& vBytes, bool bText) {
    int nFd = plat::CreateTempFd("qel");
    if (nFd < 0) {
        return -1;
    }
    if (!vBytes.empty() &&
        plat::WriteFd(nFd, vBytes.data(), static_cast<unsigned>(vBytes.size())) != static_cast<int>(vBytes.size())) {
        plat::CloseFd(nFd);
        return -1;
    }
    // Writing left the position at the end, so without the rewind a reader would find no data.
    if (plat::SeekFd(nFd, 0, plat::kSeekSet) != 0 ||
        plat::SetFdMode(nFd, bText ? plat::kO_TEXT : plat::kO_BINARY) < 0) {
        plat::CloseFd(nFd);
        return -1;
    }
    return nFd;
}

FILE* OpenBytesAsStream(const std::vector<uint8_t>& vBytes, const char* szMode) {
    bool bText = std::strchr(szMode, 'b') == nullptr;
    int nFd = OpenBytesAsTempFd(vBytes, bText);
    if (nFd < 0) {
        return nullptr;
    }
    FILE* pFile = plat::FdOpenStream(nFd, bText ? "rt" : "rb");
    if (pFile == nullptr) {
        plat::CloseFd(nFd);
    }
    return pFile;
}

FILE* OpenPackEntryStream(const char* szPath, const char* szMode) {
    std::vector<uint8_t> vBytes;
    if (!ReadPackEntry(szPath, vBytes)) {
        return nullptr;
    }
    ConvertUtf8BomTextToCp936(vBytes);
    return OpenBytesAsStream(vBytes, szMode);
}

// The first three bytes decide the way: with a mark the whole file is converted into a temporary
// one, without it the file is opened again in the caller's own mode. Files under three bytes count
// as unmarked.
FILE* OpenLanguageFolderStream(const char* szPath, const char* szMode) {
    FILE* pFile = plat::OpenStream(szPath, "rb");
    if (pFile == nullptr) {
        return nullptr;
    }
    uint8_t aHead[3] = {};
    bool bBom = fread(aHead, 1, 3, pFile) == 3 && aHead[0] == 0xEF && aHead[1] == 0xBB && aHead[2] == 0xBF;
    fclose(pFile);
    if (!bBom) {
        return plat::OpenStream(szPath, szMode);
    }
    std::vector<uint8_t> vBytes;
    if (!ReadWholeFile(szPath, vBytes)) {
        return nullptr;
    }
    ConvertUtf8BomTextToCp936(vBytes);
    return OpenBytesAsStream(vBytes, szMode);
}

// Both the pack and the language folder roads; null when neither has the file.
FILE* OpenLanguageStream(const char* szPath, const char* szMode) {
    // A writer must reach the real file; changes made to a temporary copy would be lost.
    if (!IsReadOnlyOpenMode(szMode)) {
        return nullptr;
    }
    if (IsPackablePath(szPath)) {
        if (FILE* pFile = OpenPackEntryStream(szPath, szMode)) {
            return pFile;
        }
    }
    char szFolderPath[kLanguageFolderPathCapacity];
    if (MakeLanguageFolderPath(szPath, szFolderPath, sizeof(szFolderPath))) {
        return OpenLanguageFolderStream(szFolderPath, szMode);
    }
    return nullptr;
}

} // namespace

// Accepts relative paths only. Paths under Lang are left out so that a language file is not looked
// up inside the language folder again, as in Lang\xx\Lang\xx\a.txt.
bool IsPackablePath(const char* szPath) {
    if (szPath == nullptr || szPath[0] == '\0' || std::strchr(szPath, ':') != nullptr || szPath[0] == '\\' ||
        szPath[0] == '/') {
        return false;
    }
    return !(strncasecmp(szPath, "Lang\\", 5) == 0 || strncasecmp(szPath, "Lang/", 5) == 0);
}

bool MakeLanguageFolderPath(const char* szPath, char* szOut, size_t uCapacity) {
    if (!IsPackablePath(szPath) || szOut == nullptr || uCapacity == 0) {
        return false;
    }
    if (StartsWithDotSlash(szPath)) {
        szPath += 2;
    }
    int n = snprintf(szOut, uCapacity, "Lang\\%s\\%s", GetSelectedLanguageCode(), szPath);
    if (n < 0 || static_cast<size_t>(n) >= uCapacity) {
        // Too long for the buffer: this road yields nothing rather than a cut path.
        szOut[0] = '\0';
        return false;
    }
    return true;
}

// Builds the key for the pack index: "./Data/A.TXT" becomes "data\a.txt". Null gives an empty key.
std::string NormalisePackName(const char* szPath) {
    std::string strOut;
    if (szPath == nullptr) {
        return strOut;
    }
    if (StartsWithDotSlash(szPath)) {
        szPath += 2;
    }
    strOut.reserve(std::strlen(szPath));
    for (const char* p = szPath; *p != '\0'; ++p) {
        // Trail bytes overlap the ASCII letters: the pair B0 41 stays whole, while a single 41,
        // the letter A, becomes 61.
        if (p[1] != '\0' && IsCp936Pair(p)) {
            // A double-byte character stays as it is, even when its trail byte looks like a letter.
            strOut += p[0];
            strOut += p[1];
            ++p;
        } else if (*p == '/') {
            strOut += '\\';
        } else if (*p >= 'A' && *p <= 'Z') {
            strOut += static_cast<char>(*p - 'A' + 'a');
        } else {
            strOut += *p;
        }
    }
    return strOut;
}

bool IsReadOnlyOpenMode(const char* szMode) {
    return szMode != nullptr && szMode[0] == 'r' && std::strchr(szMode, '+') == nullptr;
}

// Returns true only when a mark was found; bytes without one stay untouched, whatever their
// encoding. The mark itself is not part of the result.
bool ConvertUtf8BomTextToCp936(std::vector<uint8_t>& vBytes) {
    if (vBytes.size() < 3 || vBytes[0] != 0xEF || vBytes[1] != 0xBB || vBytes[2] != 0xBF) {
        return false;
    }
    std::string strCp936 =
        plat::Utf8ToCp936(std::string_view(reinterpret_cast<const char*>(vBytes.data()) + 3, vBytes.size() - 3));
    vBytes.assign(strCp936.begin(), strCp936.end());
    return true;
}

FILE* OpenGameFile(const char* szPath, const char* szMode) {
    if (szPath == nullptr || szMode == nullptr) {
        errno = EINVAL;
        return nullptr;
    }
    if (FILE* pFile = OpenLanguageStream(szPath, szMode)) {
        return pFile;
    }
    return plat::OpenStream(szPath, szMode);
}

int OpenGameFileS(FILE** ppFile, const char* szPath, const char* szMode) {
    if (ppFile == nullptr) {
        return EINVAL;
    }
    *ppFile = nullptr;
    if (szPath == nullptr || szMode == nullptr) {
        return EINVAL;
    }
    if (FILE* pFile = OpenLanguageStream(szPath, szMode)) {
        *ppFile = pFile;
        return 0;
    }
    // The language attempts may have left an errno behind. Clearing it ties the code returned
    // below to this open, and ENOENT stands in when none was set, so a failure does not return 0.
    errno = 0;
    *ppFile = plat::OpenStream(szPath, szMode);
    if (*ppFile != nullptr) {
        return 0;
    }
    return errno != 0 ? errno : ENOENT;
}

int OpenGameFileFd(const char* szPath, int nFlags, int nPermission) {
    if (szPath == nullptr) {
        errno = EINVAL;
        return -1;
    }
    bool bWrites = (nFlags & plat::kO_ACCMODE) != plat::kO_RDONLY ||
                   (nFlags & (plat::kO_APPEND | plat::kO_CREAT | plat::kO_TRUNC)) != 0;
    if (!bWrites) {
        std::vector<uint8_t> vBytes;
        if (IsPackablePath(szPath) && ReadPackEntry(szPath, vBytes)) {
            // The entry is served without the UTF-8 conversion of the stream functions. If the
            // temporary file fails, the language folder is tried next.
            int nFd = OpenBytesAsTempFd(vBytes, (nFlags & plat::kO_TEXT) != 0);
            if (nFd != -1) {
                return nFd;
            }
        }
        char szFolderPath[kLanguageFolderPathCapacity];
        if (MakeLanguageFolderPath(szPath, szFolderPath, sizeof(szFolderPath))) {
            int nFd = plat::OpenFd(szFolderPath, nFlags, nPermission);
            if (nFd != -1) {
                return nFd;
            }
        }
    }
    return plat::OpenFd(szPath, nFlags, nPermission);
}

void LoadPackIndex() {
    // The old index is replaced first, so each early return leaves an empty one and lookups simply
    // find nothing.
    g_pPackIndex = std::make_unique<PackIndex>();
    PackIndex& index = *g_pPackIndex;
    index.strPackPath = std::string("Lang\\") + GetSelectedLanguageCode() + ".pak";

    FILE* pFile = plat::OpenStream(index.strPackPath.c_str(), "rb");
    if (pFile == nullptr) {
        return;
    }
    int64_t nLength = StreamLength(pFile);
    index.uPackSize = nLength > 0 ? static_cast<uint64_t>(nLength) : 0;

    char aMagic[8];
    uint8_t aCount[4];
    // The magic is stored plain, so the scrambled part and its running position begin at byte 8.
    uint64_t uPosition = 8;
    if (fread(aMagic, 1, sizeof(aMagic), pFile) != sizeof(aMagic) || std::memcmp(aMagic, kPackMagic, 7) != 0 ||
        !ReadScrambled(pFile, aCount, sizeof(aCount), uPosition)) {
        fclose(pFile);
        return;
    }
    uint32_t dwCount = LoadU32(aCount);
    char aName[kMaxPackNameLength];
    // A record is a 2-byte name length, the name, a 4-byte offset and a 4-byte size; with a
    // 10-byte name the first one fills bytes 12 to 31. A record that cannot be read ends the loop
    // and keeps the entries before it.
    for (uint32_t i = 0; i < dwCount && i < kMaxPackRecords; ++i) {
        uint8_t aLength[2];
        if (!ReadScrambled(pFile, aLength, sizeof(aLength), uPosition)) {
            break;
        }
        uint16_t wLength = static_cast<uint16_t>(aLength[0] | aLength[1] << 8);
        if (wLength > kMaxPackNameLength) {
            break;
        }
        uint8_t aPlace[8];
        if (!ReadScrambled(pFile, aName, wLength, uPosition) ||
            !ReadScrambled(pFile, aPlace, sizeof(aPlace), uPosition)) {
            break;
        }
        PackEntry entry{LoadU32(aPlace), LoadU32(aPlace + 4)};
        // The sum needs 64 bits: 0xFFFFFFF0 + 0x20 would wrap to 0x10 and pass. Only this record
        // is skipped, as the next one still starts in the right place.
        if (static_cast<uint64_t>(entry.dwOffset) + entry.dwSize > index.uPackSize) {
            continue;
        }
        // Of two records with the same name, the later one wins.
        index.mEntries.insert_or_assign(std::string(aName, wLength), entry);
    }
    fclose(pFile);
}

void DropPackIndex() {
    g_pPackIndex.reset();
}

// Fills vOut with the unscrambled entry, or leaves it empty and returns false. The pack is opened
// anew for each read, so no handle stays open between calls.
bool ReadPackEntry(const char* szPath, std::vector<uint8_t>& vOut) {
    vOut.clear();
    if (szPath == nullptr) {
        return false;
    }
    if (!g_pPackIndex) {
        LoadPackIndex();
    }
    const PackIndex& index = *g_pPackIndex;
    auto it = index.mEntries.find(NormalisePackName(szPath));
    if (it == index.mEntries.end()) {
        return false;
    }
    const PackEntry& entry = it->second;
    if (static_cast<uint64_t>(entry.dwOffset) + entry.dwSize > index.uPackSize) {
        return false;
    }
    FILE* pFile = plat::OpenStream(index.strPackPath.c_str(), "rb");
    if (pFile == nullptr) {
        return false;
    }
    vOut.resize(entry.dwSize);
    bool bOk = fseeko(pFile, static_cast<off_t>(entry.dwOffset), SEEK_SET) == 0 &&
               (entry.dwSize == 0 || fread(vOut.data(), 1, entry.dwSize, pFile) == entry.dwSize);
    fclose(pFile);
    if (!bOk) {
        vOut.clear();
        return false;
    }
    ScramblePackBytes(vOut.data(), entry.dwSize, entry.dwOffset);
    return true;
}

// XOR undoes itself, so a second call with the same start position restores the bytes. The
// keystream byte is chosen by position alone, which lets ReadPackEntry decode an entry without
// reading what lies before it.
uint32_t ScramblePackBytes(uint8_t* pBuffer, uint32_t uLength, uint32_t uStartPosition) {
    for (uint32_t i = 0; i < uLength; ++i) {
        pBuffer[i] ^= interop::PackKeystreamByte(uStartPosition + i);
    }
    return uLength;
}

// Stops at the language copies: the plain path is not tried, and false comes with an empty vOut. A
// UTF-8 mark stays in the bytes.
bool ReadGameFileBytes(const char* szPath, std::vector<uint8_t>& vOut) {
    if (ReadPackEntry(szPath, vOut)) {
        return true;
    }
    char szFolderPath[kLanguageFolderPathCapacity];
    return MakeLanguageFolderPath(szPath, szFolderPath, sizeof(szFolderPath)) && ReadWholeFile(szFolderPath, vOut);
}

bool ReadWholeFile(const char* szPath, std::vector<uint8_t>& vOut) {
    vOut.clear();
    FILE* pFile = plat::OpenStream(szPath, "rb");
    if (pFile == nullptr) {
        return false;
    }
    int64_t nLength = StreamLength(pFile);
    size_t uLength = nLength > 0 ? static_cast<size_t>(nLength) : 0;
    vOut.resize(uLength);
    // An empty file succeeds with an empty vOut, while an unknown length or a short read fails.
    bool bOk = nLength >= 0 && (uLength == 0 || fread(vOut.data(), 1, uLength, pFile) == uLength);
    fclose(pFile);
    if (!bOk) {
        vOut.clear();
    }
    return bOk;
}

void DeleteLeftoverTempFiles() {
    std::string strTemp = plat::GetTempFolder();
    for (const char* szPattern : {"qel_pak_*.tmp", "qel_lang_*.tmp"}) {
        std::vector<plat::FindData> vFound;
        // The pattern is joined without a separator, so the folder name must end with one. The
        // matches are collected before the first deletion.
        plat::FindFiles((strTemp + szPattern).c_str(), vFound);
        for (const plat::FindData& found : vFound) {
            if (!found.bDirectory) {
                plat::DeleteFile((strTemp + found.strName).c_str());
            }
        }
    }
}
