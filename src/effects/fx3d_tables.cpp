// The physical hit, weapon and skill4 effect tables: readers and the effects they create or bind.
#include "effects/fx3d_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/reduced_effects.h"
#include "core/scene_interface.h"
#include "effects/fx3d_def.h"
#include "effects/fx3d_kinds.h"
#include "effects/fx3d_spawn.h"
#include "models/skinned_model.h"
#include "packs/settings.h"
#include "rules/float_rules.h"
#include "rules/item_defs.h"
#include "rules/map_attribute.h"

// Reads three text tables and turns them into effects: hit effects on a struck character, effects
// bound to a model's hand, and sprites for skills 200 to 247. SpawnPhysHitFx, AttachWeaponFx and
// FindSkill4Entry each load their table on first use. The loaded flag is raised before the file is
// read, so a missing file is tried once and the defaults stay in force until ResetFx3DTables.
// Effect ids in the first two tables run from 0 to 31 and count from a base slot in the shared
// definition array, 256 for hits and 224 for weapons; -1 stands for no effect.
bool g_bPhysFxEnabled = true;
int32_t g_nPhysFxLimit = 16;
float g_fPhysFxStackAlpha = 0.8f;
int32_t g_nPhysFxDelay = 250;
int32_t g_nPhysFxBowDelay = 300;
// Swing angle by motion index. A value of -9000 or less means the motion has no line of its own
// and takes g_fPhysSwingDefault.
float g_aPhysSwing[64];
float g_fPhysSwingDefault = 160.0f;
// The row is the slash kind 1..3, and row 0 is never filled. Column 0 serves close hits, column 1
// ranged ones.
int32_t g_aPhysSlashFx[4][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
int32_t g_aPhysElemFx[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
bool g_bPhysFxLoaded = false;

bool g_bWeaponFxEnabled = true;
int32_t g_nWeaponFxLimit = 30;
// Searched in file order, and the first range holding the item code wins, so narrow ranges have to
// be listed before wide ones that overlap them.
std::vector<WeaponFxRange> g_vWeaponFxItems;
std::vector<WeaponFxRange> g_vWeaponFxBursts;
int32_t g_nWeaponTrailTexture = 0;
uint32_t g_aWeaponTrailColors[5];
bool g_bWeaponFxLoaded = false;

// Indexed by skill id minus 200; an entry counts only once m_bPresent is set.
Skill4FxEntry g_aSkill4Fx[48];
bool g_bSkill4FxLoaded = false;

namespace {

constexpr uint32_t kDefaultTrailColors[5] = {0xFF8030, 0x3070FF, 0x40FF70, 0xC050FF, 0xFF3020};

// Runs the reset during static initialisation. Without it g_aPhysSwing would start as zeros, which
// read as a real swing of 0 and not as "unset".
struct TableDefaults {
    TableDefaults() { ResetFx3DTables(); }
};

// Each line of a table file, cut at '#', with its first word (at most 31 characters).
template <typename Fn> void ForEachTableLine(const std::string& strText, size_t uMaxLine, Fn fn) {
    ForEachFx3DLine(strText, uMaxLine, [&](std::string& rLine) {
        const size_t uHash = rLine.find('#');
        if (uHash != std::string::npos) {
            rLine.resize(uHash);
        }
        char szWord[32] = {};
        // A blank line, or one holding only a comment, has no word left after the cut and is
        // dropped here. The width 31 leaves room for the terminator in szWord.
        if (std::sscanf(rLine.c_str(), "%31s", szWord) != 1) {
            return;
        }
        fn(rLine.c_str(), szWord);
    });
}

const float* PositionOf(const KXObject* p) {
    return p->m_afPosition;
}

} // namespace

// The values repeat the initialisers at the top, so a changed default has to change in both
// places. Clearing the loaded flags makes the next use read the files again.
void ResetFx3DTables() {
    g_bPhysFxEnabled = true;
    g_nPhysFxLimit = 16;
    g_fPhysFxStackAlpha = 0.8f;
    g_nPhysFxDelay = 250;
    g_nPhysFxBowDelay = 300;
    std::fill(std::begin(g_aPhysSwing), std::end(g_aPhysSwing), -9999.0f);
    g_fPhysSwingDefault = 160.0f;
    for (auto& r : g_aPhysSlashFx) {
        r[0] = r[1] = -1;
    }
    std::fill(std::begin(g_aPhysElemFx), std::end(g_aPhysElemFx), -1);
    g_bPhysFxLoaded = false;
    g_bWeaponFxEnabled = true;
    g_nWeaponFxLimit = 30;
    g_vWeaponFxItems.clear();
    g_vWeaponFxBursts.clear();
    g_nWeaponTrailTexture = 0;
    std::copy(std::begin(kDefaultTrailColors), std::end(kDefaultTrailColors), g_aWeaponTrailColors);
    g_bWeaponFxLoaded = false;
    std::fill(std::begin(g_aSkill4Fx), std::end(g_aSkill4Fx), Skill4FxEntry{});
    g_bSkill4FxLoaded = false;
}

namespace {
// Must stay below the tables in this file: objects of one file are constructed in order, and the
// reset clears vectors that have to exist by then.
const TableDefaults s_defaults;
} // namespace

// A line takes effect only when its keyword matches and all its numbers parse; otherwise it falls
// through the chain and changes nothing. That also lets the definition lines of the same file pass
// unharmed. A repeated keyword overwrites the earlier value.
void ParsePhysFxSettings(const std::string& strText) {
    ForEachTableLine(strText, 511, [](const char* szLine, const char* szWord) {
        int a = 0, b = 0, c = 0;
        float f = 0.0f;
        if (std::strcmp(szWord, "PFX_ENABLE") == 0 && std::sscanf(szLine, "%*s %d", &a) == 1) {
            g_bPhysFxEnabled = a != 0;
        } else if (std::strcmp(szWord, "PFX_MAX") == 0 && std::sscanf(szLine, "%*s %d", &a) == 1) {
            g_nPhysFxLimit = std::max(1, a);
        } else if (std::strcmp(szWord, "STACK") == 0 && std::sscanf(szLine, "%*s %f", &f) == 1) {
            // NaN is caught first because std::clamp would hand it straight back. Other values are
            // held to 0.1..1, so 0.05 becomes 0.1.
            g_fPhysFxStackAlpha = std::isnan(f) ? 1.0f : std::clamp(f, 0.1f, 1.0f);
        } else if (std::strcmp(szWord, "DELAY") == 0 && std::sscanf(szLine, "%*s %d", &a) == 1) {
            g_nPhysFxDelay = std::max(0, a);
        } else if (std::strcmp(szWord, "DELAY_BOW") == 0 && std::sscanf(szLine, "%*s %d", &a) == 1) {
            g_nPhysFxBowDelay = std::max(0, a);
        } else if (std::strcmp(szWord, "SWING") == 0 && std::sscanf(szLine, "%*s %d %f", &a, &f) == 2) {
            // "SWING 5 90" sets motion 5 alone, while a negative index such as "SWING -1 140" sets
            // the default. An index of 64 or more is ignored.
            if (a >= 0 && a < 64) {
                g_aPhysSwing[a] = f;
            } else if (a < 0) {
                g_fPhysSwingDefault = f;
            }
        } else if (std::strcmp(szWord, "SLASH") == 0 && std::sscanf(szLine, "%*s %d %d %d", &a, &b, &c) == 3) {
            if (a >= 1 && a <= 3) {
                g_aPhysSlashFx[a][0] = b;
                g_aPhysSlashFx[a][1] = c;
            }
        } else if (std::strcmp(szWord, "ELEM") == 0 && std::sscanf(szLine, "%*s %d %d", &a, &b) == 2) {
            if (a >= 1 && a <= 7) {
                g_aPhysElemFx[a] = b;
            }
        }
    });
}

// Reads the file twice: once for the effect definitions, once for the settings lines. The usable
// flags are computed after the definitions are in, since SpawnPhysFx refuses a slot without one.
// The main definitions are not loaded here; SpawnPhysHitFx sees to that beforehand.
void LoadPhysFx() {
    g_bPhysFxLoaded = true;
    std::fill(std::begin(g_aPhysSwing), std::end(g_aPhysSwing), -9999.0f);
    ParseFx3DFile("Effect\\phys_fx.txt", 0, 256, 32);
    ComputeFx3DUsable(256, 287, 0xBu);
    std::string strText;
    if (ReadFx3DGameFile("Effect\\phys_fx.txt", &strText)) {
        ParsePhysFxSettings(strText);
    }
}

// Places one hit effect at the target and hands it to the current effect group. Returns null when
// the id is -1 or out of range, its definition is unusable, the live limit is reached, or a
// character or the group is absent.
KXEffectFx3D* SpawnPhysFx(int nId, KXHuman* pAttacker, KXHuman* pTarget, float fAlpha, float fSwing, int nDelay) {
    TreeNode* pGroup = CurrentEffectGroup();
    // The id range has to be tested before the array access in the same condition. Id 5 looks at
    // slot 261.
    if (nId < 0 || nId > 31 || !g_aFx3Defs[256 + nId].m_bUsable || g_nLivePhysFx >= g_nPhysFxLimit ||
        pGroup == nullptr || pTarget == nullptr || pAttacker == nullptr) {
        return nullptr;
    }
    const float* t = PositionOf(pTarget);
    const float* a = PositionOf(pAttacker);
    auto* pNode = new KXEffectFx3D(256 + nId, Fx3DServerId(pTarget), t[0], t[1], t[2], 1.0f, 0);
    // Points from the attacker to the target. An attacker at (0,0,0) and a target at (3,0,4) give
    // length 5 and direction (0.6, 0, 0.8).
    const Vector3 d{t[0] - a[0], t[1] - a[1], t[2] - a[2]};
    const float fLength = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Two characters on the same spot would divide by nearly zero, so the node then keeps the
    // direction it was built with.
    if (fLength > 0.01f) {
        pNode->m_vStreakDirection = Vector3{d.x / fLength, d.y / fLength, d.z / fLength};
    }
    pNode->m_fTrailLength = fLength;
    pNode->m_fAlphaScale = fAlpha;
    pNode->m_fSwingAngle = fSwing;
    // A show time of 0 means no delay was asked for; otherwise it is a point on the game clock.
    pNode->m_dwShowTime = nDelay != 0 ? GetGameTimeNow() + uint32_t(nDelay) : 0u;
    pGroup->AddChild(pNode);
    return pNode;
}

// Turns one hit into at most two effects, a slash and an element look. Each goes through
// SpawnPhysFx on its own, so close to the live limit the slash may appear without the element.
void SpawnPhysHitFx(KXHuman* pAttacker, KXHuman* pTarget, int nSlashKind, int nElementKind, int nMotionIndex,
                    bool bRanged) {
    if (pAttacker == nullptr || pTarget == nullptr || pAttacker == pTarget || g_pCurrentScene == nullptr ||
        g_bReducedEffects == 1 || (nSlashKind == 0 && nElementKind == 0) || IsObjectFx3DSkipped(pAttacker)) {
        return;
    }
    if (!g_bFx3DLoaded) {
        LoadFx3DDefinitions();
    }
    if (!g_bPhysFxLoaded) {
        LoadPhysFx();
    }
    // Can be tested only after loading, because PFX_ENABLE comes from the file.
    if (!g_bPhysFxEnabled) {
        return;
    }
    // Hits on targets more than 20 grid cells from the player's own character are skipped. Without
    // an own character there is no distance limit.
    if (const KXHuman* pOwn = g_pCurrentScene->GetOwnCharacter()) {
        if (GetGridDistance(TruncToInt(pOwn->m_afPosition[0]), TruncToInt(pOwn->m_afPosition[2]),
                            TruncToInt(pTarget->m_afPosition[0]), TruncToInt(pTarget->m_afPosition[2])) > 20) {
            return;
        }
    }
    const bool bSlash = nSlashKind >= 1 && nSlashKind <= 3;
    const bool bElement = nElementKind >= 1 && nElementKind <= 7;
    // When both kinds are given the two effects overlap, so each is drawn fainter: 0.8 by default,
    // against 1.0 for a single one.
    const float fAlpha = nSlashKind != 0 && nElementKind != 0 ? g_fPhysFxStackAlpha : 1.0f;
    // Motion 70 lies outside the table and gets the default, 160 unless a SWING line changed it.
    const float fSwing = nMotionIndex >= 0 && nMotionIndex < 64 && g_aPhysSwing[nMotionIndex] > -9000.0f
                             ? g_aPhysSwing[nMotionIndex]
                             : g_fPhysSwingDefault;
    const int nDelay = bRanged ? g_nPhysFxBowDelay : g_nPhysFxDelay;
    if (bSlash) {
        SpawnPhysFx(g_aPhysSlashFx[nSlashKind][bRanged ? 1 : 0], pAttacker, pTarget, fAlpha, fSwing, nDelay);
    }
    if (bElement) {
        SpawnPhysFx(g_aPhysElemFx[nElementKind], pAttacker, pTarget, fAlpha, fSwing, nDelay);
    }
}

// ITEM and BURST lines are appended to their lists, so parsing a text twice without a reset
// doubles the entries. The remaining keywords overwrite.
void ParseWeaponFxSettings(const std::string& strText) {
    ForEachTableLine(strText, 511, [](const char* szLine, const char* szWord) {
        int a = 0, b = 0, c = 0, d = -1;
        const bool bItem = std::strcmp(szWord, "ITEM") == 0;
        if (bItem || std::strcmp(szWord, "BURST") == 0) {
            const int nRead = std::sscanf(szLine, "%*s %d %d %d %d", &a, &b, &c, &d);
            if (nRead >= 3) {
                // Ids outside -1..31 become -1, so "ITEM 100 199 5 40" keeps 5 as the first effect
                // and gets no second one.
                auto Id = [](int n) { return n >= -1 && n <= 31 ? n : -1; };
                (bItem ? g_vWeaponFxItems : g_vWeaponFxBursts)
                    .push_back(WeaponFxRange{a, b, Id(c), nRead >= 4 ? Id(d) : -1});
                return;
            }
        }
        unsigned au[5] = {};
        if (std::strcmp(szWord, "TRAIL") == 0) {
            const int nRead = std::sscanf(szLine, "%*s %d %x %x %x %x %x", &a, &au[0], &au[1], &au[2], &au[3], &au[4]);
            if (nRead >= 1) {
                // A bad or absent texture leaves the old one in place, but the colours on the same
                // line are still taken.
                if (a >= 1 && a <= 511 && Fx3DTextureFileExists(a)) {
                    g_nWeaponTrailTexture = a;
                }
                // nRead counts the texture number too, hence the i + 1. "TRAIL 12 FF0000 00FF00"
                // reads 3 values and replaces colours 0 and 1; the other three stay. The mask
                // drops anything above 24 bits.
                for (int i = 0; i + 1 < nRead && i < 5; ++i) {
                    g_aWeaponTrailColors[i] = au[i] & 0xFFFFFFu;
                }
                return;
            }
        }
        if (std::strcmp(szWord, "WFX_ENABLE") == 0 && std::sscanf(szLine, "%*s %d", &a) == 1) {
            g_bWeaponFxEnabled = a != 0;
        } else if (std::strcmp(szWord, "WFX_MAX") == 0 && std::sscanf(szLine, "%*s %d", &a) == 1) {
            g_nWeaponFxLimit = std::max(1, a);
        }
    });
}

void LoadWeaponFx() {
    g_bWeaponFxLoaded = true;
    if (!g_bFx3DLoaded) {
        LoadFx3DDefinitions();
    }
    ParseFx3DFile("Effect\\weapon_fx.txt", 0, 224, 32);
    ComputeFx3DUsable(224, 255, 0x7u);
    std::string strText;
    if (!ReadFx3DGameFile("Effect\\weapon_fx.txt", &strText)) {
        return;
    }
    ParseWeaponFxSettings(strText);
    // Has to follow the parse, so that a positive user setting wins over WFX_MAX from the file.
    // Zero or less keeps the file's limit.
    if (GetSettings().m_nWeaponFxMax > 0) {
        g_nWeaponFxLimit = GetSettings().m_nWeaponFxMax;
    }
}

// Both bounds are inclusive. The result points into the vector and is valid only until the list is
// changed or cleared.
const WeaponFxRange* FindWeaponFxRange(int nItemCode, const std::vector<WeaponFxRange>& vList) {
    for (const WeaponFxRange& r : vList) {
        if (r.nLowest <= nItemCode && nItemCode <= r.nHighest) {
            return &r;
        }
    }
    return nullptr;
}

// Brings one hand's effect in line with the item held. An item code of 0, or one that no ITEM
// range covers, removes the old effect and creates none.
void AttachWeaponFx(KXHuman* pCharacter, int nHand, int nItemCode) {
    if (pCharacter == nullptr || pCharacter->m_pSkinnedModel == nullptr || nHand < 0 || nHand > 1 ||
        CurrentEffectGroup() == nullptr) {
        return;
    }
    if (!g_bWeaponFxLoaded) {
        LoadWeaponFx();
    }
    SkinnedModel* pModel = pCharacter->m_pSkinnedModel;
    const WeaponFxRange* pRange =
        nItemCode >= 1 && nItemCode <= 9999 ? FindWeaponFxRange(nItemCode, g_vWeaponFxItems) : nullptr;
    // The item definition is looked up only after a range matched, which also proves the code lies
    // in 1..9999.
    const int nAppearance = pRange != nullptr ? GetItemDef(nItemCode).m_nAppearance : 0;
    const WeaponFxRange* pBurst = pRange != nullptr ? FindWeaponFxRange(nItemCode, g_vWeaponFxBursts) : nullptr;
    const int nBurst = pBurst != nullptr ? pBurst->nFirstId : -1;
    KXEffectWeaponFx* pOld = pModel->m_apWeaponFx[nHand];
    // Nothing that shapes the effect has changed, so the running one is kept and repeated calls do
    // not restart it. The owner id is compared as well, since the effect stores it.
    if (pOld != nullptr && pRange != nullptr && pOld->m_nAuraFx[0] == pRange->nFirstId &&
        pOld->m_nAuraFx[1] == pRange->nSecondId && pOld->m_nBurstFx == nBurst && pOld->m_nColorSet == nAppearance &&
        pOld->m_nOwnerId == Fx3DServerId(pCharacter)) {
        return;
    }
    if (pOld != nullptr) {
        // Both links are cut before disposal, so neither the model nor the old effect can reach
        // the other afterwards.
        pModel->m_apWeaponFx[nHand] = nullptr;
        pOld->m_pModel = nullptr;
        // An effect without a parent has no tree to remove it and is deleted at once. One still in
        // the tree is only marked dead, because deleting it would leave its parent with a dangling
        // child.
        if (pOld->GetParent() == nullptr) {
            delete pOld;
        } else {
            MarkEffectDead(pOld);
        }
    }
    KXEffectWeaponFx* pNew = nullptr;
    if (pRange != nullptr) {
        pNew = new KXEffectWeaponFx(pRange->nFirstId, pRange->nSecondId, nBurst, nAppearance, Fx3DServerId(pCharacter),
                                    pModel, nHand);
        CurrentEffectGroup()->AddChild(pNew);
        pModel->m_apWeaponFx[nHand] = pNew;
    }
    // Also called with null when the hand has lost its effect, so the trail follows that change
    // too.
    BindWeaponTrail(pModel, nHand, pNew);
}

void ParseSkill4FxText(const std::string& strText) {
    ForEachFx3DLine(strText, 255, [](std::string& rLine) {
        int nSkill = 0, nTexture = 0, nFrames = 0, nGrid = 0, nPlacement = 0, nDuration = 0, nCount = 1;
        float fSize = 0.0f, fHeight = 0.0f;
        const int nRead = std::sscanf(rLine.c_str(), "%d %d %d %d %d %f %f %d %d", &nSkill, &nTexture, &nFrames, &nGrid,
                                      &nPlacement, &fSize, &fHeight, &nDuration, &nCount);
        // The first eight numbers are required and the ninth, the sprite count, is optional. A
        // line of words or comments fails at the first number and is skipped. A later line for the
        // same skill overwrites the earlier one.
        if (nRead < 8 || nSkill < 200 || nSkill > 247 || nTexture < 0 || nTexture > 511 ||
            !Fx3DTextureFileExists(nTexture)) {
            return;
        }
        Skill4FxEntry& r = g_aSkill4Fx[nSkill - 200];
        r.m_nTexture = nTexture;
        r.m_nFrameCount = nFrames;
        r.m_nGridSize = nGrid;
        r.m_nPlacement = nPlacement;
        // Durations below 100 are raised to 100, and a count of 9 becomes 4.
        r.m_nDuration = std::max(100, nDuration);
        r.m_nCount = nRead >= 9 ? std::clamp(nCount, 1, 4) : 1;
        r.m_fSize = fSize;
        r.m_fHeight = fHeight;
        r.m_bPresent = true;
    });
}

void LoadSkill4Fx() {
    g_bSkill4FxLoaded = true;
    std::string strText;
    if (ReadFx3DGameFile("Effect\\skill4_fx.txt", &strText)) {
        ParseSkill4FxText(strText);
    }
}

const Skill4FxEntry* FindSkill4Entry(int nSkillId) {
    if (nSkillId < 200 || nSkillId > 247) {
        return nullptr;
    }
    if (!g_bSkill4FxLoaded) {
        LoadSkill4Fx();
    }
    const Skill4FxEntry& r = g_aSkill4Fx[nSkillId - 200];
    return r.m_bPresent ? &r : nullptr;
}

// Creates m_nCount sprites with identical values, tied to the target if there is one, else
// standing at the point x, z. The entry's m_nPlacement is not consulted, so the caller decides by
// passing a target or null.
void SpawnSkill4Sprites(const Skill4FxEntry& rEntry, KXHuman* pTarget, float x, float z, float fHeight) {
    for (int i = 0; i < rEntry.m_nCount; ++i) {
        TreeNode* pGroup = CurrentEffectGroup();
        if (pGroup == nullptr) {
            return;
        }
        auto* pSprite = new KXEffectSprite(rEntry.m_nTexture, rEntry.m_nDuration, rEntry.m_fSize, rEntry.m_nFrameCount,
                                           rEntry.m_nGridSize);
        // Positions get half the size added and the lift has it taken off. With size 4, height 3
        // and a target at y 10, the position is y 12 and the lift 1.
        pSprite->m_fLift = rEntry.m_fHeight - rEntry.m_fSize / 2.0f;
        if (pTarget != nullptr) {
            pSprite->m_pLink = pTarget;
            const float* p = PositionOf(pTarget);
            pSprite->m_vPosition = Vector3{p[0], p[1] + rEntry.m_fSize / 2.0f, p[2]};
        } else {
            float fY = fHeight;
            // A height below -999 means the caller has none. The cell height, stored in tenths, is
            // used in its place: 25 gives 2.5. Without a scene it is 0.
            if (fY < -999.0f) {
                fY = g_pCurrentScene != nullptr ? float(g_pCurrentScene->GetCellHeight(x, z)) * 0.1f : 0.0f;
            }
            pSprite->m_vPosition = Vector3{x, fY + rEntry.m_fSize / 2.0f, z};
        }
        pGroup->AddChild(pSprite);
    }
}
