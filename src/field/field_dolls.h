// Other players' magic dolls: the doll number of a character entering view, and which dolls are drawn
// (all, only the player's own, none; with a limit that keeps the nearest ones) as the user settings say.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_set>

class KXHuman;

constexpr int32_t kDollModeAll = 0;
constexpr int32_t kDollModeOwn = 1;
constexpr int32_t kDollModeNone = 2;
constexpr int32_t kDollLimitMax = 200;
constexpr uint32_t kHiddenDollsRebuildMs = 500;

struct OtherDollsState {
    int32_t m_nMode = -1; // -1 until read from the settings file
    int32_t m_nLimit = 0; // 0 no limit
    std::unordered_set<int32_t> m_HiddenIds;
    uint32_t m_uLastRebuild = 0;
    bool m_bRebuilt = false;
};
extern OtherDollsState g_OtherDolls;

// Called for every character that enters view with its name and look item code. A doll gets its
// owner's id in m_nDollNumber and the plain name "Doll" as its m_szName.
void SetDollNumber(KXHuman* pHuman, const char* szName, int32_t nLookCode);
// Item codes 7950..7979: index (code - 7950) / 6 x 10 + (code - 7950) mod 6.
bool DollItemIndex2(int nItemCode, int* pnIndex);
bool IsDollLookCode(int nItemCode);

int32_t GetOtherDollsMode();
// Clamped to 0..2, kept and written as "OtherDolls" into the user settings file.
void SetOtherDollsMode(int32_t nMode);
void CycleOtherDollsMode();
const char* GetOtherDollsLabel();
// Mode and limit from "OtherDolls" and "OtherDollsAuto" of the user settings file (0 and 0 without one).
void LoadOtherDollsSetting();
// The same over the file's bytes.
void ParseOtherDollsSetting(const uint8_t* pBytes, size_t uSize);
bool ShouldHideDoll(const KXHuman& rHuman);
void RefreshHiddenDolls();
