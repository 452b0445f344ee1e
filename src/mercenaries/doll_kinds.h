// Doll numbers and what they give (tier, line, name, colour, owned count, seen), the text of a doll's
// values, the doll card of the Dolls page, and the four synthesis slots with their checks and picker.
#pragma once
#include <cstdint>
#include <string>

#include "mercenaries/mercenaries_services.h"

constexpr int kSynthesisSlots = 4; // slot 0 the main doll, 1..3 the materials

// The Synthesis page's tier (1..4) and its slots, -1 when empty (window state; the window empties them).
struct MercenarySynthesisSlots {
    int32_t m_nTier = 1;
    int32_t m_anSlots[kSynthesisSlots] = {-1, -1, -1, -1};
};
extern MercenarySynthesisSlots g_MercenarySynthesis;
void ClearSynthesisSlots();

// A number below 100 unchanged, else number - 100.
int32_t GetPlainDollNumber(int32_t nNumber);
// 1..5 for 0..49 and 100..149; 0 else.
int32_t GetDollTier(int32_t nNumber);
// Owned copies of a plain doll 0..49 or a shiny doll 140..149; 0 for anything else.
int32_t GetDollCount(int32_t nNumber);
bool IsShinySeen(int32_t nLine);
bool IsDollSeenOrOwned(int32_t nNumber);
// Listed text 4200 + n, or 4110 + n for shiny dolls 140..149 (the valued look's name in the second
// generation); "" for other numbers.
std::string GetDollName(int32_t nNumber);
uint32_t GetDollTierColour(int32_t nNumber);
// The percentage a shiny doll applies to all values: the same rule as the mercenary list's.
inline int32_t GetShinyPercent() {
    return GetMercenaryShinyPercent();
}

// The texts of the non-zero values (HP, attack, defence in hundredths of a percent, critical in points,
// life steal, regeneration) into up to six strings; returns their number.
int32_t FormatDollStatParts(const int32_t (&anValues)[6], std::string (&astrParts)[6]);
// The parts on one line two spaces apart, equal HP, attack and defence first as "HP/Atk/Def +x%".
std::string FormatDollStatLine(const int32_t (&anValues)[6]);

// The card's name split at the first middle dot that is not its first character: up to 23 bytes before it
// and 22 after it; without one, the first line holds at most 22 bytes and the second is empty.
void SplitDollCardName(const std::string& strName, std::string& strFirst, std::string& strSecond);
// One 72 x 112 card of the doll grid at (x, y), design units.
void DrawDollCard(int32_t nNumber, float fX, float fY, bool bSelected);

int32_t CountDollInSynthesisSlots(int32_t nNumber);
// The doll into the main slot, else the first empty material slot, while spare copies remain.
void AddSynthesisDoll(int32_t nNumber);
// Empties slots that hold a number of 50 or more, another tier, or more uses than owned copies.
void ValidateSynthesisSlots();
// Fills anOut with the main doll and three materials; 0 done, 1 main unusable, 2 fewer than three found,
// 3 a last copy would be needed and bAllowLastCopy is off.
int32_t PickSynthesisMaterials(int32_t nTier, int32_t nMain, bool bAllowLastCopy, int32_t (&anOut)[kSynthesisSlots]);
// One slot box of the Synthesis page.
void DrawSynthesisSlot(float fX, float fY, float fWidth, float fHeight, float fIconHeight, int32_t nSlot);
