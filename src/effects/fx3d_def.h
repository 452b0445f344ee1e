// Text-defined effects: the definition record and its layers, the program-wide definition table with its
// atlas slots and flags, the definition file reader, the overlay files with their signature and reload,
// and the derived copies (looping, tinted, split into burst and aura) with the definition sounds.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

constexpr int kFx3DParamCount = 53;
constexpr int kFx3DCellCount = 208;
constexpr int kFx3DDefCount = 288;
constexpr int kFx3DAtlasSlots = 7;
constexpr int kFx3DLayerKinds = 9;

// Layer kinds.
enum Fx3DKind : int32_t {
    kFx3DDisc = 0,
    kFx3DSprite = 1,
    kFx3DCyl = 2,
    kFx3DCross = 3,
    kFx3DBeam = 4,
    kFx3DHelix = 5,
    kFx3DSphere = 6,
    kFx3DPart = 7,
    kFx3DStreak = 8,
};

// Indexes of the numeric layer keys.
enum Fx3DParam : int32_t {
    kFxT,
    kFxD,
    kFxFi,
    kFxFo,
    kFxR0,
    kFxR1,
    kFxY,
    kFxY1,
    kFxMove,
    kFxSpin,
    kFxRot,
    kFxGrow,
    kFxH0,
    kFxH1,
    kFxTop,
    kFxRep,
    kFxSeg,
    kFxN,
    kFxK,
    kFxBigR,
    kFxW,
    kFxTilt,
    kFxStagger,
    kFxSeed,
    kFxH,
    kFxR,
    kFxTurns,
    kFxStrands,
    kFxShrink,
    kFxHalf,
    kFxLife,
    kFxSpread,
    kFxVy,
    kFxVo,
    kFxG,
    kFxS0,
    kFxS1,
    kFxStretch,
    kFxYr,
    kFxX,
    kFxZ,
    kFxBone,
    kFxSwing,
    kFxTrail,
    kFxOx,
    kFxOz,
    kFxPitch,
    kFxRoll,
    kFxPrec,
    kFxOrb,
    kFxOrbSpd,
    kFxOrbPh,
    kFxPulse,
};

// Limits on what one definition may ask for, far above anything the game's files use; a definition that
// goes beyond them is dropped whole with one log line.
constexpr int kFx3DMaxLayers = 256;
constexpr int kFx3DMaxElements = 4096; // "n" of CROSS, BEAM and PART
constexpr int kFx3DMaxSheets = 64;     // "k"
constexpr int kFx3DMaxSegments = 1024; // "seg"
constexpr int kFx3DMaxStrands = 64;    // "strands"
// Quads one node may hold in one build; the rest of the frame's geometry is not built.
constexpr int kFx3DMaxNodeVertices = 6 * 65536;
// Steps one node may take in one build (quads tried, elements that are not yet shown): a file that asks
// for millions of invisible blades costs no more than one that fills the vertex cap.
constexpr int kFx3DMaxNodeWork = 2 * 65536;

struct Fx3Layer {
    int32_t m_nKind = 0;
    int32_t m_nCell = 0;
    uint32_t m_dwColor = 0xFFFFFFFFu;
    bool m_bDiscShape = false;
    float m_fParam[kFx3DParamCount] = {};
    bool m_bHasParam[kFx3DParamCount] = {};
    uint32_t m_dwColorN[4] = {};
    bool m_bHasColorN[4] = {};

    float GetParam(int nIndex, float fDefault) const;
    void SetParam(int nIndex, float fValue);
    bool Has(int nIndex) const { return nIndex >= 0 && nIndex < kFx3DParamCount && m_bHasParam[nIndex]; }
};

struct Fx3Def {
    bool m_bUsable = false;
    int32_t m_nDuration = 1000;
    int32_t m_nPlacement = 0;
    float m_fScale = 1.0f;
    std::vector<Fx3Layer> m_vLayers;
    int32_t m_nShakeTime = 0;
    int32_t m_nShakeLevel = 0;
    bool m_bFileDisabled = false;
    int32_t m_nSoundId[2] = {};
    int32_t m_nSoundTime[2] = {};
};
using Fx3DefPtr = std::shared_ptr<Fx3Def>;

