// The application object's start-up files: "Conf/Resolution.bin" and the layout files, "sn.bin",
// "Music.txt", "itemhelp.dat" and "Mixhelp.dat".
#include "core/new_app.h"

#include "core/music_player.h"
#include "packs/game_file.h"
#include "platform/base/file.h"
#include "platform/win/message_box.h"
#include "render/ui_font.h"
#include "rules/client_log.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "ui/s_control.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Reads the small text files the game needs at start-up into NewApp members and global tables. The
// loaders share a few line helpers: ReadLine fetches raw text, and the parsers take numbers,
// colours and descriptions from it. A missing file is not fatal here: the loader leaves early, and
// what the tables hold then depends on whether it clears them before or after opening.
// LoadResolutionConfig also sets the render size and font globals, and calls itself once more with
// type 2 when the display cannot show the chosen mode.
ItemHelpRecord g_aItemHelp[kItemHelpRecords];
MixHelpRecord g_aMixHelp[kMixHelpRecords];
int32_t g_anServerGroupNumbers[kServerGroupCount] = {};
char g_aszServerGroupNames[kServerGroupCount][kServerGroupNameSize] = {};

namespace {

constexpr const char* kResolutionFile = "Conf/Resolution.bin";
// Names start at index 17 of a "Music.txt" line; what stands before them is not looked at.
constexpr int kMusicNameColumn = 17;

struct ResolutionMode {
    uint32_t uWidth;
    uint32_t uHeight;
    int32_t nFontWeight;
};

// By folded type: 1 .. 5; anything else is the small mode.
ResolutionMode ModeOfType(int32_t nType) {
    switch (nType) {
    case 1:
        return {800, 600, 500};
    case 2:
        return {1024, 768, 600};
    case 3:
        return {1280, 1024, 750};
    case 4:
        return {1366, 768, 950};
    case 5:
        return {1920, 1080, 1050};
    default:
        return {600, 480, 500};
    }
}

// One line of a text stream without its line end; false at the end of the stream.
bool ReadLine(FILE* pFile, std::string* pstrLine) {
    // An empty line gives true with an empty string, so callers can tell it from the end of the
    // stream. A last line without '\n' is still delivered. A '\r' stays in the text, which is why
    // callers strip it or test for it.
    pstrLine->clear();
    int c = 0;
    bool bAny = false;
    while ((c = std::fgetc(pFile)) != EOF) {
        bAny = true;
        if (c == '\n') {
            break;
        }
        pstrLine->push_back(static_cast<char>(c));
    }
    return bAny;
}

void StripLineEnd(std::string* pstr) {
    while (!pstr->empty() && (pstr->back() == '\r' || pstr->back() == '\n')) {
        pstr->pop_back();
    }
}

bool IsBlank(const std::string& str) {
    for (char c : str) {
        // The cast matters: isspace is undefined for negative values, which a plain char above 127
        // can give.
        if (std::isspace(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return true;
}

// "RRGGBB" at the start of a line.
bool ParseHexColor(const std::string& strLine, uint32_t* pdwColor) {
    // Just the first six characters are tested, so any text may follow. "FF8000 ..." gives
    // 0xFF8000. The output is written after all six digits have passed, so a failed call leaves
    // the caller's colour as it was.
    if (strLine.size() < 6) {
        return false;
    }
    uint32_t dw = 0;
    for (int i = 0; i < 6; ++i) {
        const int c = std::tolower(static_cast<unsigned char>(strLine[static_cast<size_t>(i)]));
        const int nDigit = c >= '0' && c <= '9' ? c - '0' : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1);
        if (nDigit < 0) {
            return false;
        }
        dw = dw * 16 + static_cast<uint32_t>(nDigit);
    }
    *pdwColor = dw;
    return true;
}

// The description text of a help line: from character 10 on when character 9 is a tab or a blank.
bool CopyHelpText(const std::string& strLine, char* szOut) {
    // The text's place is fixed by the column, not by the colour: index 8 must be the separator
    // and the text begins at index 9. When the separator is missing, szOut keeps its old content.
    if (strLine.size() <= 8 || (strLine[8] != '\t' && strLine[8] != ' ')) {
        return false;
    }
    std::string strText = strLine.size() > 9 ? strLine.substr(9) : std::string();
    StripLineEnd(&strText);
    // strncpy adds no terminator when the text fills the limit, so the last byte is set by hand.
    // Text beyond 127 characters is cut.
    std::strncpy(szOut, strText.c_str(), kHelpTextSize - 1);
    szOut[kHelpTextSize - 1] = '\0';
    return true;
}

bool ParseWholeInt(const std::string& str, int* pnOut) {
    const char* sz = str.c_str();
    char* pEnd = nullptr;
    long l = std::strtol(sz, &pEnd, 10);
    // strtol leaves pEnd at the start when it found no digits. Text after the number is accepted:
    // "12 abc" gives 12.
    if (pEnd == sz) {
        return false;
    }
    *pnOut = static_cast<int>(l);
    return true;
}

} // namespace

int32_t NewApp::LoadResolutionConfig(int32_t nType) {
    FILE* pFile = plat::OpenStream(kResolutionFile, "r");
    // Without the file the type goes back unfolded, and the render size, fonts and m_Resolution
    // stay untouched.
    if (pFile == nullptr) {
        return nType;
    }
    // After this folding the type is 1, 2, 4, 5 or 6: for example 3, 0 and 9 become 2, 7 becomes 4
    // and 8 becomes 5.
    if (nType == 3 || nType < 1 || nType > 8) {
        nType = 2;
    } else if (nType == 7) {
        nType = 4;
    } else if (nType == 8) {
        nType = 5;
    }
    // Two modes of their own, laid out as type 5 when the file has it.
    const bool bBuiltIn = nType == 4 || nType == 6;
    const uint32_t uBuiltInWidth = nType == 4 ? 1366 : 1280;
    const uint32_t uBuiltInHeight = nType == 4 ? 768 : 720;
    const int32_t nBuiltInFont = nType == 4 ? 17 : 16;

    ResolutionRecord record;
    auto FindRecord = [&](int32_t nSearched) {
        // The search may run twice on the same stream, so it starts again from the top each time.
        std::rewind(pFile);
        std::string strLine;
        while (ReadLine(pFile, &strLine)) {
            StripLineEnd(&strLine);
            if (strLine.empty() || strLine[0] == '/' || strLine[0] == '#') {
                continue;
            }
            int nLineType = 0;
            int nDesignWidth = 0;
            int nDesignHeight = 0;
            float fScaleX = 0.0f;
            float fScaleY = 0.0f;
            int nFont = 0;
            // All six fields must parse; a line with fewer is passed over. The first line with the
            // searched type wins, so later duplicates have no effect.
            if (std::sscanf(strLine.c_str(), "%d %d %d %f %f %d", &nLineType, &nDesignWidth, &nDesignHeight, &fScaleX,
                            &fScaleY, &nFont) == 6 &&
                nLineType == nSearched) {
                record = ResolutionRecord{1, nLineType, nDesignWidth, nDesignHeight, fScaleX, fScaleY, nFont};
                return true;
            }
        }
        return false;
    };
    // A built-in mode tries record 5 first and falls back to a record of its own type. If neither
    // exists, m_bFound stays 0.
    if (!(bBuiltIn && FindRecord(5))) {
        FindRecord(nType);
    }

    if (bBuiltIn) {
        m_uRenderWidth = uBuiltInWidth;
        m_uRenderHeight = uBuiltInHeight;
        if (record.m_bFound != 0) {
            // The file's scales are taken as meant for 1920x1080 and reduced to the real size.
            // Type 6 multiplies both by 2/3 (1280/1920 and 720/1080); type 4 by about 0.711.
            record.m_fScaleX *= static_cast<float>(uBuiltInWidth) / 1920.0f;
            record.m_fScaleY *= static_cast<float>(uBuiltInHeight) / 1080.0f;
            record.m_nFontHeight = nBuiltInFont;
        }
        g_nUIFontWeight = 1050;
    } else {
        const ResolutionMode mode = ModeOfType(nType);
        m_uRenderWidth = mode.uWidth;
        m_uRenderHeight = mode.uHeight;
        g_nUIFontWeight = mode.nFontWeight;
    }
    m_uColorDepth = 32;
    g_nDisplayMode = nType;

    // The availability test is made when word 8 of the display record is 0. The nested call gets
    // type 2, so it cannot recurse again: if type 2 is unavailable as well, the size drops to
    // 800x600. The stream is closed first because the nested call opens its own.
    if (m_DisplayRecord.m_aWords[8] == 0 && !IsDisplayModeAvailable(m_uRenderWidth, m_uRenderHeight, 32)) {
        if (nType != 2) {
            std::fclose(pFile);
            return LoadResolutionConfig(2);
        }
        m_uRenderWidth = 800;
        m_uRenderHeight = 600;
        m_uColorDepth = 32;
        g_nDisplayMode = 1;
    }
    std::fclose(pFile);

    m_Resolution = record;
    // Without a record the design size keeps its earlier values instead of becoming zero.
    if (record.m_bFound != 0) {
        g_fDesignWidth = static_cast<float>(record.m_nDesignWidth);
        g_fDesignHeight = static_cast<float>(record.m_nDesignHeight);
    }
    // The record's height is used when it is not 0, otherwise 20. A font size of 8 to 24 in the
    // settings overrides both: 18 wins, 30 is ignored.
    g_nUIFontHeight = record.m_bFound != 0 && record.m_nFontHeight != 0 ? record.m_nFontHeight : 20;
    const int nFontSize = GetSettings().m_nFontSize;
    if (nFontSize >= 8 && nFontSize <= 24) {
        g_nUIFontHeight = nFontSize;
    }
    g_nTextSurfaceWidth = 512;
    return nType;
}

void NewApp::LoadResolutionLayout(int32_t nType) {
    // Types 4 and 6 share layout 5, in line with LoadResolutionConfig scaling record 5 for them.
    // Types 7, 8 and 3 are folded here too, so an unfolded type also finds its file.
    if (nType == 4 || nType == 6 || nType == 7 || nType == 8) {
        nType = 5;
    } else if (nType == 3) {
        nType = 2;
    }
    char szFile[32];
    std::snprintf(szFile, sizeof(szFile), "Conf/Res%d.bin", nType);
    FILE* pFile = plat::OpenStream(szFile, "r");
    if (pFile == nullptr) {
        return;
    }
    // Cleared after the file has opened, so a missing file keeps the layout loaded before.
    m_vLayout.clear();
    bool bReported = false;
    std::string strLine;
    while (ReadLine(pFile, &strLine)) {
        // The line end is not stripped yet, so an empty line of a CRLF file shows up as a lone
        // '\r'.
        if (strLine.empty() || strLine[0] == '#' || strLine[0] == '\r') {
            continue;
        }
        LayoutRecord record{};
        if (std::sscanf(strLine.c_str(), "%d %d %d %d %d %d", &record.m_anKeys[0], &record.m_anKeys[1], &record.m_nX,
                        &record.m_nY, &record.m_nWidth, &record.m_nHeight) == 6) {
            m_vLayout.push_back(record);
            continue;
        }
        StripLineEnd(&strLine);
        WriteLogLine("Can't parse %s line: %s\r\n", szFile, strLine.c_str());
        // Each bad line is logged, but the message box appears once per load, so a damaged file
        // does not bury the user in dialogs.
        if (!bReported) {
            bReported = true;
            plat::MessageBoxA(m_hWnd, "Can't parse Resize.bin", "Error", plat::kMB_OK);
        }
    }
    std::fclose(pFile);
}

void NewApp::LoadServerGroupNames() {
    // Cleared before the file is opened, so a missing file leaves all groups at 0 with empty
    // names.
    std::memset(g_anServerGroupNumbers, 0, sizeof(g_anServerGroupNumbers));
    std::memset(g_aszServerGroupNames, 0, sizeof(g_aszServerGroupNames));
    FILE* pFile = nullptr;
    if (OpenGameFileS(&pFile, "sn.bin", "r") != 0 || pFile == nullptr) {
        return;
    }
    std::string strLine;
    for (int i = 0; i < kServerGroupCount && ReadLine(pFile, &strLine); ++i) {
        // A blank line ends the list. A line that does not parse still uses up its index, so the
        // groups after it keep their position in the file.
        if (IsBlank(strLine)) {
            break;
        }
        int nGroup = 0;
        char szName[kServerGroupNameSize] = {};
        // %15s leaves room for the terminator in the 16-byte name and stops at the first blank, so
        // a name is a single word.
        if (std::sscanf(strLine.c_str(), "%d %15s", &nGroup, szName) == 2) {
            g_anServerGroupNumbers[i] = nGroup;
            std::memcpy(g_aszServerGroupNames[i], szName, sizeof(szName));
        }
    }
    std::fclose(pFile);
}

void NewApp::LoadMusicList() {
    FILE* pFile = nullptr;
    if (OpenGameFileS(&pFile, "Music.txt", "r") == 0 && pFile != nullptr) {
        std::string strLine;
        for (int i = 0; i < kMusicTrackCount && ReadLine(pFile, &strLine); ++i) {
            StripLineEnd(&strLine);
            // A line of 17 characters or fewer gives an empty name but still takes its slot,
            // because track numbers follow line numbers.
            std::string strName = strLine.size() > kMusicNameColumn ? strLine.substr(kMusicNameColumn) : std::string();
            std::memset(g_aszMusicList[i], 0, kMusicNameSize);
            std::strncpy(g_aszMusicList[i], strName.c_str(), kMusicNameSize - 1);
        }
        std::fclose(pFile);
    }
    // These two entries are set whether or not the file was found.
    std::strncpy(g_aszBuiltInMusicList[13], "Mesh\\ed.dat", kMusicNameSize - 1);
    std::strncpy(g_aszBuiltInMusicList[14], "Mesh\\tn.dat", kMusicNameSize - 1);
}

bool NewApp::LoadItemHelp() {
    FILE* pFile = nullptr;
    if (OpenGameFileS(&pFile, "itemhelp.dat", "rt") != 0 || pFile == nullptr) {
        return false;
    }
    std::string strLine;
    while (ReadLine(pFile, &strLine)) {
        // A block is a code line followed by nine text lines. With an unusable code the nine lines
        // are still read and dropped; otherwise they would be taken for code lines and the rest of
        // the file would be out of step.
        int nCode = -1;
        if (!ParseWholeInt(strLine, &nCode)) {
            nCode = -1;
        }
        ItemHelpRecord* pRecord = nCode >= 0 && nCode < kItemHelpRecords ? &g_aItemHelp[nCode] : nullptr;
        uint32_t dwColor = 0;
        for (int k = 0; k < kItemHelpLines; ++k) {
            if (!ReadLine(pFile, &strLine)) {
                break;
            }
            if (pRecord == nullptr) {
                continue;
            }
            uint32_t dwRgb = 0;
            // A line without a colour takes the one before it in the same block; before the first
            // colour it is 0. The top byte is set to opaque: "FF8000" is stored as 0xFFFF8000.
            if (ParseHexColor(strLine, &dwRgb)) {
                dwColor = 0xFF000000u + dwRgb;
            }
            pRecord->m_adwColors[k] = dwColor;
            CopyHelpText(strLine, pRecord->m_aszTexts[k]);
        }
    }
    std::fclose(pFile);
    return true;
}

void NewApp::LoadMixHelp() {
    FILE* pFile = nullptr;
    if (OpenGameFileS(&pFile, "Mixhelp.dat", "rt") != 0 || pFile == nullptr) {
        return;
    }
    // Unlike the item help, the table is cleared here, after the open succeeded, so a reload
    // leaves nothing from before.
    std::memset(g_aMixHelp, 0, sizeof(g_aMixHelp));
    std::string strLine;
    for (int nBlock = 0; nBlock < kMixHelpBlocks && ReadLine(pFile, &strLine); ++nBlock) {
        char szName[256] = {};
        int nRecord = -1;
        int nValue = 0;
        MixHelpRecord* pRecord = nullptr;
        // The block's first line is name, record number, value. If one is missing or the number is
        // out of range, pRecord stays null and the nine lines are skipped to keep step.
        if (std::sscanf(strLine.c_str(), "%255s %d %d", szName, &nRecord, &nValue) == 3 && nRecord >= 0 &&
            nRecord < kMixHelpRecords) {
            pRecord = &g_aMixHelp[nRecord];
            pRecord->m_wValue = static_cast<uint16_t>(nValue);
            std::snprintf(pRecord->m_szName, sizeof(pRecord->m_szName), "%.127s", szName);
        }
        for (int k = 0; k < kItemHelpLines; ++k) {
            if (!ReadLine(pFile, &strLine)) {
                break;
            }
            if (pRecord == nullptr) {
                continue;
            }
            uint32_t dwRgb = 0;
            if (ParseHexColor(strLine, &dwRgb)) {
                // The low 16 bits of the six digits are kept: "12ABCD" gives 0xABCD. A line
                // without a colour leaves 0, with no carry-over from the line above.
                pRecord->m_awColors[k] = static_cast<uint16_t>(dwRgb & 0xFFFF);
            }
            CopyHelpText(strLine, pRecord->m_aszTexts[k]);
        }
    }
    std::fclose(pFile);
}
