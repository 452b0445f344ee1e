// The definition table of the text-defined effects and the reader of their definition files.
#include "effects/fx3d_def.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "effects/fx3d_tables.h"
#include "packs/game_file.h"
#include "platform/base/file.h"
#include "render/texture_manager.h"
#include "rules/client_log.h"

// Turns definition text into the records of g_aFx3Defs. The first HasFx3DDef call for an id in
// range runs LoadFx3DDefinitions, which sends the main files and then the overlays through
// ParseFx3DFile to ParseFx3DText; after that ComputeFx3DUsable marks the records that are ready.
// The parser also fills the atlas slots and the overlay settings, which are global like the
// records. The texture manager must hold its paths before the load, because an ATLAS line whose
// texture file is not found sets no slot, and no record is marked usable while slot 0 or 1 is
// unset.
const char* const g_aszFx3DParamKeys[kFx3DParamCount] = {
    "t",       "d",    "fi",    "fo",   "r0",      "r1",      "y",      "y1",    "move",  "spin",   "rot",
    "grow",    "h0",   "h1",    "top",  "rep",     "seg",     "n",      "k",     "R",     "w",      "tilt",
    "stagger", "seed", "h",     "r",    "turns",   "strands", "shrink", "half",  "life",  "spread", "vy",
    "vo",      "g",    "s0",    "s1",   "stretch", "yr",      "x",      "z",     "bone",  "swing",  "trail",
    "ox",      "oz",   "pitch", "roll", "prec",    "orb",     "orbspd", "orbph", "pulse",
};

const char* const g_aszFx3DKindWords[kFx3DLayerKinds] = {"DISC",  "SPRITE", "CYL",  "CROSS", "BEAM",
                                                         "HELIX", "SPHERE", "PART", "STREAK"};

namespace {

constexpr const char* kAtlasCells[51] = {
    "magic_01",    "magic_02", "magic_03", "magic_04",  "circle_02",   "circle_03", "circle_05", "light_01",
    "trace_07",    "trace_01", "twirl_02", "spark_06",  "flame_05",    "muzzle_02", "star_04",   "star_09",
    "smoke_04",    "smoke_09", "smoke_10", "scorch_02", "fire_02",     "slash_03",  "slash_01",  "spark_01",
    "spark_05",    "flare_01", "star_06",  "star_08",   "circle_01",   "@wall",     "@band",     "light_03",
    "w_bolt1",     "w_bolt2",  "w_arc",    "w_ember",   "w_drip",      "w_ash",     "w_heat",    "w_runering1",
    "w_runering2", "w_rune",   "w_flame",  "w_smoke",   "w_firewheel", "w_rays",    "w_dot",     "w_wisp",
    "@crescent",   "@crack",   "@trail"};
constexpr const char* kAptCells[13] = {"a_wedge", "a_petal", "a_arc",   "a_pent", "a_ticks", "a_orb", "a_halo",
                                       "a_gear",  "a_ring",  "a_thorn", "a_rays", "a_cloud", "a_orn"};
constexpr const char* kShapeCells[77] = {
    "wing",      "spikes",      "plate",    "runering",   "claw",      "crescent",  "feather",    "hex",
    "flamewall", "auraveil",    "gust",     "burst",      "shockring", "bladering", "holycross",  "hellsigil",
    "skull",     "sword",       "crystal",  "bolt",       "wisp",      "snowflake", "iceblock",   "chain",
    "scales",    "snakehead",   "arcweb",   "runestar",   "runegear",  "orb",       "magicarrow", "lotus",
    "plus",      "meteor",      "teardrop", "portal",     "eye",       "prism",     "coil",       "sunray",
    "icelance",  "laurel",      "phoenix",  "arc",        "phoenix2",  "bolt2",     "natureseal", "eagle",
    "boar",      "wolf",        "bear",     "tiger",      "gorilla",   "dragon",    "succubus",   "fangsdown",
    "fangsup",   "heart",       "note",     "fairy",      "chevron",   "pawring",   "moon",       "rock",
    "lavacrack", "dukecrown",   "shuriken", "clawrake",   "xslash",    "reticle",   "figure",     "figuredash",
    "cat",       "shadowblade", "coin",     "swaparrows", "cateyes"};

// Lays three name lists into one numbering: 0..50 from kAtlasCells, 64..76 from kAptCells and
// 80..156 from kShapeCells. The slots between and after them hold empty strings, not null, so the
// searches can read the first character of any slot. Layers store the number, not the name.
struct CellTable {
    const char* a[kFx3DCellCount];
    CellTable() {
        for (const char*& p : a) {
            p = "";
        }
        for (int i = 0; i < 51; ++i) {
            a[i] = kAtlasCells[i];
        }
        for (int i = 0; i < 13; ++i) {
            a[64 + i] = kAptCells[i];
        }
        for (int i = 0; i < 77; ++i) {
            a[80 + i] = kShapeCells[i];
        }
    }
};
const CellTable s_cells;

} // namespace

