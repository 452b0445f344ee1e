// The character light, the wing's flapping and sparks, the guardian's death show and the scene light that a
// darkening flash borrows.
#pragma once
#include <cstdint>

class KXFieldScene;
class KXGround;

// ARGB of a wing spark colour 0..9 (another value: the first).
uint32_t WingSparkColour(int32_t nColour);

// The colours the selected target is drawn with.
constexpr uint32_t kHighlightFriendly = 0x8800FF00;
constexpr uint32_t kHighlightParty = 0x88FF00FF;
constexpr uint32_t kHighlightGuild = 0x8800FFFF;
constexpr uint32_t kHighlightHostile = 0x88FF0000;
constexpr uint32_t kHighlightPlain = 0x88FFFFFF;

// The sky phase, sky state and zone kind a darkening flash holds while it lasts.
constexpr int32_t kFlashSkyOverride = 12;
constexpr int32_t kFlashSkyState = 0;
constexpr int32_t kFlashZoneKind = 1;
// How long after the last flash frame the borrowed values are given back.
constexpr uint32_t kFlashRestoreMs = 1000;

// A darkening flash frame in the field scene: saves the scene's sky and zone values the first time (or
// after the scene changed) and stamps the flash time.
void NoteSceneLightFlash(KXFieldScene* pField, uint32_t uNow);
// Gives the borrowed values back once the flash is 1000 ms old or the scene changed; drops the saved state.
void RestoreSceneLightAfterFlash(uint32_t uNow);
// Whether a flash's saved state is kept (tests and the restore read it).
// test seam: lets tests see whether a flash is pending
bool HasSavedSceneLight();
// Drops the saved state without restoring anything.
// test seam: tests start without a pending flash
void ForgetSavedSceneLight();
