// The skeleton type of a wing mesh and the glow tables of "mesh\WingGlow.txt".
#include "characters/wing_lookup.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "characters/kx_human_wing.h"
#include "models/skeleton_defs.h"
#include "packs/game_file.h"
#include "platform/base/file.h"
#include "platform/base/file_copy.h"

namespace {

// Answers two questions about wings: how strongly a level glows and sparks, and which skeleton
// type a wing mesh belongs to. The glow tables come from a text file that is checked again at
// intervals, on the same clock as the adjust table. The skeleton type is found by probing for mesh
// files on disk, and each answer is remembered until a reset.
constexpr int32_t kWingMeshes = 199;
constexpr uint32_t kGlowCheckMs = 2000;

// -2 marks a mesh not looked up yet and -1 one without a type; other values are types from 100 to
// 199.
int32_t g_aWingTypes[kWingMeshes];
bool g_bWingTypesReady = false;

struct GlowTable {
    int32_t aGlow[kWingGlowLevels] = {};
    int32_t aSpark[kWingGlowLevels] = {};
    bool bLoaded = false;
    int64_t nStamp = -1; // high part below 0 until the first check
    uint32_t uLastCheck = 0;
};
GlowTable g_Glow;

// Only the line is converted, so szWord must be in capitals. A line shorter than the word fails at
// its terminator.
bool StartsWithNoCase(const char* szLine, const char* szWord) {
    for (; *szWord != '\0'; ++szLine, ++szWord) {
        if (std::toupper(static_cast<unsigned char>(*szLine)) != *szWord) {
            return false;
        }
    }
    return true;
}

void ReadLevels(const char* szLine, int32_t aOut[kWingGlowLevels]) {
    // The numbers start at the sixth character; a shorter line has none.
    const size_t uLength = std::char_traits<char>::length(szLine);
    // Five characters cover "SPARK" as well as "GLOW" with its separator.
    const char* p = szLine + std::min<size_t>(5, uLength);
    for (int k = 0; k < kWingGlowLevels; ++k) {
        char* pEnd = nullptr;
        // Once no number is left, strtol returns 0 and does not advance, so "GLOW 3 5" gives 3, 5
        // and fourteen zeros.
        const long n = std::strtol(p, &pEnd, 10);
        aOut[k] = int32_t(std::clamp<long>(n, INT32_MIN, INT32_MAX));
        p = pEnd;
    }
}

int64_t GlowFileStamp() {
    int64_t nWrite = 0;
    if (!plat::GetLastWriteTime(kWingGlowFile, nWrite)) {
        return 0;
    }
    const int64_t nSize = plat::GetFileSize(kWingGlowFile);
    // Adding the size reveals an edit that kept the write time. 0 stands for a missing file.
    return nWrite + int64_t(uint32_t(uint64_t(nSize) & 0xFFFFFFFFu));
}

} // namespace

// A later line of the same kind replaces the earlier one. An array without a line stays untouched,
// so the caller must clear both beforehand.
bool ParseWingGlowText(std::string_view strText, int32_t aGlow[kWingGlowLevels], int32_t aSpark[kWingGlowLevels]) {
    bool bAny = false;
    while (!strText.empty()) {
        size_t n = std::min<size_t>(strText.size(), 255);
        const size_t uBreak = strText.substr(0, n).find('\n');
        if (uBreak != std::string_view::npos) {
            n = uBreak + 1;
        }
        const std::string strLine(strText.substr(0, n));
        strText.remove_prefix(n);
        const char* szLine = strLine.c_str();
        if (StartsWithNoCase(szLine, "GLOW")) {
            ReadLevels(szLine, aGlow);
            bAny = true;
        } else if (StartsWithNoCase(szLine, "SPARK")) {
            ReadLevels(szLine, aSpark);
            bAny = true;
        }
    }
    return bAny;
}

bool LoadWingGlow(int32_t nLevel, int32_t* pnGlow, int32_t* pnSpark) {
    const uint32_t uNow = WingFileClockNow();
    if (g_Glow.nStamp < 0 || uNow - g_Glow.uLastCheck > kGlowCheckMs) {
        g_Glow.uLastCheck = uNow;
        const int64_t nStamp = GlowFileStamp();
        // A removed file changes the stamp to 0 and switches the glow off, whereas the adjust
        // table would stay in use. The stamp is stored before the file is opened, so a failed open
        // is not tried again until the stamp changes.
        if (nStamp != g_Glow.nStamp) {
            g_Glow.nStamp = nStamp;
            g_Glow.bLoaded = false;
            std::vector<uint8_t> vBytes;
            FILE* pFile = nullptr;
            if (nStamp != 0 && OpenGameFileS(&pFile, kWingGlowFile, "rt") == 0 && pFile != nullptr) {
                std::string strText;
                char aBuffer[4096];
                size_t n = 0;
                while ((n = std::fread(aBuffer, 1, sizeof(aBuffer), pFile)) > 0) {
                    strText.append(aBuffer, n);
                }
                std::fclose(pFile);
                std::fill(std::begin(g_Glow.aGlow), std::end(g_Glow.aGlow), 0);
                std::fill(std::begin(g_Glow.aSpark), std::end(g_Glow.aSpark), 0);
                g_Glow.bLoaded = ParseWingGlowText(strText, g_Glow.aGlow, g_Glow.aSpark);
            }
        }
    }
    if (!g_Glow.bLoaded) {
        return false;
    }
    // Levels outside the table use its ends: -3 reads level 0 and 20 reads level 15.
    const int32_t i = std::clamp(nLevel, 0, kWingGlowLevels - 1);
    if (pnGlow != nullptr) {
        *pnGlow = g_Glow.aGlow[i];
    }
    // The spark rate is limited to 0..9, while the glow value is passed on as read.
    if (pnSpark != nullptr) {
        *pnSpark = std::clamp(g_Glow.aSpark[i], 0, 9);
    }
    return true;
}

void ResetWingGlowState() {
    g_Glow = GlowTable{};
}

int32_t FindWingModelType(int32_t nWingMesh) {
    if (nWingMesh < 0 || nWingMesh >= kWingMeshes) {
        return -1;
    }
    if (!g_bWingTypesReady) {
        // Static storage starts as zeros, which would read as type 0, so the marks are set before
        // the first lookup.
        std::fill(std::begin(g_aWingTypes), std::end(g_aWingTypes), -2);
        g_bWingTypesReady = true;
    }
    int32_t& rEntry = g_aWingTypes[nWingMesh];
    if (rEntry == -2) {
        // Stored before the search, so a miss is remembered as well; a mesh file added later is
        // found only after ResetWingModelTypes.
        rEntry = -1;
        for (int32_t t = 100; t <= 199; ++t) {
            const SkeletonDef& rDef = g_aSkeletonDefs[t];
            if (rDef.m_nBoneCount == 0 || rDef.m_szName[0] == '\0') {
                continue;
            }
            char szPath[kSkeletonNameSize + 16];
            // Mesh 4 looks for the skeleton's name followed by "0105.msh". The lowest type whose
            // file exists wins.
            std::snprintf(szPath, sizeof(szPath), "%s01%02d.msh", rDef.m_szName, int(nWingMesh) + 1);
            if (plat::GetFileAttributesA(szPath) != plat::INVALID_FILE_ATTRIBUTES) {
                rEntry = t;
                break;
            }
        }
    }
    return rEntry;
}

void ResetWingModelTypes() {
    // Clearing the flag is enough, since the next valid lookup refills the array.
    g_bWingTypesReady = false;
}