// Records 0..127 take ids 200..327 of the main files, and records 128..223 take ids 0..95 of the
// overlays.
Fx3Def g_aFx3Defs[kFx3DDefCount];
// -1 marks an unset slot. All seven are spelled out because a missing initialiser would give 0,
// which the parser accepts as a texture number.
int32_t g_aFx3DAtlas[kFx3DAtlasSlots] = {-1, -1, -1, -1, -1, -1, -1};
bool g_bFx3DLoaded = false;
bool g_bSkillOverlayEnabled = true;
int32_t g_nLookFxLimit = 24;
int32_t g_nLiveLookFx = 0;
int32_t g_nLivePhysFx = 0;

const char* Fx3DCellName(int nCell) {
    return nCell >= 0 && nCell < kFx3DCellCount ? s_cells.a[nCell] : "";
}

// Returns 0 for null or an unknown name, which is also the slot of magic_01, so the result alone
// does not tell the two apart. Empty slots are passed over, so an empty name matches nothing.
int FindFx3DCell(const char* szName) {
    for (int c = 0; szName != nullptr && c < kFx3DCellCount; ++c) {
        if (s_cells.a[c][0] != '\0' && std::strcmp(s_cells.a[c], szName) == 0) {
            return c;
        }
    }
    return 0;
}

// A key given as 0 still counts as given: the default applies when the key was not set or the
// index is out of range.
float Fx3Layer::GetParam(int nIndex, float fDefault) const {
    return Has(nIndex) ? m_fParam[nIndex] : fDefault;
}

void Fx3Layer::SetParam(int nIndex, float fValue) {
    if (nIndex >= 0 && nIndex < kFx3DParamCount) {
        m_fParam[nIndex] = fValue;
        m_bHasParam[nIndex] = true;
    }
}

void ResetFx3Def(Fx3Def* pDef) {
    *pDef = Fx3Def{};
}

namespace {

// atoi without its undefined overflow: the leading number, clamped to the int range.
int32_t ReadInt(const char* sz) {
    errno = 0;
    const long long n = std::strtoll(sz, nullptr, 10);
    return int32_t(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
}

// Text without a number gives 0, but atof also accepts nan and inf, so code that needs a finite
// value must check for it, as the scale and limit tests do.
float ReadFloat(const char* sz) {
    return float(std::atof(sz));
}

// strtoul with base 16 as a 32-bit unsigned long reads it: an overflow answers all bits set, a minus sign
// negates modulo 2^32.
uint32_t ReadHex(const char* sz) {
    while (*sz == ' ' || *sz == '\t') {
        ++sz;
    }
    bool bNegative = false;
    if (*sz == '-' || *sz == '+') {
        bNegative = *sz == '-';
        ++sz;
    }
    errno = 0;
    const unsigned long long u = std::strtoull(sz, nullptr, 16);
    // Tested before the sign is applied, so an overflowing value gives all bits set with or
    // without a minus. In range, -1 becomes 0xFFFFFFFF and -10, which is hexadecimal 16, becomes
    // 0xFFFFFFF0.
    if (errno == ERANGE || u > 0xFFFFFFFFull) {
        return 0xFFFFFFFFu;
    }
    return bNegative ? uint32_t(0u - uint32_t(u)) : uint32_t(u);
}

bool EqualsNoCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) {
            return false;
        }
    }
    return *a == *b;
}

