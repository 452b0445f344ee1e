// The wing adjust table of "mesh\WingAdjust.txt", the adjust matrix of a wing look, the axis rotations and
// the keypad editor with its save.
#include "characters/kx_human_wing.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "characters/kx_human.h"
#include "core/scene_interface.h"
#include "models/skeleton_defs.h"
#include "models/skinned_model.h"
#include "packs/game_file.h"
#include "packs/language.h"
#include "platform/base/clock.h"
#include "platform/base/file.h"
#include "platform/base/file_copy.h"
#include "platform/base/path.h"
#include "platform/win/keyboard.h"
#include "rules/client_log.h"
#include "ui/s_message_box.h"

using namespace plat;

namespace {

// Turns the lines of the adjust file into the matrix that places a wing, and lets keypad keys
// change one such line while the program runs. The matrix path refreshes a cached table, picks the
// entry that fits the skeleton and look, and multiplies its offset, scale and turn together. The
// editor path parses the file afresh and works on one live entry. That entry outranks the table in
// the matrix path, so a key step shows at the next matrix request, before it is saved. Both paths
// share file-level state without locking, so call them from one thread.
constexpr float kDegreesToRadians = 0.017453292f;
constexpr uint32_t kAdjustCheckMs = 1000;
constexpr size_t kLineSize = 256; // 255 characters a line

WingFileClock g_pfnWingClock = nullptr;

// nCount is -1 until the first load. 0 means loaded without entries, so a missing file is not
// parsed again on each call.
struct AdjustTable {
    WingAdjustEntry aEntries[kWingAdjustCapacity] = {};
    int32_t nCount = -1;
    int64_t nLastWrite = 0;
    uint32_t uLastCheck = 0;
};
AdjustTable g_Adjust;
WingAdjustEntry g_Live{};
int g_nEditorEnabled = -1; // -1 not asked yet

uint32_t WingNow() {
    return g_pfnWingClock != nullptr ? g_pfnWingClock() : timeGetTime();
}

// The terminators take part in the comparison, so a name does not match a longer one that starts
// with it: "wing" and "wing01" differ at the fifth character.
bool SameName(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const int ca = std::tolower(static_cast<unsigned char>(*a));
        const int cb = std::tolower(static_cast<unsigned char>(*b));
        if (ca != cb) {
            return false;
        }
        if (ca == 0) {
            return true;
        }
    }
}

// One line as fgets with a 256-byte buffer gives it: up to and including '\n', at most 255 characters.
bool NextLine(std::string_view& rText, char (&szLine)[kLineSize]) {
    if (rText.empty()) {
        return false;
    }
    // A longer line comes out in pieces: 300 characters give 255 and then 45, and the parser sees
    // each piece as a line of its own.
    size_t n = std::min(rText.size(), kLineSize - 1);
    const size_t uBreak = rText.substr(0, n).find('\n');
    if (uBreak != std::string_view::npos) {
        n = uBreak + 1;
    }
    std::memcpy(szLine, rText.data(), n);
    szLine[n] = '\0';
    // A NUL inside the text ends the line for the readers, as it would for the C library.
    rText.remove_prefix(n);
    return true;
}

bool ReadWholeText(const char* szPath, std::string& rOut) {
    FILE* pFile = nullptr;
    if (OpenGameFileS(&pFile, szPath, "rt") != 0 || pFile == nullptr) {
        return false;
    }
    char aBuffer[4096];
    size_t n = 0;
    while ((n = std::fread(aBuffer, 1, sizeof(aBuffer), pFile)) > 0) {
        rOut.append(aBuffer, n);
    }
    std::fclose(pFile);
    return true;
}

void RefreshAdjustTable() {
    const uint32_t uNow = WingNow();
    // The unsigned difference stays right when the millisecond counter wraps: from 0xFFFFFF00 to
    // 0x00000100 it is 512. The first load skips this wait.
    if (g_Adjust.nCount != -1 && uNow - g_Adjust.uLastCheck <= kAdjustCheckMs) {
        return;
    }
    g_Adjust.uLastCheck = uNow;
    int64_t nWrite = 0;
    const bool bExists = GetLastWriteTime(kWingAdjustFile, nWrite);
    // A file that disappears after a load leaves the last table in use. If it was absent at the
    // first load, the stored time stays 0, so its later appearance counts as a change.
    if (g_Adjust.nCount == -1 || (bExists && nWrite != g_Adjust.nLastWrite)) {
        if (bExists) {
            g_Adjust.nLastWrite = nWrite;
        }
        g_Adjust.nCount = bExists ? ParseWingAdjustFile(g_Adjust.aEntries, kWingAdjustCapacity) : 0;
    }
}

