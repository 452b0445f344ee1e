// The placement of a character's wing: the hand-tuned offsets of "mesh\WingAdjust.txt" (re-read when the
// file changes), the keypad editor that tunes the own wing and saves its line, the 24 axis rotations, the
// glow steps and spark rates of "mesh\WingGlow.txt", and the sway that lets the wing follow the body.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gfx/d3dx9.h"

class SkinnedModel;

constexpr const char* kWingAdjustFile = "mesh\\WingAdjust.txt";
constexpr const char* kWingGlowFile = "mesh\\WingGlow.txt";
constexpr int32_t kWingAdjustCapacity = 128;
constexpr int32_t kWingAxisRotations = 24;
constexpr int32_t kWingGlowLevels = 16;
constexpr size_t kWingNameSize = 16;

// One line of the adjust file (or the editor's live entry). A plain entry (axis below 0) turns by its own
// angles; an axis entry turns by an axis rotation and the default entry's angles.
struct WingAdjustEntry {
    char m_szName[kWingNameSize];
    int32_t m_nAxis;
    float m_fYaw;
    float m_fPitch;
    float m_fRoll;
    float m_fX;
    float m_fY;
    float m_fZ;
    float m_fScale;
};
static_assert(sizeof(WingAdjustEntry) == 48);

// The entry every wing falls back to unless a plain "*" line replaces it.
WingAdjustEntry DefaultWingAdjustEntry();

// base + "01" + (look + 1) in two digits. False, with an empty name, when the result would be longer than
// the 15 characters a file name may have (such a name matches no line).
bool MakeWingPartName(const char* szBase, int32_t nLook, char* szOut, size_t uOutSize);
// The skeleton name after its last '\'.
const char* WingBaseName(const char* szSkeleton);

// Reads adjust lines from text: comments and unreadable lines are skipped, at most nCapacity entries.
int32_t ParseWingAdjustText(std::string_view strText, WingAdjustEntry* pTable, int32_t nCapacity);
// The same from the file; 0 when it does not open.
int32_t ParseWingAdjustFile(WingAdjustEntry* pTable, int32_t nCapacity);

// Refreshes the table when due (the file is looked at no more than once a second) and writes the adjust
// matrix of a wing look of a skeleton.
void LoadWingAdjust(const char* szSkeleton, int32_t nLook, plat::D3DXMATRIX* pOut);
// The editor: true when it took the key, with its message in szText.
bool EditWingAdjust(int32_t nKey, const char* szSkeleton, int32_t nLook, char* szText, size_t uTextSize);
// The field scene's key-down chain offers each key here: the editor tunes the own character's wing, and a
// key it takes shows its message in the scene's message panel for 4000 ms. True ends the chain.
bool OfferKeyToWingEditor(int32_t nKey);
// The editor's live entry (an empty name until the editor first runs).
// test seam: lets tests read the editor's live entry
const WingAdjustEntry& GetLiveWingAdjust();

// Axis rotation ((n mod 24) + 24) mod 24.
const plat::D3DXMATRIX& GetAxisRotation(int32_t n);

// The GLOW and SPARK lines of glow text; false when the text has neither.
bool ParseWingGlowText(std::string_view strText, int32_t aGlow[kWingGlowLevels], int32_t aSpark[kWingGlowLevels]);

// The clock the two files' change checks count in (GetTickCount); tests replace it. Null restores
// timeGetTime. Returns the previous clock.
using WingFileClock = uint32_t (*)();
// test seam: lets tests script the editor's clock
WingFileClock SetWingFileClock(WingFileClock pfnClock);
// Forgets both tables, the live entry and the editor switch, as at program start.
// test seam: tests start from the program-start tables
void ResetWingFileState();
// The two files' clock now, and the glow half of the reset.
uint32_t WingFileClockNow();
void ResetWingGlowState();

// The wing's rest-relative turn.
// The rest matrix of the body model's attach frame (translation cleared); false when its class has none.
bool GetAttachBindPose(const SkinnedModel* pBody, plat::D3DXMATRIX* pOut);
// Rebuilds rows 0..2 as an orthonormal rotation; translation and fourth column as in the identity.
void OrthonormalizeRotation(plat::D3DXMATRIX* pMatrix);
// The sway target: the twist about the vertical axis in full, half the rest of the swing, at most 35 degrees.
plat::D3DXQUATERNION SplitWingSwing(const plat::D3DXQUATERNION& rTurn);
// Forgets the rest poses computed so far.
// test seam: tests start without computed poses
void ResetAttachBindPoses();