// Splits in place by writing terminators over the separators. The pointers aim into rLine, so they
// are good only until that string is resized, reassigned or destroyed.
void Tokenize(std::string& rLine, std::vector<char*>& rvTokens) {
    rvTokens.clear();
    char* p = rLine.data();
    while (*p != '\0') {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') {
            ++p;
        }
        if (*p == '\0') {
            break;
        }
        rvTokens.push_back(p);
        while (*p != '\0' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') {
            ++p;
        }
        if (*p != '\0') {
            *p++ = '\0';
        }
    }
}

// A count a layer asks for that no definition of the game comes near.
bool IsOverLimit(const Fx3Layer& rLayer) {
    auto Over = [&](int nIndex, int nLimit) {
        if (!rLayer.Has(nIndex)) {
            return false;
        }
        const float f = rLayer.m_fParam[nIndex];
        // NaN compares false with every limit, so it needs its own test; infinity is caught by the
        // comparison. The limit itself is allowed: n=4096 passes and n=4097 does not.
        return std::isnan(f) || f > float(nLimit);
    };
    return Over(kFxN, kFx3DMaxElements) || Over(kFxK, kFx3DMaxSheets) || Over(kFxSeg, kFx3DMaxSegments) ||
           Over(kFxStrands, kFx3DMaxStrands);
}

bool AtlasTextureExists(int nTexture) {
    if (g_pTextureManager == nullptr || nTexture < 0 || nTexture >= kEffectTextureCount) {
        return false;
    }
    const char* szPath = g_pTextureManager->m_aEffectEntries[nTexture].m_szPath;
    return szPath[0] != '\0' && plat::FileExists(szPath);
}

} // namespace

bool Fx3DTextureFileExists(int nTexture) {
    return AtlasTextureExists(nTexture);
}

// The callback gets a scratch string that is filled anew for each line, so it may edit the string
// but must not keep pointers into it. A last line without a newline is still delivered, and a
// newline at the very end adds no empty line.
void ForEachFx3DLine(const std::string& strText, size_t uMaxLine, const std::function<void(std::string&)>& fn) {
    size_t uPos = 0;
    std::string strLine;
    while (uPos < strText.size()) {
        size_t uEnd = strText.find('\n', uPos);
        if (uEnd == std::string::npos) {
            uEnd = strText.size();
        }
        // The tail of an over-long line is skipped, never read as a line of its own.
        strLine.assign(strText, uPos, std::min(uEnd - uPos, uMaxLine));
        uPos = uEnd + 1;
        const size_t uNul = strLine.find('\0');
        if (uNul != std::string::npos) {
            strLine.resize(uNul);
        }
        fn(strLine);
    }
}

bool ReadFx3DGameFile(const char* szPath, std::string* pstrText) {
    FILE* pFile = OpenGameFile(szPath, "rt");
    if (pFile == nullptr) {
        return false;
    }
    pstrText->clear();
    char aBuffer[4096];
    size_t uRead = 0;
    while ((uRead = std::fread(aBuffer, 1, sizeof(aBuffer), pFile)) > 0) {
        pstrText->append(aBuffer, uRead);
    }
    std::fclose(pFile);
    return true;
}