// Builds the rotations once, on first use, from the 6 axis orders times 8 sign patterns; 4
// patterns of each order survive, which gives 24. The position in this list is the number after
// "R" in the file, so reordering the permutations or the loops would turn wings that are already
// tuned. Number 0 is the identity and number 1 negates x and y.
const D3DXMATRIX* AxisRotations() {
    static const auto* s_pRotations = [] {
        static D3DXMATRIX aRotations[kWingAxisRotations];
        static const int aPermutations[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        int nStored = 0;
        for (const auto& p : aPermutations) {
            for (int s = 0; s < 8 && nStored < kWingAxisRotations; ++s) {
                D3DXMATRIX m;
                D3DXMatrixIdentity(&m);
                for (int r = 0; r < 3; ++r) {
                    for (int c = 0; c < 3; ++c) {
                        m.m[r][c] = 0.0f;
                    }
                }
                for (int r = 0; r < 3; ++r) {
                    // Row r gets its single non-zero element in column p[r], and bit r of s makes
                    // it negative.
                    m.m[r][p[r]] = (s & (1 << r)) != 0 ? -1.0f : 1.0f;
                }
                // A determinant of -1 is a mirror image, which would turn the wing mesh inside
                // out.
                if (D3DXMatrixDeterminant(&m) < 0.0f) {
                    continue;
                }
                aRotations[nStored++] = m;
            }
        }
        return aRotations;
    }();
    return s_pRotations;
}

bool EditorEnabled() {
    if (g_nEditorEnabled < 0) {
        g_nEditorEnabled = CommandLineHasOption("-wingedit") ? 1 : 0;
    }
    return g_nEditorEnabled == 1;
}

// Writes the axis form, which has no room for angles, so the entry needs an axis of 0 or more;
// EditWingAdjust ensures that before it calls. Two decimals are enough for its steps of 0.1.
void FormatEntryLine(const WingAdjustEntry& r, char* szOut, size_t uSize) {
    std::snprintf(szOut, uSize, "%s R%d %.2f %.2f %.2f %.2f", r.m_szName, r.m_nAxis, double(r.m_fX), double(r.m_fY),
                  double(r.m_fZ), double(r.m_fScale));
}

// The file with the live entry's line in place of the first line of its name (later ones dropped), or
// appended. Written beside the file first and renamed over it, so a failed write leaves the old file.
bool SaveLiveEntry(const char* szLine) {
    std::string strOld;
    // A file that does not open counts as empty, so the result then holds the new line alone.
    const bool bRead = ReadWholeText(kWingAdjustFile, strOld);
    std::string strNew;
    bool bReplaced = false;
    std::string_view strRest = strOld;
    char szFileLine[kLineSize];
    while (bRead && NextLine(strRest, szFileLine)) {
        char szToken[kWingNameSize] = {};
        // Comment lines are copied through even when they mention the name. The comparison ignores
        // case, as the lookup does.
        const bool bNamed =
            szFileLine[0] != '#' && std::sscanf(szFileLine, "%15s", szToken) == 1 && SameName(szToken, g_Live.m_szName);
        if (bNamed) {
            if (!bReplaced) {
                strNew += szLine;
                strNew += '\n';
                bReplaced = true;
            }
            continue;
        }
        strNew += szFileLine;
        // The last line of the file may lack its line break; without this an appended entry would
        // run into it.
        if (!strNew.empty() && strNew.back() != '\n') {
            strNew += '\n';
        }
    }
    if (!bReplaced) {
        strNew += szLine;
        strNew += '\n';
    }
    std::string strReason;
    if (!ReplaceFileWhole(ResolvePath(kWingAdjustFile), strNew, true, strReason)) {
        WriteLogLine("Cannot write %s: %s\r\n", kWingAdjustFile, strReason.c_str());
        return false;
    }
    return true;
}

} // namespace

// The fields not set here are zero, so the fallback turns by a pitch of 100 degrees and neither
// moves nor scales.
WingAdjustEntry DefaultWingAdjustEntry() {
    WingAdjustEntry d{};
    d.m_szName[0] = '*';
    d.m_nAxis = -1;
    d.m_fPitch = 100.0f;
    d.m_fScale = 1.0f;
    return d;
}

