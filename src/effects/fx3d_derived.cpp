// The overlay signature and reload, the derived copies of the definitions (looping, tinted, split into
// burst and aura) and the definition sounds.
#include <cmath>
#include <map>
#include <utility>

#include "core/game_clock.h"
#include "core/sound_manager.h"
#include "effects/fx3d_def.h"
#include "effects/fx3d_tables.h"
#include "platform/base/file.h"

namespace {

struct CachedDef {
    Fx3DefPtr pDef;
    uint32_t uSignature = 0;
    bool bMade = false;
};

// Holding pBase keeps that object alive, so its address cannot be reused by a newer one and
// comparing pointers is enough to see whether pCopy is still current.
struct TintEntry {
    Fx3DefPtr pBase;
    Fx3DefPtr pCopy;
};

// Keeping the caches and timers in one object lets ResetFx3DDefinitions clear them with a single
// assignment. aLooping is indexed by skill id minus 200, the burst and aura arrays by record minus
// 128.
struct DerivedState {
    CachedDef aLooping[128];
    Fx3DefPtr aBurst[96];
    Fx3DefPtr aAura[96];
    uint32_t auSplitSignature[96] = {};
    bool abSplitMade[96] = {};
    std::map<int, TintEntry> mapTints;
    std::map<int, uint32_t> mapSoundTimes;
    bool bSignatureMade = false;
    uint32_t uSignature = 0;
    uint32_t uSignatureTime = 0;
    bool bReloadChecked = false;
    uint32_t uReloadCheckTime = 0;
    uint64_t uRememberedSignature = ~0ull;
};

DerivedState& State() {
    static DerivedState s_state;
    return s_state;
}

// The kFxD value stays above the 3600000 duration that both callers give their copy.
void SetLongLived(Fx3Layer& rLayer) {
    rLayer.SetParam(kFxT, 0.0f);
    rLayer.SetParam(kFxD, 4000000.0f);
    rLayer.SetParam(kFxFi, 0.000075f);
    rLayer.SetParam(kFxFo, 0.0f);
}

Fx3DPlayer s_pfnPlayer = PlaySoundById;

} // namespace

Fx3DPlayer SetFx3DSoundPlayer(Fx3DPlayer pfn) {
    Fx3DPlayer pOld = s_pfnPlayer;
    s_pfnPlayer = pfn != nullptr ? pfn : PlaySoundById;
    return pOld;
}

// Mixes time and size of each file in list order, then adds the file count. Files whose size or
// time cannot be read are left out, so no files give 0. One file with time 100 and size 20 gives
// 120 * 64 + 1 = 7681.
uint64_t ComputeOverlaySignature() {
    uint64_t uSum = 0;
    uint64_t uCount = 0;
    ListSkillOverlayFiles([&](const char* szPath) {
        int64_t nTime = 0;
        const int64_t nSize = plat::GetFileSize(szPath);
        if (nSize < 0 || !plat::GetLastWriteTime(szPath, nTime)) {
            return;
        }
        uSum = uSum * 31u + uint64_t(nTime) + uint64_t(nSize);
        ++uCount;
    });
    return uSum * 64u + uCount;
}

uint32_t GetOverlaySignature() {
    DerivedState& s = State();
    const uint32_t uNow = GetGameTimeNow();
    // The unsigned difference stays right when the clock wraps: 5 - 0xFFFFFF00 is 261.
    if (!s.bSignatureMade || uNow - s.uSignatureTime >= 1000u) {
        s.uSignature = uint32_t(ComputeOverlaySignature());
        s.uSignatureTime = uNow;
        s.bSignatureMade = true;
    }
    return s.uSignature;
}

void CheckSkillOverlayReload() {
    DerivedState& s = State();
    const uint32_t uNow = GetGameTimeNow();
    if (s.bReloadChecked && uNow - s.uReloadCheckTime < 1000u) {
        return;
    }
    s.bReloadChecked = true;
    s.uReloadCheckTime = uNow;
    const uint64_t uValue = ComputeOverlaySignature();
    // All bits set means nothing is remembered yet, so the first check only takes a baseline and
    // reloads nothing.
    if (s.uRememberedSignature == ~0ull) {
        s.uRememberedSignature = uValue;
        return;
    }
    if (uValue == s.uRememberedSignature) {
        return;
    }
    s.uRememberedSignature = uValue;
    // Parsing touches only what the files mention, so the range and both settings go back to
    // defaults first; otherwise removed definitions, ENABLE and MAX lines would stay in force.
    for (int i = 128; i < 224; ++i) {
        ResetFx3Def(&g_aFx3Defs[i]);
    }
    g_bSkillOverlayEnabled = true;
    g_nLookFxLimit = 24;
    ListSkillOverlayFiles(ParseSkillOverlayFile);
    ComputeFx3DUsable(128, 223, 0x3u);
}