// Works as a small state machine: SKILL opens a record, and SOUND, SHAKE and L lines add to the
// open one or are ignored when none is open. ATLAS, ENABLE, MAX and a rejected SKILL close it,
// while unknown words leave it open. A later definition of an id replaces the earlier one whole,
// also across files. Records over the limits and a switched-off file are dealt with only after the
// last line.
void ParseFx3DText(const std::string& strText, const char* szPath, int nFirstId, int nBase, int nCount) {
    if (nBase < 0 || nCount <= 0 || nBase + nCount > kFx3DDefCount) {
        return;
    }
    Fx3Def* pCurrent = nullptr;
    bool bFileEnabled = true;
    std::vector<int> vDefined;
    std::set<int> setOverLimit;
    int nCurrentRecord = -1;
    const bool bMaster = szPath != nullptr && EqualsNoCase(szPath, "Effect\\skill_overlay.txt");
    std::vector<char*> vTokens;
    ForEachFx3DLine(strText, 1023, [&](std::string& rLine) {
        const size_t uHash = rLine.find('#');
        if (uHash != std::string::npos) {
            rLine.resize(uHash);
        }
        Tokenize(rLine, vTokens);
        if (vTokens.empty()) {
            return;
        }
        const char* szKey = vTokens[0];
        const size_t n = vTokens.size();
        if (std::strcmp(szKey, "ATLAS") == 0) {
            pCurrent = nullptr;
            if (n >= 3) {
                const int nSlot = ReadInt(vTokens[1]);
                const int nTexture = ReadInt(vTokens[2]);
                if (nSlot >= 0 && nSlot < kFx3DAtlasSlots && nTexture >= 0 && nTexture < 512 &&
                    AtlasTextureExists(nTexture)) {
                    g_aFx3DAtlas[nSlot] = nTexture;
                }
            }
        } else if (std::strcmp(szKey, "ENABLE") == 0) {
            pCurrent = nullptr;
            // In the master overlay file this sets the global flag. In any other file it speaks
            // for that file alone and is applied after the last line, so it may stand anywhere.
            if (n >= 2) {
                (bMaster ? g_bSkillOverlayEnabled : bFileEnabled) = ReadInt(vTokens[1]) != 0;
            }
        } else if (std::strcmp(szKey, "MAX") == 0) {
            pCurrent = nullptr;
            if (n >= 2) {
                g_nLookFxLimit = std::max(1, ReadInt(vTokens[1]));
            }
        } else if (std::strcmp(szKey, "SOUND") == 0) {
            if (pCurrent == nullptr || n < 2) {
                return;
            }
            const int nSound = ReadInt(vTokens[1]);
            // Slot 0 is filled first, so a taken slot 1 means both are taken and further SOUND
            // lines are ignored.
            if (nSound <= 0 || pCurrent->m_nSoundId[1] != 0) {
                return;
            }
            const int nSlot = pCurrent->m_nSoundId[0] == 0 ? 0 : 1;
            pCurrent->m_nSoundId[nSlot] = nSound;
            for (size_t i = 2; i < n; ++i) {
                if (std::strncmp(vTokens[i], "t=", 2) == 0) {
                    pCurrent->m_nSoundTime[nSlot] = std::max(0, ReadInt(vTokens[i] + 2));
                }
            }
        } else if (std::strcmp(szKey, "SHAKE") == 0) {
            if (pCurrent == nullptr) {
                return;
            }
            for (size_t i = 1; i < n; ++i) {
                if (std::strncmp(vTokens[i], "t=", 2) == 0) {
                    pCurrent->m_nShakeTime = std::max(0, ReadInt(vTokens[i] + 2));
                } else if (std::strncmp(vTokens[i], "level=", 6) == 0) {
                    pCurrent->m_nShakeLevel = std::clamp(ReadInt(vTokens[i] + 6), 0, 9);
                }
            }
        } else if (std::strcmp(szKey, "SKILL") == 0) {
            pCurrent = nullptr;
            if (n < 4) {
                return;
            }
            const int nId = ReadInt(vTokens[1]);
            if (nId < nFirstId || nId - nFirstId >= nCount) {
                return;
            }
            // With first id 200 and base 0, id 205 goes to record 5; with first id 0 and base 128,
            // id 5 goes to record 133.
            nCurrentRecord = nBase + nId - nFirstId;
            Fx3Def& rDef = g_aFx3Defs[nCurrentRecord];
            ResetFx3Def(&rDef);
            vDefined.push_back(nCurrentRecord);
            // The new definition starts from defaults, so an earlier one that broke the limits
            // must not get it dropped.
            setOverLimit.erase(nCurrentRecord);
            rDef.m_nDuration = std::max(100, ReadInt(vTokens[2]));
            rDef.m_nPlacement = ReadInt(vTokens[3]);
            const float fScale = n >= 5 ? ReadFloat(vTokens[4]) : 0.0f;
            // Zero, negative, NaN and infinite scales fall back to 1; NaN already fails the
            // comparison with 0.
            rDef.m_fScale = fScale > 0.0f && std::isfinite(fScale) ? fScale : 1.0f;
            pCurrent = &rDef;
        } else if (std::strcmp(szKey, "L") == 0) {
            if (pCurrent == nullptr || n < 2) {
                return;
            }
            int nKind = -1;
            for (int k = 0; k < kFx3DLayerKinds; ++k) {
                if (std::strcmp(vTokens[1], g_aszFx3DKindWords[k]) == 0) {
                    nKind = k;
                }
            }
            if (nKind < 0) {
                return;
            }
            Fx3Layer layer;
            layer.m_nKind = nKind;
            bool bValid = false;
            for (size_t i = 2; i < n; ++i) {
                char* szEq = std::strchr(vTokens[i], '=');
                if (szEq == nullptr) {
                    continue;
                }
                *szEq = '\0';
                const char* szName = vTokens[i];
                const char* szValue = szEq + 1;
                if (std::strcmp(szName, "cell") == 0) {
                    // A layer is kept only if a cell name was found. The search is done here
                    // because FindFx3DCell cannot report a miss.
                    for (int c = 0; c < kFx3DCellCount; ++c) {
                        if (s_cells.a[c][0] != '\0' && std::strcmp(s_cells.a[c], szValue) == 0) {
                            layer.m_nCell = c;
                            bValid = true;
                            break;
                        }
                    }
                } else if (std::strlen(szName) == 4 && std::strncmp(szName, "col", 3) == 0 && szName[3] >= '5' &&
                           szName[3] <= '8') {
                    layer.m_dwColorN[szName[3] - '5'] = ReadHex(szValue);
                    layer.m_bHasColorN[szName[3] - '5'] = true;
                } else if (std::strcmp(szName, "col") == 0) {
                    layer.m_dwColor = ReadHex(szValue);
                } else if (std::strcmp(szName, "shape") == 0) {
                    layer.m_bDiscShape = std::strcmp(szValue, "disc") == 0;
                } else {
                    // The index is used as the Fx3DParam value, so the key table must keep the
                    // order of the enum. The comparison respects case because r and R are
                    // different keys. Unknown keys are ignored.
                    for (int k = 0; k < kFx3DParamCount; ++k) {
                        if (std::strcmp(szName, g_aszFx3DParamKeys[k]) == 0) {
                            layer.SetParam(k, ReadFloat(szValue));
                            break;
                        }
                    }
                }
            }
            if (!bValid) {
                return;
            }
            // A 257th layer, or one count beyond its limit, condemns the whole record, which is
            // cleared after the last line; until then later lines may still add to it.
            if (IsOverLimit(layer) || pCurrent->m_vLayers.size() >= size_t(kFx3DMaxLayers)) {
                setOverLimit.insert(nCurrentRecord);
                return;
            }
            pCurrent->m_vLayers.push_back(layer);
        }
    });
    for (int nRecord : setOverLimit) {
        WriteLogLine("Effect definition %d in %s dropped: it asks for more than the effect limits\r\n",
                     nRecord - nBase + nFirstId, szPath != nullptr ? szPath : "");
        ResetFx3Def(&g_aFx3Defs[nRecord]);
    }
    if (!bFileEnabled) {
        for (int nRecord : vDefined) {
            if (setOverLimit.count(nRecord) == 0) {
                g_aFx3Defs[nRecord].m_bFileDisabled = true;
            }
        }
    }
}