// The result points into the argument and lives no longer than it. A name ending in a backslash
// gives an empty string.
const char* WingBaseName(const char* szSkeleton) {
    const char* p = std::strrchr(szSkeleton, '\\');
    return p != nullptr ? p + 1 : szSkeleton;
}

bool MakeWingPartName(const char* szBase, int32_t nLook, char* szOut, size_t uOutSize) {
    if (uOutSize == 0) {
        return false;
    }
    szOut[0] = '\0';
    char szName[64];
    // Base "wing" and look 4 give "wing0105". The look is widened first so that adding 1 cannot
    // overflow. snprintf returns the full length even when it cuts the text, so the check below
    // also catches a base too long for szName.
    const int n = std::snprintf(szName, sizeof(szName), "%s01%02lld", szBase, static_cast<long long>(nLook) + 1);
    if (n < 0 || size_t(n) >= kWingNameSize || size_t(n) >= uOutSize) {
        return false;
    }
    std::memcpy(szOut, szName, size_t(n) + 1);
    return true;
}

// Accepts two line forms: "name R5 x y z scale" and "name yaw pitch roll x y z scale". Values go
// into a local entry first, so a line with too few numbers leaves nothing in the table. Duplicate
// names are all stored, and the lookups let the last one win.
int32_t ParseWingAdjustText(std::string_view strText, WingAdjustEntry* pTable, int32_t nCapacity) {
    int32_t nCount = 0;
    char szLine[kLineSize];
    while (nCount < nCapacity && NextLine(strText, szLine)) {
        if (szLine[0] == '#') {
            continue;
        }
        char szName[kWingNameSize] = {};
        char szSecond[kWingNameSize] = {};
        if (std::sscanf(szLine, "%15s %15s", szName, szSecond) != 2) {
            continue;
        }
        WingAdjustEntry e{};
        std::memcpy(e.m_szName, szName, sizeof(e.m_szName));
        // The letter must be a capital; with a small "r" the line is read as the plain form and
        // dropped, because that token is no number. "R" without digits means rotation 0.
        if (szSecond[0] == 'R') {
            e.m_nAxis = int32_t(std::clamp<long>(std::strtol(szSecond + 1, nullptr, 10), INT32_MIN, INT32_MAX));
            if (std::sscanf(szLine, "%*s %*s %f %f %f %f", &e.m_fX, &e.m_fY, &e.m_fZ, &e.m_fScale) != 4) {
                continue;
            }
        } else {
            e.m_nAxis = -1;
            if (std::sscanf(szLine, "%*s %f %f %f %f %f %f %f", &e.m_fYaw, &e.m_fPitch, &e.m_fRoll, &e.m_fX, &e.m_fY,
                            &e.m_fZ, &e.m_fScale) != 7) {
                continue;
            }
        }
        pTable[nCount++] = e;
    }
    return nCount;
}

int32_t ParseWingAdjustFile(WingAdjustEntry* pTable, int32_t nCapacity) {
    std::string strText;
    if (!ReadWholeText(kWingAdjustFile, strText)) {
        return 0;
    }
    return ParseWingAdjustText(strText, pTable, nCapacity);
}

// The remainder of a negative number is negative in C++, hence the second step: -1 gives 23 and 25
// gives 1.
const D3DXMATRIX& GetAxisRotation(int32_t n) {
    return AxisRotations()[((n % kWingAxisRotations) + kWingAxisRotations) % kWingAxisRotations];
}