// The copy is shared by all callers until the overlay signature changes, so none of them may alter
// it. Holders of an older copy keep it alive.
Fx3DefPtr GetLoopingFx3DDef(int nSkillId) {
    if (nSkillId < 200 || nSkillId > 327 || !HasFx3DDef(nSkillId)) {
        return {};
    }
    CachedDef& rSlot = State().aLooping[nSkillId - 200];
    const uint32_t uSignature = GetOverlaySignature();
    if (rSlot.bMade && rSlot.pDef && rSlot.uSignature == uSignature) {
        return rSlot.pDef;
    }
    auto pCopy = std::make_shared<Fx3Def>(g_aFx3Defs[nSkillId - 200]);
    pCopy->m_nShakeLevel = 0;
    pCopy->m_nDuration = 3600000;
    for (Fx3Layer& rLayer : pCopy->m_vLayers) {
        SetLongLived(rLayer);
    }
    rSlot.pDef = pCopy;
    rSlot.uSignature = uSignature;
    rSlot.bMade = true;
    return pCopy;
}

// Moves the hue and keeps the largest and smallest channel values. 0xFFFF0000 turned by 120 goes
// from sector 0 to 2 with x at 0, which gives 0xFF00FF00. Greys have no hue and come back
// unchanged.
uint32_t RotateFx3DHue(uint32_t dwArgb, int nHue) {
    const double r = double(dwArgb >> 16 & 0xFF) / 255.0;
    const double g = double(dwArgb >> 8 & 0xFF) / 255.0;
    const double b = double(dwArgb & 0xFF) / 255.0;
    const double dMax = std::max({r, g, b});
    const double dMin = std::min({r, g, b});
    const double c = dMax - dMin;
    if (c < 0.0001) {
        return dwArgb;
    }
    double h = 0.0;
    if (dMax == r) {
        h = std::fmod((g - b) / c + 6.0, 6.0);
    } else if (dMax == g) {
        h = (b - r) / c + 2.0;
    } else {
        h = (r - g) / c + 4.0;
    }
    const double hn = std::fmod(60.0 * h + double(nHue) + 720.0, 360.0) / 60.0;
    const double x = c * (1.0 - std::fabs(std::fmod(hn, 2.0) - 1.0));
    double ro = 0.0, go = 0.0, bo = 0.0;
    switch (std::min(5, int(hn))) {
    case 0:
        ro = c, go = x;
        break;
    case 1:
        ro = x, go = c;
        break;
    case 2:
        go = c, bo = x;
        break;
    case 3:
        go = x, bo = c;
        break;
    case 4:
        ro = x, bo = c;
        break;
    default:
        ro = c, bo = x;
        break;
    }
    const double m = dMax - c;
    auto Channel = [&](double v) { return std::min(255u, uint32_t((v + m) * 255.0 + 0.5)); };
    return (dwArgb & 0xFF000000u) | Channel(ro) << 16 | Channel(go) << 8 | Channel(bo);
}

Fx3DefPtr GetTintedFx3DDef(int nSkillId, int nHue) {
    // -30 becomes 330 and 390 becomes 30, so equal turns share one entry, and a value below 360
    // keeps the map key unique.
    const int nTurn = ((nHue % 360) + 360) % 360;
    Fx3DefPtr pBase = GetLoopingFx3DDef(nSkillId);
    if (!pBase || nTurn == 0) {
        return pBase;
    }
    TintEntry& rEntry = State().mapTints[nSkillId * 360 + nTurn];
    if (rEntry.pBase == pBase && rEntry.pCopy) {
        return rEntry.pCopy;
    }
    auto pCopy = std::make_shared<Fx3Def>(*pBase);
    for (Fx3Layer& rLayer : pCopy->m_vLayers) {
        rLayer.m_dwColor = RotateFx3DHue(rLayer.m_dwColor, nTurn);
    }
    rEntry = TintEntry{pBase, pCopy};
    return pCopy;
}