void ParseFx3DFile(const char* szPath, int nFirstId, int nBase, int nCount) {
    std::string strText;
    if (szPath == nullptr || !ReadFx3DGameFile(szPath, &strText)) {
        return;
    }
    ParseFx3DText(strText, szPath, nFirstId, nBase, nCount);
}

// The first path is passed on even if that file does not exist, so a visitor must cope with that.
// The others are sorted because a directory search promises no order, and where two files define
// the same id the later one wins. The pointer given for a found file is valid only during the
// call.
void ListSkillOverlayFiles(const std::function<void(const char*)>& visitor) {
    visitor("Effect\\skill_overlay.txt");
    std::vector<plat::FindData> vFound;
    if (!plat::FindFiles("Effect\\skill_overlay_*.txt", vFound)) {
        return;
    }
    std::vector<std::string> vPaths;
    for (const plat::FindData& r : vFound) {
        if (!r.bDirectory) {
            vPaths.push_back("Effect\\" + r.strName);
        }
    }
    std::sort(vPaths.begin(), vPaths.end());
    for (const std::string& str : vPaths) {
        visitor(str.c_str());
    }
}

void ParseSkillOverlayFile(const char* szPath) {
    ParseFx3DFile(szPath, 0, 128, 96);
}

// Both ends are inclusive, and the range is cut to the table. A mask of 0x3 asks for slots 0 and
// 1; if either is -1, every record in the range becomes unusable. The flag does not follow later
// changes by itself, so this must run again after records or slots change.
void ComputeFx3DUsable(int nFirst, int nLast, uint32_t uAtlasMask) {
    bool bAtlas = true;
    for (int s = 0; s < kFx3DAtlasSlots; ++s) {
        if ((uAtlasMask >> s & 1u) != 0 && g_aFx3DAtlas[s] < 0) {
            bAtlas = false;
        }
    }
    for (int i = std::max(0, nFirst); i <= nLast && i < kFx3DDefCount; ++i) {
        g_aFx3Defs[i].m_bUsable = bAtlas && !g_aFx3Defs[i].m_vLayers.empty();
    }
}