// Looks for an entry from general to specific: the default, then the skeleton's base name, then
// the name of the exact look, and last the live entry of the editor. The loops do not stop at a
// match, so the last of several lines with one name counts.
void LoadWingAdjust(const char* szSkeleton, int32_t nLook, D3DXMATRIX* pOut) {
    RefreshAdjustTable();
    const char* szBase = szSkeleton != nullptr ? WingBaseName(szSkeleton) : "";
    char szPart[kWingNameSize];
    const bool bPart = MakeWingPartName(szBase, nLook, szPart, sizeof(szPart));
    const bool bBase = std::strlen(szBase) < kWingNameSize && szBase[0] != '\0';

    WingAdjustEntry d = DefaultWingAdjustEntry();
    const int32_t nCount = std::max(g_Adjust.nCount, 0);
    for (int32_t i = 0; i < nCount; ++i) {
        const WingAdjustEntry& r = g_Adjust.aEntries[i];
        if (std::strcmp(r.m_szName, "*") == 0 && r.m_nAxis == -1) {
            d = r;
        }
    }
    WingAdjustEntry c = d;
    bool bExact = false;
    for (int32_t i = 0; bPart && i < nCount; ++i) {
        if (SameName(g_Adjust.aEntries[i].m_szName, szPart)) {
            c = g_Adjust.aEntries[i];
            bExact = true;
        }
    }
    for (int32_t i = 0; !bExact && bBase && i < nCount; ++i) {
        if (SameName(g_Adjust.aEntries[i].m_szName, szBase)) {
            c = g_Adjust.aEntries[i];
        }
    }
    // A live entry for the base name gives way to a table line for the exact look. The live entry
    // stays in force after a save too, so a later change to its line by hand has no effect until
    // the editor moves to another name or the state is reset.
    if (g_Live.m_szName[0] != '\0' &&
        ((bPart && SameName(g_Live.m_szName, szPart)) || (!bExact && bBase && SameName(g_Live.m_szName, szBase)))) {
        c = g_Live;
    }

    D3DXMATRIX T, S, R;
    D3DXMatrixTranslation(&T, c.m_fX, c.m_fY, c.m_fZ);
    D3DXMatrixScaling(&S, c.m_fScale, c.m_fScale, c.m_fScale);
    // With D3DX row vectors the leftmost factor acts first. In the plain form the offset is
    // therefore scaled too: x 1 at scale 2 moves the wing by 2. In the axis form scale and axis
    // turn come before the offset, so it moves by 1, and the default entry's angles turn the
    // whole.
    if (c.m_nAxis < 0) {
        D3DXMatrixRotationYawPitchRoll(&R, c.m_fYaw * kDegreesToRadians, c.m_fPitch * kDegreesToRadians,
                                       c.m_fRoll * kDegreesToRadians);
        *pOut = T * S * R;
    } else {
        D3DXMatrixRotationYawPitchRoll(&R, d.m_fYaw * kDegreesToRadians, d.m_fPitch * kDegreesToRadians,
                                       d.m_fRoll * kDegreesToRadians);
        *pOut = S * GetAxisRotation(c.m_nAxis) * T * R;
    }
}

const WingAdjustEntry& GetLiveWingAdjust() {
    return g_Live;
}

