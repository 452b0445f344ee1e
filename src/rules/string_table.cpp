// Loading and lookup of the numbered text table and the interface words.
#include "rules/string_table.h"

#include <cstdio>
#include <cstring>

#include "packs/game_file.h"
#include "packs/interop_constants.h"
#include "platform/base/bytes.h"
#include "rules/client_log.h"
#include "rules/text_lines.h"

namespace {
// The outcome line of the last load, while the log was not open to take it.
char g_szLoadNote[96] = {};

// A line written to the log also clears the kept note, so WriteStringTableNote cannot repeat an
// older outcome.
void NoteLoadOutcome(const char* szLine) {
    if (g_nLogFile >= 0) {
        WriteLogLine("%s", szLine);
        g_szLoadNote[0] = '\0';
    } else {
        std::snprintf(g_szLoadNote, sizeof(g_szLoadNote), "%s", szLine);
    }
}

// uCapacity must be at least 1, because uCapacity - 1 would wrap at 0. The two ranges must not
// overlap.
void CopyCut(char* szOut, size_t uCapacity, const char* szText) {
    size_t n = std::strlen(szText);
    if (n > uCapacity - 1) {
        n = uCapacity - 1;
    }
    std::memcpy(szOut, szText, n);
    szOut[n] = '\0';
}
} // namespace

// The result points into the table, so a later load or SetStringTableEntry changes the text behind
// it.
const char* GetStringById(int nId, const char* szDefault) {
    if (nId < 1 || nId >= kStringTableCount || g_aStringTable[nId][0] == '\0') {
        return szDefault;
    }
    return g_aStringTable[nId];
}

// Storing an empty text makes GetStringById fall back to the caller's default for that number.
void SetStringTableEntry(int nId, const char* szText) {
    if (nId < 1 || nId >= kStringTableCount || szText == nullptr) {
        return;
    }
    CopyCut(g_aStringTable[nId], kStringTableEntrySize, szText);
}

// Clears all entries, including those past the file's 2000, so overrides must be set after this
// call.
int LoadStringTable() {
    g_szLoadNote[0] = '\0';
    std::memset(g_aStringTable, 0, sizeof(g_aStringTable));
    uint8_t* pBytes = reinterpret_cast<uint8_t*>(&g_aStringTable[0][0]);
    static_assert(sizeof(g_aStringTable) >= kStrdefBinTextBytes);

    FILE* pFile = nullptr;
    if (OpenGameFileS(&pFile, "UI\\strdef.bin", "rb") != 0 || pFile == nullptr) {
        NoteLoadOutcome("UI\\strdef.bin not found\r\n");
        return 0;
    }
    // The entries fill the front of the table in place, and the four bytes after them hold the
    // check value.
    size_t uRead = std::fread(pBytes, 1, kStrdefBinTextBytes, pFile);
    uint8_t abyCheck[4] = {};
    size_t uCheckRead = std::fread(abyCheck, 1, sizeof(abyCheck), pFile);
    std::fclose(pFile);

    plat::ByteReader reader(abyCheck, sizeof(abyCheck));
    int32_t nStored = 0;
    reader.ReadI32(nStored);
    bool bWhole = uRead == kStrdefBinTextBytes && uCheckRead == sizeof(abyCheck);
    // The check value covers the bytes as stored in the file, so it must be computed before the
    // XOR pass below.
    if (!bWhole || interop::StrdefCheckValue(pBytes, kStrdefBinTextBytes) != nStored) {
        // Scrambled bytes would show as texts: the numbers fall back to strdef.txt and the callers' defaults.
        std::memset(pBytes, 0, kStrdefBinTextBytes);
        NoteLoadOutcome(bWhole ? "UI\\strdef.bin check failed (check value)\r\n"
                               : "UI\\strdef.bin check failed (short file)\r\n");
        return 0;
    }
    for (uint32_t i = 0; i < kStrdefBinTextBytes; ++i) {
        pBytes[i] ^= interop::kDataFileXorByte;
    }
    // Every entry ends inside its field, whatever the file held.
    for (int i = 0; i < kStrdefBinEntryCount; ++i) {
        g_aStringTable[i][kStringTableEntrySize - 1] = '\0';
    }
    return 1;
}

void WriteStringTableNote() {
    if (g_szLoadNote[0] != '\0' && g_nLogFile >= 0) {
        WriteLogLine("%s", g_szLoadNote);
        g_szLoadNote[0] = '\0';
    }
}

// Each line gives a number and one word: "12 Cancel now" stores "Cancel" as entry 12. Lines
// without both are ignored, a repeated number keeps its last word, and a missing file leaves the
// words unchanged.
void LoadUIStrings() {
    FILE* pFile = nullptr;
    if (OpenGameFileS(&pFile, "UI\\UIString.txt", "rt") != 0 || pFile == nullptr) {
        return;
    }
    char szLine[128];
    while (ReadTextLine(pFile, szLine, sizeof(szLine))) {
        int nId = 0;
        // The 63 in the scan format below must stay one less than kUIStringEntrySize.
        char szWord[kUIStringEntrySize] = {};
        if (std::sscanf(szLine, "%d %63s", &nId, szWord) == 2 && nId >= 0 && nId < kUIStringCount) {
            CopyCut(g_aUIStrings[nId], kUIStringEntrySize, szWord);
        }
    }
    std::fclose(pFile);
}