void SplitLookFx3DDef(int nLookIndex) {
    if (nLookIndex < 0 || nLookIndex >= 96) {
        return;
    }
    DerivedState& s = State();
    const uint32_t uSignature = GetOverlaySignature();
    // When neither copy exists the split is tried again on each call, so a record that becomes
    // usable later is picked up under the same signature.
    if (s.abSplitMade[nLookIndex] && s.auSplitSignature[nLookIndex] == uSignature &&
        (s.aBurst[nLookIndex] || s.aAura[nLookIndex])) {
        return;
    }
    s.aBurst[nLookIndex].reset();
    s.aAura[nLookIndex].reset();
    s.auSplitSignature[nLookIndex] = uSignature;
    s.abSplitMade[nLookIndex] = true;
    const Fx3Def& rSource = g_aFx3Defs[128 + nLookIndex];
    if (!rSource.m_bUsable) {
        return;
    }
    auto pBurst = std::make_shared<Fx3Def>(rSource);
    pBurst->m_vLayers.clear();
    auto pAura = std::make_shared<Fx3Def>(*pBurst);
    pAura->m_nShakeLevel = 0;
    for (const Fx3Layer& rLayer : rSource.m_vLayers) {
        // A layer without the key counts as 1000 and goes to the burst; 3000 is the first value
        // that goes to the aura.
        if (rLayer.GetParam(kFxD, 1000.0f) >= 3000.0f) {
            Fx3Layer copy = rLayer;
            SetLongLived(copy);
            copy.SetParam(kFxGrow, 0.00001f);
            pAura->m_vLayers.push_back(copy);
        } else {
            pBurst->m_vLayers.push_back(rLayer);
        }
    }
    pAura->m_nDuration = 3600000;
    s.aBurst[nLookIndex] = pBurst;
    if (!pAura->m_vLayers.empty()) {
        s.aAura[nLookIndex] = pAura;
    }
}

// Takes a record number, 128..223, while the aura getter takes the look index and does no split of
// its own. Call this or SplitLookFx3DDef first to get a current aura.
Fx3DefPtr GetLookBurstFx3DDef(int nRecord) {
    if (nRecord < 128 || nRecord > 223) {
        return {};
    }
    SplitLookFx3DDef(nRecord - 128);
    return State().aBurst[nRecord - 128];
}

Fx3DefPtr GetLookAuraFx3DDef(int nLookIndex) {
    return nLookIndex >= 0 && nLookIndex < 96 ? State().aAura[nLookIndex] : Fx3DefPtr{};
}

void PlayFx3DSounds(const Fx3Def& rDef, float fElapsed, uint8_t& rbyPlayed) {
    for (int i = 0; i < 2; ++i) {
        const uint8_t byBit = uint8_t(1u << i);
        if (rDef.m_nSoundId[i] == 0 || (rbyPlayed & byBit) != 0 || float(rDef.m_nSoundTime[i]) > fElapsed) {
            continue;
        }
        // Marked before the 150 ms test, so a sound held back because another effect has just
        // played it is skipped for good, not delayed.
        rbyPlayed |= byBit;
        const uint32_t uNow = GetGameTimeNow();
        auto& rTimes = State().mapSoundTimes;
        auto it = rTimes.find(rDef.m_nSoundId[i]);
        if (it != rTimes.end() && uNow - it->second < 150u) {
            continue;
        }
        rTimes[rDef.m_nSoundId[i]] = uNow;
        s_pfnPlayer(rDef.m_nSoundId[i], 0, 0);
    }
}

void ResetFx3DDefinitions() {
    for (Fx3Def& r : g_aFx3Defs) {
        ResetFx3Def(&r);
    }
    for (int32_t& r : g_aFx3DAtlas) {
        r = -1;
    }
    g_bFx3DLoaded = false;
    g_bSkillOverlayEnabled = true;
    g_nLookFxLimit = 24;
    // Copies already handed out live on with their holders. The sound player set by
    // SetFx3DSoundPlayer is outside this state and stays in place.
    State() = DerivedState{};
    ResetFx3DTables();
}