// Chooses which name to tune, loads the live entry if the name changed, applies the key and then
// formats or saves the line. Returns true even when the save fails, since the key was still used
// and the text reports the failure.
bool EditWingAdjust(int32_t nKey, const char* szSkeleton, int32_t nLook, char* szText, size_t uTextSize) {
    if (!EditorEnabled() || szSkeleton == nullptr || nKey < VK_NUMPAD0 || nKey > VK_SUBTRACT) {
        return false;
    }
    // Num* and the separator belong to the rest of the key chain and leave the live entry alone.
    if (nKey == VK_NUMPAD0 + 10 || nKey == VK_SEPARATOR) {
        return false;
    }
    const char* szBase = WingBaseName(szSkeleton);
    char szPart[kWingNameSize];
    const bool bPart = MakeWingPartName(szBase, nLook, szPart, sizeof(szPart));
    WingAdjustEntry aTable[kWingAdjustCapacity];
    // Parsed anew instead of taken from the cached table, which may lag behind the file by a
    // second.
    const int32_t nCount = ParseWingAdjustFile(aTable, kWingAdjustCapacity);
    bool bHasBase = false;
    bool bHasPart = false;
    for (int32_t i = 0; i < nCount; ++i) {
        bHasBase = bHasBase || SameName(aTable[i].m_szName, szBase);
        bHasPart = bHasPart || (bPart && SameName(aTable[i].m_szName, szPart));
    }
    // A skeleton with a line for its base name but none for this look is tuned through the base
    // line, which affects its other looks without a line as well. In the remaining cases the exact
    // look gets its own line.
    const char* szTarget = bHasBase && !bHasPart ? szBase : szPart;
    if (szTarget[0] == '\0' || std::strlen(szTarget) >= kWingNameSize || (szTarget == szPart && !bPart)) {
        return false; // a name no line can carry
    }
    // Unsaved steps for the former name are dropped here.
    if (!SameName(g_Live.m_szName, szTarget)) {
        g_Live = WingAdjustEntry{};
        std::snprintf(g_Live.m_szName, sizeof(g_Live.m_szName), "%s", szTarget);
        g_Live.m_fScale = 1.0f;
        for (int32_t i = 0; i < nCount; ++i) {
            // A plain entry is not taken over, because its three angles do not fit the axis form.
            // Tuning then starts at rotation 0, no offset and scale 1.
            if (aTable[i].m_nAxis >= 0 && SameName(aTable[i].m_szName, szTarget)) {
                g_Live = aTable[i];
            }
        }
    }
    WingAdjustEntry& e = g_Live;
    const int nPad = nKey - VK_NUMPAD0;
    switch (nPad) {
    case 0:
        e.m_nAxis = 0;
        e.m_fX = e.m_fY = e.m_fZ = 0.0f;
        e.m_fScale = 1.0f;
        break;
    case 1:
        e.m_fX -= 0.1f;
        break;
    case 2:
        e.m_fY -= 0.1f;
        break;
    case 3:
        e.m_fX += 0.1f;
        break;
    case 4:
        // Adding 23 steps back by one without going negative: 0 becomes 23 and 5 becomes 4.
        e.m_nAxis = (e.m_nAxis % kWingAxisRotations + 23) % kWingAxisRotations;
        break;
    case 6:
        e.m_nAxis = (e.m_nAxis % kWingAxisRotations + 1) % kWingAxisRotations;
        break;
    case 7:
        e.m_fZ += 0.1f;
        break;
    case 8:
        e.m_fY += 0.1f;
        break;
    case 9:
        e.m_fZ -= 0.1f;
        break;
    case 11:
        e.m_fScale += 0.1f;
        break; // Num+
    case 13:   // Num-
        // The limit lies half a step above 0.1, so rounding cannot let a step through to zero: 0.2
        // still goes to 0.1, and 0.1 stays.
        if (e.m_fScale > 0.15f) {
            e.m_fScale -= 0.1f;
        }
        break;
    // Num5 changes nothing here; it saves further down.
    default:
        break;
    }
    if (e.m_nAxis < 0) {
        e.m_nAxis = 0;
    }
    char szLine[128];
    FormatEntryLine(e, szLine, sizeof(szLine));
    if (szText != nullptr && uTextSize > 0) {
        if (nPad != 5) {
            std::snprintf(szText, uTextSize, "%s  (Num5 save)", szLine);
        } else if (SaveLiveEntry(szLine)) {
            std::snprintf(szText, uTextSize, "Saved: %s", szLine);
        } else {
            std::snprintf(szText, uTextSize, "Cannot write mesh\\WingAdjust.txt");
        }
    } else if (nPad == 5) {
        SaveLiveEntry(szLine);
    }
    return true;
}

bool OfferKeyToWingEditor(int32_t nKey) {
    KXHuman* pOwn = g_pCurrentScene != nullptr ? g_pCurrentScene->GetOwnCharacter() : nullptr;
    const SkinnedModel* pWing = pOwn != nullptr ? pOwn->m_pWingModel : nullptr;
    // The model type indexes the skeleton table below, so it must be in range first.
    if (pWing == nullptr || pWing->m_nModelType < 0 || pWing->m_nModelType >= kSkeletonDefCount) {
        return false;
    }
    char szText[128] = {};
    if (!EditWingAdjust(nKey, g_aSkeletonDefs[pWing->m_nModelType].m_szName, pWing->m_aParts[0].m_wMesh, szText,
                        sizeof(szText))) {
        return false;
    }
    if (SMessagePanel* pPanel = g_pCurrentScene->GetMessagePanel()) {
        pPanel->ShowMessage(szText, 4000);
        pPanel->Show(1, 0);
    }
    return true;
}

WingFileClock SetWingFileClock(WingFileClock pfnClock) {
    const WingFileClock pfnOld = g_pfnWingClock;
    g_pfnWingClock = pfnClock;
    return pfnOld;
}

// The count returns to -1, so the next lookup loads the file without waiting for the check
// interval.
void ResetWingFileState() {
    g_Adjust = AdjustTable{};
    g_Live = WingAdjustEntry{};
    g_nEditorEnabled = -1;
    ResetWingGlowState();
}

uint32_t WingFileClockNow() {
    return WingNow();
}