void LoadFx3DDefinitions() {
    // Set first, so that a HasFx3DDef call during the load does not start another one. It stays
    // set when files are missing, so HasFx3DDef does not try them again until the flag is cleared.
    g_bFx3DLoaded = true;
    static const char* const kMainFiles[] = {
        "Effect\\skill4_fx3d.txt", "Effect\\mount10_fx3d.txt",    "Effect\\newmob_fx3d.txt",
        "Effect\\newmap_fx3d.txt", "Effect\\apt_circle_fx3d.txt", "Effect\\worldboss_fx3d.txt",
        "Effect\\doll_fx3d.txt",
    };
    // The seven files share one id range, so for an id defined twice the later file wins.
    for (const char* sz : kMainFiles) {
        ParseFx3DFile(sz, 200, 0, 128);
    }
    ListSkillOverlayFiles(ParseSkillOverlayFile);
    ComputeFx3DUsable(0, kFx3DDefCount - 1, 0x3u);
    LoadPhysFx();
}

bool HasFx3DDef(int nSkillId) {
    if (nSkillId < 200 || nSkillId > 327) {
        return false;
    }
    if (!g_bFx3DLoaded) {
        LoadFx3DDefinitions();
    }
    return g_aFx3Defs[nSkillId - 200].m_bUsable;
}