// Key names by index and kind words by kind.
extern const char* const g_aszFx3DParamKeys[kFx3DParamCount];
extern const char* const g_aszFx3DKindWords[kFx3DLayerKinds];
// The name of a slot of the 208-slot cell table ("" for an empty slot or outside it), and the first slot of
// a name (0 when none).
// test seam: tests look at what it holds
const char* Fx3DCellName(int nCell);
int FindFx3DCell(const char* szName);

extern Fx3Def g_aFx3Defs[kFx3DDefCount];
extern int32_t g_aFx3DAtlas[kFx3DAtlasSlots];
extern bool g_bFx3DLoaded;
extern bool g_bSkillOverlayEnabled;
extern int32_t g_nLookFxLimit;
extern int32_t g_nLiveLookFx;
extern int32_t g_nLivePhysFx;

// Reads the seven main files, the overlays and the physical table into the definition table.
void LoadFx3DDefinitions();
// Reads one definition file into records nBase .. nBase + nCount - 1 (ids nFirstId .. nFirstId + nCount - 1).
void ParseFx3DFile(const char* szPath, int nFirstId, int nBase, int nCount);
// The same on text in memory (the file reader's body).
void ParseFx3DText(const std::string& strText, const char* szPath, int nFirstId, int nBase, int nCount);
// "Effect\skill_overlay.txt", then "Effect\skill_overlay_*.txt" found on disk in ascending byte order.
void ListSkillOverlayFiles(const std::function<void(const char*)>& visitor);
void ParseSkillOverlayFile(const char* szPath);
// Usable = has a layer and every atlas slot of the mask is set (bit n: slot n).
void ComputeFx3DUsable(int nFirst, int nLast, uint32_t uAtlasMask);
// Resets a record to its defaults.
void ResetFx3Def(Fx3Def* pDef);
bool HasFx3DDef(int nSkillId);

uint64_t ComputeOverlaySignature();
uint32_t GetOverlaySignature();
// At most once per 1000 ms: reloads the overlay range when the overlay files changed.
void CheckSkillOverlayReload();

Fx3DefPtr GetLoopingFx3DDef(int nSkillId);
Fx3DefPtr GetTintedFx3DDef(int nSkillId, int nHue);
void SplitLookFx3DDef(int nLookIndex);
Fx3DefPtr GetLookBurstFx3DDef(int nRecord);
// The aura copy of a look index as the last split left it (empty when none).
Fx3DefPtr GetLookAuraFx3DDef(int nLookIndex);
// Hue rotation of an ARGB colour by degrees (alpha kept).
uint32_t RotateFx3DHue(uint32_t dwArgb, int nHue);
void PlayFx3DSounds(const Fx3Def& rDef, float fElapsed, uint8_t& rbyPlayed);

// Whether an effect texture number has a file path whose file exists.
bool Fx3DTextureFileExists(int nTexture);
// The text of a game file; false when it cannot be opened.
bool ReadFx3DGameFile(const char* szPath, std::string* pstrText);
// Calls fn for every line, cut to uMaxLine characters (the rest of a longer line is skipped).
void ForEachFx3DLine(const std::string& strText, size_t uMaxLine, const std::function<void(std::string&)>& fn);

// Back to the start-of-run state: every record, slot, flag, cache and the sound times (tests, reloads).
// test seam: tests go back to the program's start state
void ResetFx3DDefinitions();

// The sound player of PlayFx3DSounds (PlaySoundById unless a test replaces it); answers the old one.
using Fx3DPlayer = int (*)(int, uint32_t, uint32_t);
// test seam: tests put their own in place
Fx3DPlayer SetFx3DSoundPlayer(Fx3DPlayer pfn);
